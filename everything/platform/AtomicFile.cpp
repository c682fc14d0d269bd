#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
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

// Renames from to to unless something of that name is there (EEXIST then). A file system that
// cannot refuse atomically (RENAME_NOREPLACE is not supported everywhere) is asked with a hard
// link, which fails on an existing name as well; only where neither exists is the name looked at
// first, which leaves a moment for a file to appear unseen.
int renameWithoutReplacing(const char* from, const char* to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    if (::link(from, to) == 0)
    {
        ::unlink(from);
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    struct stat info;
    if (lstat(to, &info) == 0)
        return EEXIST;
    return std::rename(from, to) == 0 ? 0 : errno;
}

// Renames the file at target to the first free name of "<target>.unread", ".unread.2", ... in its
// folder, never over one that is there; 0 with the new name in kept, or the errno.
int keepUnreadAside(const std::string& target, std::string& kept)
{
    const int MOST_COPIES = 999;
    for (int n = 1; n <= MOST_COPIES; ++n)
    {
        kept = n == 1 ? target + ".unread" : target + ".unread." + std::to_string(n);
        const int number = renameWithoutReplacing(target.c_str(), kept.c_str());
        if (number != EEXIST)
            return number;
    }
    return EEXIST;
}

// Puts the temporary in the target's place without replacing what is there: a file found there is
// kept aside first (keepUnreadAside), its new name in keptAside (emptied by the caller). 0, or the
// errno of the step that failed, with step naming it.
int placeWithoutReplacing(const std::string& temporary, const std::string& target, std::wstring& keptAside,
                          const wchar_t*& step)
{
    // Each turn either places the temporary or moves one newcomer out of the way; a name that
    // keeps being taken again is given up on rather than raced with for ever.
    const int MOST_TURNS = 3;
    int number = EEXIST;
    for (int turn = 0; turn < MOST_TURNS && number == EEXIST; ++turn)
    {
        step = L"replacing the file";
        number = renameWithoutReplacing(temporary.c_str(), target.c_str());
        if (number != EEXIST)
            return number;
        struct stat there;
        if (lstat(target.c_str(), &there) != 0)
            continue; // gone again: the next turn takes the name
        if (S_ISDIR(there.st_mode))
            return EISDIR; // as the rename in the other mode answers
        std::string kept;
        step = L"keeping the file there aside";
        number = keepUnreadAside(target, kept);
        if (number != 0)
            return number;
        keptAside = pathToWide(kept);
        number = EEXIST;
    }
    return number;
}

// The process id in a temporary's name "<base>.<pid>.<n>.tmp", or 0 when name is not one of base's.
long temporaryWriter(const std::string& name, const std::string& base)
{
    const std::string suffix = ".tmp";
    if (name.size() <= base.size() + 1 + suffix.size() || name.compare(0, base.size(), base) != 0 ||
        name[base.size()] != '.' || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string middle = name.substr(base.size() + 1, name.size() - base.size() - 1 - suffix.size());
    const size_t dot = middle.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == middle.size() || dot > 10)
        return 0;
    if (middle.find_first_not_of("0123456789.") != std::string::npos ||
        middle.find('.', dot + 1) != std::string::npos)
        return 0;
    const long pid = std::strtol(middle.substr(0, dot).c_str(), nullptr, 10);
    return pid > 0 && pid <= INT_MAX ? pid : 0;
}

// Whether the process of that id still runs (or runs under another user, which kill may not touch).
bool processRuns(long pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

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

bool writeFileAtomically(const std::wstring& path, const void* bytes, size_t size, std::wstring* error,
                         std::wstring* keptAside)
{
    if (keptAside)
        keptAside->clear();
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
    // O_EXCL: never write into a file that someone else has just made under that name. The lock
    // tells removeLeftoverTemporaries that a writer is still at it (on a file system without locks
    // it removes nothing).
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
    ::flock(fd, LOCK_EX | LOCK_NB);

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
    if (number == 0 && keptAside)
        number = placeWithoutReplacing(temporary, target, *keptAside, step);
    else if (number == 0 && std::rename(temporary.c_str(), target.c_str()) != 0)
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

void removeLeftoverTemporaries(const std::wstring& path, std::vector<std::wstring>& removed)
{
    std::string target = wideToPath(path);
    bool bLinked = false;
    if (target.empty() || followLinks(target, bLinked) != 0)
        return;
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    DIR* listing = opendir(folder.empty() ? "." : folder.c_str());
    if (!listing)
        return;
    const int folderFd = dirfd(listing);
    while (const dirent* entry = readdir(listing))
    {
        const std::string name = entry->d_name;
        const long writer = temporaryWriter(name, base);
        if (writer == 0 || (writer != static_cast<long>(::getpid()) && processRuns(writer)))
            continue;
        // O_NOFOLLOW and O_NONBLOCK: a link or a FIFO under such a name is not ours and is never
        // followed or waited for.
        const int fd =
            ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened;
        struct stat named;
        // The lock is taken on what was opened, and the name removed only while it still names it.
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino &&
            ::unlinkat(folderFd, name.c_str(), 0) == 0)
            removed.push_back(pathToWide(folder + name));
        ::close(fd);
    }
    closedir(listing);
}
