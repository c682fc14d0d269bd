#ifndef HTTPREPLY_H
#define HTTPREPLY_H

#include <cstdint>
#include <string>

// What one http_request (HttpRequest.h) hands back: the reply's body (for HEAD its header), the
// header when asked for, and either the system error of a failure before a reply was read or
// the status line's code and reason phrase. Owns its blocks; moved, never copied.
class HttpReply
{
public:
    HttpReply();
    HttpReply(HttpReply&& other) noexcept;
    HttpReply& operator=(HttpReply&& other) noexcept;
    ~HttpReply();

    // Drops the blocks and the texts: an empty reply with no error and no status.
    void clear();
    // A failure before a reply was read: the error number and its text.
    void setError(int32_t number, const std::string& text);

    uint8_t* data;         // the body, zero-terminated (one byte more than length); null when none
    int32_t length;        // bytes of data without the terminating zero
    char* headers;         // zero-terminated copy of the reply's header (flag 1 only); null otherwise
    int32_t error;         // system error number of a failure before a reply was read; 0 otherwise
    std::string errorText; // that error's text; empty with error 0
    char status[4];        // the three-digit status code as text; empty when none was read
    char reason[32];       // the status line's reason phrase, at most 31 bytes; empty when none

private:
    HttpReply(const HttpReply&) = delete;
    HttpReply& operator=(const HttpReply&) = delete;
};

#endif
