#ifndef HTTPFORMUPLOAD_H
#define HTTPFORMUPLOAD_H

// One multipart form request to the web services, carried out on a worker thread of its own
// while the screen that made it goes on drawing and polls it once per frame.
//
// Body: one part per field, each
//   CR LF "--" BOUNDARY CR LF
//   "Content-Disposition: form-data; name=" '"' name '"'
//   [file fields only: "; filename=" '"' file name '"' CR LF "Content-Type: application/octet-stream"]
//   CR LF CR LF value bytes (unchanged, no terminator)
// and, appended by start when the body is not empty, CR LF "--" BOUNDARY "--" CR LF. Names are
// UTF-8. A body is POSTed with "Content-Type: multipart/form-data; boundary=" BOUNDARY; an empty
// body makes the request a GET.
//
// Threading contract. The main thread builds the body, calls start once and afterwards touches
// only poll, resultText/reply (after poll reported 2 or 3) and release. The worker reads host,
// path and the body, writes resultText or reply, then publishes state with release order;
// poll reads it with acquire order. A screen gives its request up with release(): a request
// still running is then freed by its worker when it ends (whichever of the two comes second
// frees it), so no one ever waits for a worker.

#include <atomic>
#include <cstdint>
#include <string>

#include "ByteBuffer.h"

class HttpFormUpload
{
public:
    enum
    {
        STATE_IDLE = 0,
        STATE_RUNNING = 1,
        STATE_FAILED = 2,
        STATE_DONE = 3
    };

    // 27 hyphens and "7d33992b80330".
    static const char* const BOUNDARY;

    // host: a host name, optionally ":" port; path: beginning with "/".
    HttpFormUpload(const std::wstring& host, const std::wstring& path);
    virtual ~HttpFormUpload();

    // Appends one part; an empty file name makes a plain field.
    void addField(const std::wstring& name, const std::wstring& fileName, const void* value, int32_t length);
    // "platform", "gameName", "gameVersion", "gamePatch": the build's constants, each cut (whole
    // characters from the end) to 255, 31, 15 and 255 UTF-8 bytes.
    void addStandardFields();
    // Closes the body and starts the worker; STATE_FAILED with "Error creating thread (result=%d)"
    // when no thread can be made. Once only.
    void start();
    // The state; 2 and 3 are reported once and then read as 0.
    int poll();
    // Gives the request up: freed now unless its worker still runs, which then frees it.
    static void release(HttpFormUpload* request);

    std::wstring resultText;    // the error text of a failed request, plain and bounded (OutsideText)
    ByteBuffer reply;           // the body of a successful one, as received: outside text
    std::atomic<int32_t> state; // STATE_*
    std::wstring host;
    std::wstring path;
    uint8_t* body;         // the multipart body so far; malloc block, null while empty
    int32_t bodyLength;    // bytes
    double timeoutSeconds; // the reply's deadline, and sending's before its growth (HttpRequest.h)

private:
    // The worker's body.
    void run();

    std::atomic<int32_t> handOff; // 1 once the worker finished or the owner let go
    bool bStarted;                // a worker was made

    HttpFormUpload(const HttpFormUpload&) = delete;
    HttpFormUpload& operator=(const HttpFormUpload&) = delete;
};

#endif
