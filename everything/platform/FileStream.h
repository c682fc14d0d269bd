#ifndef FILESTREAM_H
#define FILESTREAM_H

#include <cstdio>
#include <string>

#include "Stream.h"

// A Stream over a stdio file, opened for reading or for writing. A stream that failed to open
// stays closed and ignores every operation (read returns -1).
//
// Only a regular file opens for reading. The path is opened without waiting and looked at first:
// a FIFO would hold the open (and every read) until some writer came, and a folder or a device
// reports no true length, so a reader that took its size would allocate gigabytes. Such a path
// stays closed, and whyNotOpen says what it is. Writing takes a regular file or a character
// device (a player may link the log to /dev/null or to a terminal), never a FIFO, a socket, a
// folder or a block device: a FIFO in place of the log would hold the program in its open.
class FileStream : public Stream
{
public:
    enum
    {
        MODE_READ = 1, // "rb", a regular file only; size is the file's length
        MODE_WRITE = 2 // "wb", creating or truncating a regular file, or a character device; size stays 0
    };

    FileStream(const std::wstring& path, int mode);
    ~FileStream() override;

    int32_t read(void* buffer, int32_t count) override;
    void seek(int32_t position) override;

    bool isOpen() const { return bOpen; }
    // Why the stream did not open: "errno 2:No such file or directory", "a FIFO, not a regular
    // file" (or a folder, a device, a socket); empty when it is open.
    std::wstring whyNotOpen() const;
    // Returns the number of bytes written.
    int32_t write(const void* bytes, int32_t count);
    void writeString(const std::string& text);    // its bytes, no terminating zero
    void writeLine(const std::wstring& text);     // UTF-8 and one LF
    void writeWideLine(const std::wstring& text); // 4-byte characters and a 4-byte LF
    void flush();

    // Opens a path for writing ("wb": created or truncated) when it is, or becomes, a regular
    // file, or when it is a character device; otherwise null, with the errno or the refused
    // S_IFMT bits set. Never waits.
    static FILE* openForWriting(const std::string& systemPath, int& error, uint32_t& refused);
    // "a FIFO, not a regular file" for S_IFIFO; a folder, a socket, a device likewise.
    static std::wstring describeType(uint32_t type);

    bool bOpen;
    FILE* file;
    int openError;        // errno of a failed open; 0 when open or when refused by its type
    uint32_t refusedType; // the S_IFMT bits of what the path named when it was refused
    int64_t length;       // bytes of the file opened for reading; size is this within 32 bits
};

#endif
