#include "AtomicFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "WideString.h"

namespace
{
// Temporaries of one process differ by this counter.
unsigned temporaryCounter = 0;

bool writeAll(int fd, const uint8_t* bytes, size_t size)
{
    while (size > 0)
    {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0)
            return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

void syncFolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd); // best effort: the rename has happened either way
    ::close(fd);
}
}

bool writeFileAtomically(const std::wstring& path, const void* bytes, size_t size)
{
    const std::string target = wideToPath(path);
    if (target.empty())
        return false;

    std::string temporary;
    int fd = -1;
    // O_EXCL: never write into a file that someone else has just made under that name.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt)
    {
        temporary = target + "." + std::to_string(static_cast<long>(::getpid())) + "." +
                    std::to_string(temporaryCounter++) + ".tmp";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;

    bool bWritten = writeAll(fd, static_cast<const uint8_t*>(bytes), size) && ::fsync(fd) == 0;
    bool bClosed = ::close(fd) == 0;
    if (!bWritten || !bClosed || std::rename(temporary.c_str(), target.c_str()) != 0)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolderOf(target);
    return true;
}
