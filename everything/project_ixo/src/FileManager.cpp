#include "FileManager.h"

#include <cerrno>
#include <cstring>

#include "ClassInfo.h"
#include "ErrorManager.h"
#include "Ixo.h"
#include "Logger.h"
#include "Platform.h"

static ClassInfo fileManagerClass(L"FileManager", nullptr, nullptr);

ClassInfo* FileManager::staticClass()
{
    return &fileManagerClass;
}

ClassInfo* FileManager::getClass() const
{
    return &fileManagerClass;
}

FileManager::FileManager()
    : bReadFromDisk(false)
{
    LOG_FUNCTION(L"FileManager", L"Starting...");
}

FileManager::~FileManager()
{
}

std::wstring resolvePath(const std::wstring& path)
{
    Ixo* ixo = getIXO();
    if (ixo && ixo->hq2x == 2)
    {
        std::wstring overridePath = formatString(L"override.hq2x/%s", path.c_str());
        if (doesFileExist(overridePath))
            return overridePath;
    }
    return path;
}

Stream* FileManager::open(const std::wstring& name, int32_t* outSize)
{
    return bReadFromDisk ? openDisk(name, outSize) : openWad(name, outSize);
}

Stream* FileManager::openDisk(const std::wstring& path, int32_t* outSize)
{
    std::wstring resolved = resolvePath(path);
    FileStream* stream = new FileStream(resolved, FileStream::MODE_READ);
    if (!stream->isOpen())
    {
        int error = errno;
        delete stream;
        FATAL_ERROR(L"Failed to open file '%s' (errno %d:%s, cwd %s)", resolved.c_str(), error,
                    utf8ToWide(strerror(error)).c_str(), getCurrentDirectory().c_str());
    }
    if (outSize)
        *outSize = stream->size;
    return stream;
}

Stream* FileManager::openWad(const std::wstring& name, int32_t*)
{
    FATAL_ERROR(L"WAD entry %s not found.", name.c_str());
    return nullptr;
}

void FileManager::verifyFile(const std::wstring& name)
{
    if (bReadFromDisk)
        verifyFileDisk(name);
    else
        verifyFileWad(name);
}

void FileManager::verifyFileWad(const std::wstring& name)
{
    FATAL_ERROR(L"File '%s' does not exist.", name.c_str());
}

void FileManager::verifyFileDisk(const std::wstring& name)
{
    FileStream stream(resolvePath(name), FileStream::MODE_READ);
    if (!stream.isOpen())
    {
        int error = errno;
        FATAL_ERROR(L"File %s verification failed (errno %d:%s, cwd %s)", name.c_str(), error,
                    utf8ToWide(strerror(error)).c_str(), getCurrentDirectory().c_str());
    }
}

bool FileManager::fileExists(const std::wstring& name)
{
    return bReadFromDisk ? existsOnDisk(name) : false;
}

bool FileManager::existsOnDisk(const std::wstring& name)
{
    return doesFileExist(resolvePath(name));
}
