#ifndef HTTPREQUEST_H
#define HTTPREQUEST_H

// A small blocking HTTP/1.0 client: one TCP connection per request, the whole reply read until
// the server closes. It also serves file:// URLs from the local disk. Safe to run on several
// threads at once (the name lookup is getaddrinfo); it keeps no state between calls.
//
// URL: [scheme "://"] host [":" port] [path]. No scheme means http; no port means 80; no path
// means "/". Checked before anything is sent (each refusal is an error number with its text):
//   - the scheme is shorter than 50 bytes, the host part shorter than 4096 bytes and not empty;
//   - the port is 1 to 5 decimal digits with a value 1 to 65535;
//   - a URL longer than 8191 bytes is cut to its first 8191 bytes.
// The environment variable http_proxy (unless flag HTTP_IGNORE_PROXY) names a proxy in the same
// form: the connection goes to the proxy, the request line carries the absolute target URL and
// "Host:" the target's host name. Without a proxy only http URLs can be requested.
//
// The request head, one write, lines ended by CR LF:
//   POST: "POST <path> HTTP/1.0", "Host: <host>", "Content-Length: <n>",
//         ["Content-Type: application/x-www-form-urlencoded" unless HTTP_OWN_CONTENT_TYPE],
//         [the caller's header line], "User-Agent: hget/1.2", "Pragma: no-cache", "Accept: */*", ""
//         then the body in a second write.
//   GET, HEAD: "GET <path> HTTP/1.0" (or HEAD), "Host: <host>", "User-Agent: hget/1.2",
//         [the caller's header line], "Pragma: no-cache", "Accept: */*", ""
//
// The reply (parseHttpReply): everything the server sends until it closes, at most
// HTTP_MAX_REPLY_BYTES (a larger reply fails). The header ends at the first empty line (LF LF or
// LF CR LF); without one the whole reply is header, the body is empty and no status is read.
// The status line is the header's first line: the code is the three characters after its first
// blank and the reason phrase runs from five characters after that blank to the end of the line
// (without CR), cut to 31 bytes; a line too short for either leaves it empty, never read past.
// A header whose Content-Length line (a decimal number) announces more body than came fails
// with EPROTO: the connection ended early. A reply without that line is whatever came.
//
// Time limits, two deadlines on the monotonic clock; past either the request fails with
// ETIMEDOUT, however slowly bytes are still moving:
//   - sending (name lookup, connecting, the head and the body, until the server's system has
//     acknowledged the last byte) ends at the time-out (HTTP_DEFAULT_TIMEOUT seconds) plus the
//     time the head and body take at the slowest rate still accepted (HTTP_SLOWEST_SEND_RATE),
//     after the request began: an error report with its screenshot over a slow link needs
//     longer than a form of a few fields;
//   - the reply (every wait for its bytes, to the server's close) ends at one time-out after
//     that, or after its first bytes came while the body was still on its way.
// Only the name lookup itself cannot be cut short.
// A host that neither resolves nor reads as a dotted address fails with HTTP_ERROR_UNKNOWN_HOST
// and the resolver's own text.

#include <cstdint>
#include <string>

#include "HttpReply.h"

// What a POST sends.
struct HttpPostData
{
    const char* header;  // one extra header line without its line end, or null
    const uint8_t* data; // the body
    int32_t length;      // bytes of the body
};

enum
{
    HTTP_GET = 2, // request kinds; any other value is sent as GET
    HTTP_HEAD = 3,
    HTTP_POST = 4
};

enum
{
    HTTP_KEEP_HEADERS = 1,     // a copy of the reply's header in HttpReply::headers
    HTTP_OWN_CONTENT_TYPE = 2, // no default form content type: the caller's header has one
    HTTP_IGNORE_PROXY = 4      // http_proxy is not consulted
};

const int32_t HTTP_MAX_URL_BYTES = 8191;
const int32_t HTTP_MAX_SCHEME_BYTES = 49;
const int32_t HTTP_MAX_HOST_BYTES = 4095;
const int32_t HTTP_MAX_REPLY_BYTES = 1 << 20; // 1 MiB: replies are small; more is refused
const double HTTP_DEFAULT_TIMEOUT = 20.0;     // seconds for the reply, and sending's base
// Bytes a second: about 32 kbit/s, a poor mobile link, over which a report with its screenshot
// (some 100 KB) still goes through; a peer slower than this is taken as gone.
const double HTTP_SLOWEST_SEND_RATE = 4096.0;
// The error number of a failed name lookup (the text is the resolver's).
const int32_t HTTP_ERROR_UNKNOWN_HOST = 11001;

// Carries out one request and blocks until the reply is read or the request failed. GET of a
// "file://" URL (any case) reads the local disk instead (readFileUrl).
// timeoutSeconds and slowestSendRate (bytes a second; 0 gives sending the time-out alone) set the
// two deadlines above.
HttpReply http_request(const char* url, const HttpPostData* post, int kind, int flags,
                       double timeoutSeconds = HTTP_DEFAULT_TIMEOUT,
                       double slowestSendRate = HTTP_SLOWEST_SEND_RATE);

// The parts of a URL (see the top of this file). False, with error set, for a URL that breaks
// a check; then the outputs mean nothing.
bool parseUrl(const std::string& url, std::string& scheme, std::string& host, int& port, std::string& path,
              std::string& error);

// The position just after the first empty line (LF LF or LF CR LF) within length bytes, or null.
const uint8_t* findHeaderEnd(const uint8_t* bytes, int32_t length);

// The value of the first header line that begins with name (any case) and whose value fits:
// white space after the name is skipped and the rest of the line up to its CR (or LF) is copied
// into buffer when shorter than bufferSize - 1 bytes. Returns buffer, or null when no line
// qualifies. length 0: header is zero-terminated.
char* findHeaderValue(const char* header, int32_t length, const char* name, char* buffer, int32_t bufferSize);

// The status code and reason phrase of a header's first line (see the top of this file).
void parseStatusLine(const uint8_t* header, int32_t length, char status[4], char reason[32]);

// Turns the bytes a server sent into the reply of a request of the given kind and flags; a body
// shorter than the header's Content-Length is an error (EPROTO), not a reply.
HttpReply parseHttpReply(const uint8_t* bytes, int32_t length, int kind, int flags);

// A file:// URL: a regular file's bytes; a directory's HTML index (names escaped for HTML, in
// name order, dot files left out, built from the directory's entries without a shell);
// anything else that exists an empty reply; a path that cannot be read the system's error.
HttpReply readFileUrl(const char* url);

#endif
