#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileStream.h"
#include "WideString.h"

namespace
{
// Temporaries of one process differ by this counter; saves may run on several threads at once.
std::atomic<unsigned> temporaryCounter{0};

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

// Links followed before a chain counts as a loop: the system's own limit for one path.
const int MAX_LINKS = 40;

// False, with "<step>: <the system's text>" in error when it is given.
bool fail(std::wstring* error, const wchar_t* step, int number)
{
    if (error)
        *error = std::wstring(step) + L": " + utf8ToWide(std::strerror(number));
    return false;
}
}

int followLinks(std::string& path, bool& bLinked)
{
    bLinked = false;
    for (int hops = 0;; ++hops)
    {
        struct stat info;
        // Missing (or behind a folder that is not there): the save's own step says why.
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return 0;
        if (hops == MAX_LINKS)
            return ELOOP;
        char text[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), text, sizeof text);
        if (length < 0)
            return errno;
        if (length == 0 || static_cast<size_t>(length) >= sizeof text)
            return length == 0 ? ENOENT : ENAMETOOLONG;
        const std::string target(text, static_cast<size_t>(length));
        const size_t slash = path.rfind('/');
        path = target[0] == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
        bLinked = true;
    }
}

bool writeFileAtomically(const std::wstring& path, const void* bytes, size_t size, std::wstring* error)
{
    std::string target = wideToPath(path);
    if (target.empty())
        return fail(error, L"naming the file", ENOENT);
    // A player's file linked into another folder is saved there, and the link stays a link.
    bool bLinked = false;
    if (const int number = followLinks(target, bLinked))
        return fail(error, L"following the link", number);
    // A link may lead anywhere the player chose, and only a file there (or nothing yet) is
    // replaced: renamed over a FIFO, a socket or a device, the temporary would take the place of,
    // say, /dev/null. A folder is left to the rename, which refuses it as in the path's own place.
    struct stat info;
    if (bLinked && lstat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
    {
        if (error)
            *error = L"replacing the file: " +
                     FileStream::describeType(static_cast<uint32_t>(info.st_mode & S_IFMT));
        return false;
    }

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
