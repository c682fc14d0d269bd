#include "AtomicFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "WideString.h"

namespace
{
// Temporaries of one process differ by this counter.
unsigned temporaryCounter = 0;

// Writes every byte; 0, or the errno of the write that failed.
int writeAll(int fd, const uint8_t* bytes, size_t size)
{
    while (size > 0)
    {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return ENOSPC; // no progress and no reason: the disk took nothing more
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return 0;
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

// False, with "<step>: <the system's text>" in error when it is given.
bool fail(std::wstring* error, const wchar_t* step, int number)
{
    if (error)
        *error = std::wstring(step) + L": " + utf8ToWide(std::strerror(number));
    return false;
}
}

bool writeFileAtomically(const std::wstring& path, const void* bytes, size_t size, std::wstring* error)
{
    const std::string target = wideToPath(path);
    if (target.empty())
        return fail(error, L"naming the file", ENOENT);

    std::string temporary;
    int fd = -1;
    int number = EEXIST;
    // O_EXCL: never write into a file that someone else has just made under that name.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt)
    {
        temporary = target + "." + std::to_string(static_cast<long>(::getpid())) + "." +
                    std::to_string(temporaryCounter++) + ".tmp";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        number = fd < 0 ? errno : 0;
        if (fd < 0 && number != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(error, L"creating the temporary file", number);

    // Each step's errno is taken at once: the clean-up below may change it.
    const wchar_t* step = L"writing";
    number = writeAll(fd, static_cast<const uint8_t*>(bytes), size);
    if (number == 0 && ::fsync(fd) != 0)
    {
        step = L"syncing";
        number = errno;
    }
    if (::close(fd) != 0 && number == 0)
    {
        step = L"closing";
        number = errno;
    }
    if (number == 0 && std::rename(temporary.c_str(), target.c_str()) != 0)
    {
        step = L"replacing the file";
        number = errno;
    }
    if (number != 0)
    {
        ::unlink(temporary.c_str());
        return fail(error, step, number);
    }
    syncFolderOf(target);
    return true;
}
