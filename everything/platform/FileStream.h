#ifndef FILESTREAM_H
#define FILESTREAM_H

#include <cstdio>
#include <string>

#include "Stream.h"

// A Stream over a stdio file, opened for reading or for writing. A stream that failed to open
// stays closed and ignores every operation (read returns -1).
class FileStream : public Stream
{
public:
    enum
    {
        MODE_READ = 1, // "rb"; size is the file's length
        MODE_WRITE = 2 // "wb", creating or truncating; size stays 0
    };

    FileStream(const std::wstring& path, int mode);
    ~FileStream() override;

    int32_t read(void* buffer, int32_t count) override;
    void seek(int32_t position) override;

    bool isOpen() const { return bOpen; }
    // Returns the number of bytes written.
    int32_t write(const void* bytes, int32_t count);
    void writeString(const std::string& text);    // its bytes, no terminating zero
    void writeLine(const std::wstring& text);     // UTF-8 and one LF
    void writeWideLine(const std::wstring& text); // 4-byte characters and a 4-byte LF
    void flush();

    bool bOpen;
    FILE* file;
};

#endif
