#include "FileStream.h"

#include "WideString.h"

FileStream::FileStream(const std::wstring& path, int mode) : bOpen(false), file(nullptr)
{
    const std::string systemPath = wideToPath(path);
    if (mode & MODE_READ)
    {
        file = std::fopen(systemPath.c_str(), "rb");
        if (file)
        {
            std::fseek(file, 0, SEEK_END);
            const long length = std::ftell(file);
            std::rewind(file);
            // Streams address bytes with 32-bit offsets; a longer file shows its first 2 GiB.
            size = length < 0 ? 0 : length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(length);
        }
    }
    else if (mode & MODE_WRITE)
    {
        file = std::fopen(systemPath.c_str(), "wb");
    }
    bOpen = file != nullptr;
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
