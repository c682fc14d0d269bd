/*
 * Reads a file's whole contents into bytes through the engine's file manager, at construction or
 * later through load. It keeps residentMemoryFileBytes equal to the sizes of the loaded buffers by
 * adding in load and subtracting in purge.
 */
#include "MemoryFile.h"

#include "ErrorManager.h"
#include "FileManager.h"
#include "Ixo.h"
#include "Platform.h"
#include "ResidentMemory.h"

MemoryFile::MemoryFile(const std::wstring& name, int flags) : fileName(name)
{
    Ixo* ixo = getIXO();
    // With delayed loading only the file's existence is checked now; bytes stays empty until load
    // is called.
    if (ixo && ixo->bEnableDelayedLoad && (flags & FLAG_DELAYED_LOAD))
    {
        if (!fileName.empty())
        {
            ASSERT(ixo->fileManager);
            ixo->fileManager->verifyFile(fileName);
        }
        return;
    }
    if (!(flags & FLAG_OWNER_LOADS))
        load();
}

MemoryFile::~MemoryFile()
{
    purge();
}

void MemoryFile::load()
{
    if (bytes.bytes)
        return;
    if (!fileName.empty())
    {
        Ixo* ixo = getIXO();
        ASSERT(ixo && ixo->fileManager);
        ixo->fileManager->readAll(fileName, bytes);
    }
    // This also runs for an empty name, adding the buffer's size, which is 0 when nothing was
    // read.
    residentMemoryFileBytes += bytes.size;
}

void MemoryFile::purge()
{
    if (!bytes.bytes)
        return;
    residentMemoryFileBytes -= bytes.size;
    bytes.clear();
}
