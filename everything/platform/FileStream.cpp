#include "FileStream.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "WideString.h"

namespace
{

// Opens the path with the flags and answers a stdio file only when it is a regular file. The
// open does not wait: O_NONBLOCK lets a FIFO's open return at once rather than wait for its other
// end (for writing with no reader it fails, ENXIO). The type is then checked on the open
// descriptor itself, so nothing can be swapped in between: a FIFO, a folder or a device is
// refused (its S_IFMT bits in refused), as it gives no true length to a reader and is no file of
// ours to fill. For a regular file the flag means nothing, and it is cleared all the same.
FILE* openRegular(const std::string& systemPath, int flags, const char* mode, int& error, uint32_t& refused,
                  int64_t& length)
{
    error = 0;
    refused = 0;
    length = 0;
    const int fd = ::open(systemPath.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    struct stat info;
    FILE* opened = nullptr;
    if (fd < 0 || fstat(fd, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        refused = static_cast<uint32_t>(info.st_mode & S_IFMT);
    else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 || !(opened = fdopen(fd, mode)))
        error = errno;
    if (fd >= 0 && !opened)
        ::close(fd);
    if (opened)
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
        file = openRegular(systemPath, O_RDONLY, "rb", openError, refusedType, length);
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
    int64_t length;
    return openRegular(systemPath, O_WRONLY | O_CREAT | O_TRUNC, "wb", error, refused, length);
}

std::wstring FileStream::whyNotOpen() const
{
    if (bOpen)
        return std::wstring();
    if (refusedType)
    {
        const wchar_t* kind = refusedType == S_IFDIR                             ? L"a folder"
                              : refusedType == S_IFIFO                           ? L"a FIFO"
                              : refusedType == S_IFSOCK                          ? L"a socket"
                              : refusedType == S_IFCHR || refusedType == S_IFBLK ? L"a device"
                                                                                 : L"something";
        return formatString(L"%s, not a regular file", kind);
    }
    return formatString(L"errno %d:%s", openError, utf8ToWide(std::strerror(openError)).c_str());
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
