#ifndef STREAM_H
#define STREAM_H

#include <cstdint>

// A readable byte source: what the FileManager hands out for a file, a FileStream over a disk
// file (or an archive read in place) or a MemoryStream holding an inflated archive entry. The
// parsers of outside data do not read streams: they take the bytes whole, a pointer and a length
// (a MemoryFile reads the stream into its ByteBuffer first), so that tests and fuzzers feed them
// straight from memory.
class Stream
{
public:
    Stream() : size(0) {}
    virtual ~Stream();

    // Copies up to count bytes into buffer; returns the number copied (0 at the end, -1 when
    // the stream is not readable).
    virtual int32_t read(void* buffer, int32_t count) = 0;
    // Moves the read position to a byte offset from the start.
    virtual void seek(int32_t position) = 0;
    // The stream's bytes when it holds them whole in memory; null for every kind here.
    virtual const uint8_t* getBuffer();

    int32_t size; // bytes; 0 unless the kind knows it

private:
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
};

#endif
