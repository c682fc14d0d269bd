#include "AtomicFile.h"

#include <algorithm>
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

// Whether a renameat2 or link failure means only that the file system lacks the call (a FUSE
// mount, NFS, an older kernel), so that the save goes on with the plainer calls.
bool unsupported(int number)
{
    return number == EINVAL || number == ENOSYS || number == EOPNOTSUPP || number == EPERM;
}

// Renames from to to unless something of that name is there (EEXIST then). Where RENAME_NOREPLACE
// is not supported and from is a name of this save's own (bOwnName: the temporary), a hard link
// takes the name, which fails on an existing one as well, and from is then unlinked; never so for a
// name others use too (the target), where a file put at from between the two calls would be
// unlinked unseen. Otherwise the name is looked at first, which leaves a moment for a file to
// appear unseen.
int renameWithoutReplacing(const char* from, const char* to, bool bOwnName)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (!unsupported(errno))
        return errno;
    if (bOwnName)
    {
        if (::link(from, to) == 0)
        {
            ::unlink(from);
            return 0;
        }
        if (!unsupported(errno))
            return errno;
    }
    struct stat info;
    if (lstat(to, &info) == 0)
        return EEXIST;
    return std::rename(from, to) == 0 ? 0 : errno;
}

// The names a file kept aside may take, in order: "<target>.unread", ".unread.2", ... ".unread.999".
const int MOST_COPIES = 999;
std::string unreadName(const std::string& target, int n)
{
    return n == 1 ? target + ".unread" : target + ".unread." + std::to_string(n);
}

// How a file reaches its unread name.
enum class Keeping
{
    LINKED,   // a hard link: the file keeps its name too (the target, while the save looks)
    MOVED,    // a rename of the target's name
    MOVED_OWN // a rename of the save's own temporary name
};

// Gives the file at from the first free unread name of target, never over one that is there; 0
// with that name in kept, or the errno.
int keepAside(const std::string& from, const std::string& target, Keeping how, std::string& kept)
{
    for (int n = 1; n <= MOST_COPIES; ++n)
    {
        kept = unreadName(target, n);
        int number = 0;
        if (how == Keeping::LINKED)
            number = ::link(from.c_str(), kept.c_str()) == 0 ? 0 : errno;
        else
            number = renameWithoutReplacing(from.c_str(), kept.c_str(), how == Keeping::MOVED_OWN);
        if (number != EEXIST)
            return number;
    }
    return EEXIST;
}

bool sameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

PlacedFile placedFile(const struct stat& info)
{
    PlacedFile file;
    file.device = static_cast<uint64_t>(info.st_dev);
    file.inode = static_cast<uint64_t>(info.st_ino);
    file.size = static_cast<int64_t>(info.st_size);
    file.modifiedSeconds = static_cast<int64_t>(info.st_mtim.tv_sec);
    file.modifiedNanoseconds = static_cast<int64_t>(info.st_mtim.tv_nsec);
    return file;
}

// Whether info is the program's own file as it placed it: the same file, with nothing written into
// it since. The change time is not compared: a hard link to the file changes it.
bool isPlaced(const struct stat& info, const UnreadFile& unread)
{
    const PlacedFile now = placedFile(info);
    const PlacedFile& placed = unread.placed;
    return unread.bPlaced && now.device == placed.device && now.inode == placed.inode &&
           now.size == placed.size && now.modifiedSeconds == placed.modifiedSeconds &&
           now.modifiedNanoseconds == placed.modifiedNanoseconds;
}

// A newcomer may take the name again at every turn; one that keeps coming is given up on rather
// than raced with for ever.
const int MOST_TURNS = 4;

// What placing the temporary without destroying a file the program has not seen needs and finds.
struct Placing
{
    std::string temporary;
    std::string target;
    UnreadFile& unread;
    const wchar_t* step; // the step that failed
};

// Placing where the file system has neither RENAME_EXCHANGE nor hard links: whatever is at the
// target is renamed to a free unread name (a rename takes whatever is there, so nothing is lost),
// and the temporary is placed where nothing is. 0, or the errno of the failed step, with the last
// file moved off put back when nothing has taken its place.
int placeByMoving(Placing& placing)
{
    const char* target = placing.target.c_str();
    std::string lastMoved; // the last file moved off, while the target has nothing else
    int number = EEXIST;
    for (int turn = 0; turn < MOST_TURNS && number == EEXIST; ++turn)
    {
        placing.step = L"replacing the file";
        struct stat there;
        if (lstat(target, &there) == 0)
        {
            if (S_ISDIR(there.st_mode))
            {
                number = EISDIR; // as the rename in the other mode answers
                break;
            }
            placing.step = L"keeping the file there aside";
            std::string kept;
            number = keepAside(placing.target, placing.target, Keeping::MOVED, kept);
            if (number == ENOENT)
            {
                number = EEXIST; // gone again: the next turn takes the name
                continue;
            }
            if (number != 0)
                break;
            placing.unread.keptAside.push_back(pathToWide(kept));
            lastMoved = kept;
            placing.step = L"replacing the file";
        }
        else if (errno != ENOENT)
        {
            number = errno;
            break;
        }
        number = renameWithoutReplacing(placing.temporary.c_str(), target, true);
        if (number == EEXIST)
            lastMoved.clear(); // another file has the target now
    }
    if (number == EEXIST)
        placing.step = L"replacing the file"; // the name was taken again at every turn
    // A failed save gives the target back what it held.
    if (number != 0 && !lastMoved.empty() && renameWithoutReplacing(lastMoved.c_str(), target, false) == 0)
    {
        auto& kept = placing.unread.keptAside;
        kept.erase(std::remove(kept.begin(), kept.end(), pathToWide(lastMoved)), kept.end());
    }
    return number;
}

// Puts the temporary at the target, replacing only the program's own last file there (by a plain
// rename) or nothing: any other file found is linked to a free unread name and then exchanged for
// the temporary, or, where the file system has no exchange, the temporary is renamed over it, so
// the target always holds a whole file; what an exchange took out is checked against what was
// kept, and a file that arrived in between is kept aside from the temporary's name. 0, or the errno
// of the failed step (placing.step), with nothing of the player's lost and the temporary's name
// holding the new file again, for the caller to remove.
int placeKeepingOthers(Placing& placing)
{
    const char* temporary = placing.temporary.c_str();
    const char* target = placing.target.c_str();
    for (int turn = 0; turn < MOST_TURNS; ++turn)
    {
        placing.step = L"replacing the file";
        struct stat there;
        if (lstat(target, &there) != 0)
        {
            if (errno != ENOENT)
                return errno;
            const int number = renameWithoutReplacing(temporary, target, true);
            if (number != EEXIST)
                return number;
            continue; // taken meanwhile: the next turn looks at what took it
        }
        if (S_ISDIR(there.st_mode))
            return EISDIR;
        if (isPlaced(there, placing.unread))
            return std::rename(temporary, target) == 0 ? 0 : errno;
        placing.step = L"keeping the file there aside";
        std::string keptName;
        int number = keepAside(placing.target, placing.target, Keeping::LINKED, keptName);
        if (number == ENOENT)
            continue;
        if (unsupported(number))
            return placeByMoving(placing);
        if (number != 0)
            return number;
        placing.unread.keptAside.push_back(pathToWide(keptName));
        struct stat kept;
        if (lstat(keptName.c_str(), &kept) != 0)
            return errno;
        placing.step = L"replacing the file";
        if (renameat2(AT_FDCWD, temporary, AT_FDCWD, target, RENAME_EXCHANGE) != 0)
        {
            number = errno;
            // Without the exchange, the link keeps the file found and the new one takes the name.
            if (unsupported(number))
            {
                if (std::rename(temporary, target) == 0)
                    return 0;
                number = errno;
            }
            // The file kept is still at the target: the extra name goes. When the target went
            // meanwhile, the kept name is all that is left of it and stays.
            struct stat now;
            if (lstat(target, &now) == 0 && sameFile(now, kept) && ::unlink(keptName.c_str()) == 0)
                placing.unread.keptAside.pop_back();
            if (number == ENOENT && lstat(temporary, &now) == 0)
                continue;
            return number;
        }
        // The temporary's name now holds what the target held at the exchange.
        struct stat out;
        if (lstat(temporary, &out) != 0)
        {
            placing.temporary.clear(); // taken away by another hand; the new file is in place
            return 0;
        }
        if (sameFile(out, kept))
        {
            ::unlink(temporary); // kept under its unread name
            return 0;
        }
        // A newcomer took the target between the look and the exchange: it is kept as well. A folder
        // is not the save's to move; it goes back, and so does a file that cannot be kept.
        number = EISDIR;
        if (!S_ISDIR(out.st_mode))
        {
            placing.step = L"keeping the file there aside";
            number = keepAside(placing.temporary, placing.target, Keeping::MOVED_OWN, keptName);
            if (number == 0)
            {
                placing.unread.keptAside.push_back(pathToWide(keptName));
                return 0;
            }
        }
        if (renameat2(AT_FDCWD, temporary, AT_FDCWD, target, RENAME_EXCHANGE) == 0)
            return number;
        // Neither kept nor put back: the new file stays in place and the player hears where theirs is.
        placing.unread.keptAside.push_back(pathToWide(placing.temporary));
        placing.temporary.clear();
        return 0;
    }
    placing.step = L"replacing the file"; // the name was taken again at every turn
    return EEXIST;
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
                         UnreadFile* unread)
{
    if (unread)
        unread->keptAside.clear();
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
    struct stat written;
    if (number == 0 && ::fstat(fd, &written) != 0)
    {
        step = L"syncing";
        number = errno;
    }
    if (number == 0 && unread)
    {
        Placing placing{temporary, target, *unread, step};
        number = placeKeepingOthers(placing);
        step = placing.step;
        temporary = placing.temporary; // emptied when the name holds a file that is not ours to remove
    }
    else if (number == 0 && std::rename(temporary.c_str(), target.c_str()) != 0)
    {
        step = L"replacing the file";
        number = errno;
    }
    // Closed only now, so that the lock stays until the temporary has the target's name: another
    // copy of the program starting meanwhile must not take it for one left by a kill. The sync has
    // already reported every failure of the writes that a close could.
    ::close(fd);
    if (number != 0)
    {
        if (!temporary.empty())
            ::unlink(temporary.c_str());
        return fail(error, step, number);
    }
    if (unread)
    {
        unread->bPlaced = true;
        unread->placed = placedFile(written);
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
