#include "FileStream.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "WideString.h"

namespace
{

// Opens the path with the flags and answers a stdio file only when what it names is accepted:
// a regular file, and with bDevicesToo a character device as well. The open does not wait:
// O_NONBLOCK lets a FIFO's open return at once rather than wait for its other end (for writing
// with no reader it fails, ENXIO). The type is then checked on the open descriptor itself, so
// nothing can be swapped in between; what is refused leaves its S_IFMT bits in refused.
// O_NOCTTY: a terminal the player linked the log to must not become the program's controlling
// terminal, whose hang-up would end it. Once accepted, the flag is cleared, so that writes to a
// device wait as on any file.
FILE* openAccepted(const std::string& systemPath, int flags, const char* mode, bool bDevicesToo, int& error,
                   uint32_t& refused, int64_t& length)
{
    error = 0;
    refused = 0;
    length = 0;
    const int fd = ::open(systemPath.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    struct stat info;
    FILE* opened = nullptr;
    if (fd < 0 || fstat(fd, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode) && !(bDevicesToo && S_ISCHR(info.st_mode)))
        refused = static_cast<uint32_t>(info.st_mode & S_IFMT);
    else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 || !(opened = fdopen(fd, mode)))
        error = errno;
    if (fd >= 0 && !opened)
        ::close(fd);
    if (opened && S_ISREG(info.st_mode))
        length = static_cast<int64_t>(info.st_size);
    return opened;
}

} // namespace

FileStream::FileStream(const std::wstring& path, int mode)
    : bOpen(false), file(nullptr), openError(0), refusedType(0), length(0)
{
    const std::string systemPath = wideToPath(path);
    if (mode & MODE_READ)
    {
        // A FIFO would hold every read until a writer came, and a folder or a device gives no
        // true length: a reader that took its size would allocate gigabytes.
        file = openAccepted(systemPath, O_RDONLY, "rb", false, openError, refusedType, length);
        // Streams address bytes with 32-bit offsets; a longer file shows its first 2 GiB.
        size = length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(length);
    }
    else if (mode & MODE_WRITE)
    {
        file = openForWriting(systemPath, openError, refusedType);
    }
    bOpen = file != nullptr;
}

FILE* FileStream::openForWriting(const std::string& systemPath, int& error, uint32_t& refused)
{
    // A FIFO (even one with a reader) or a socket is no file of ours to fill, and a folder fails
    // the open itself. A character device (/dev/null, a terminal) takes the bytes as a file
    // does; a block device is a disk, whose blocks a log must never overwrite.
    int64_t length;
    return openAccepted(systemPath, O_WRONLY | O_CREAT | O_TRUNC, "wb", true, error, refused, length);
}

std::wstring FileStream::whyNotOpen() const
{
    if (bOpen)
        return std::wstring();
    if (refusedType)
        return describeType(refusedType);
    return formatString(L"errno %d:%s", openError, utf8ToWide(std::strerror(openError)).c_str());
}

std::wstring FileStream::describeType(uint32_t type)
{
    const wchar_t* kind = type == S_IFDIR                      ? L"a folder"
                          : type == S_IFIFO                    ? L"a FIFO"
                          : type == S_IFSOCK                   ? L"a socket"
                          : type == S_IFCHR || type == S_IFBLK ? L"a device"
                                                               : L"something";
    return formatString(L"%s, not a regular file", kind);
}

FileStream::~FileStream()
{
    if (file)
        std::fclose(file);
}

int32_t FileStream::read(void* buffer, int32_t count)
{
    if (!bOpen)
        return -1;
    if (count <= 0)
        return 0;
    return static_cast<int32_t>(std::fread(buffer, 1, static_cast<size_t>(count), file));
}

void FileStream::seek(int32_t position)
{
    if (bOpen)
        std::fseek(file, position, SEEK_SET);
}

int32_t FileStream::write(const void* bytes, int32_t count)
{
    if (!bOpen || count <= 0)
        return 0;
    return static_cast<int32_t>(std::fwrite(bytes, 1, static_cast<size_t>(count), file));
}

void FileStream::writeString(const std::string& text)
{
    write(text.data(), static_cast<int32_t>(text.size()));
}

void FileStream::writeLine(const std::wstring& text)
{
    std::string line = wideToUtf8(text);
    line += '\n';
    write(line.data(), static_cast<int32_t>(line.size()));
}

void FileStream::writeWideLine(const std::wstring& text)
{
    std::wstring line = text;
    line += L'\n';
    write(line.data(), static_cast<int32_t>(line.size() * sizeof(wchar_t)));
}

void FileStream::flush()
{
    if (bOpen)
        std::fflush(file);
}
