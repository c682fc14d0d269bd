#include "MemoryFile.h"

#include <cstring>

#include "ErrorManager.h"
#include "FileManager.h"
#include "Ixo.h"
#include "Platform.h"
#include "ResidentMemory.h"

MemoryFile::MemoryFile(const std::wstring& name, int flags) : fileName(name)
{
    Ixo* ixo = getIXO();
    if (ixo && ixo->bEnableDelayedLoad && (flags & FLAG_DELAYED_LOAD))
    {
        if (!fileName.empty())
        {
            ASSERT(ixo->fileManager);
            ixo->fileManager->verifyFile(fileName);
        }
        return;
    }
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
        int32_t size = 0;
        Stream* stream = ixo->fileManager->open(fileName, &size);
        if (size > 0)
        {
            bytes.allocate(size);
            int32_t got = stream->read(bytes.bytes, size);
            if (got < 0)
                got = 0;
            if (got < size)
                std::memset(bytes.bytes + got, 0, static_cast<size_t>(size - got));
        }
        delete stream;
    }
    residentMemoryFileBytes += bytes.size;
}

void MemoryFile::purge()
{
    if (!bytes.bytes)
        return;
    residentMemoryFileBytes -= bytes.size;
    bytes.clear();
}
