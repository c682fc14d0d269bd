/*
 * Builds a multipart body in one malloc block and sends it from a detached worker thread through
 * http_request. addField grows the block part by part, and start closes it and launches run. run
 * turns the reply's status into reply or resultText and publishes state, which poll reads; release
 * and run's exchange on handOff decide which side deletes the object.
 */
#include "HttpFormUpload.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "HttpRequest.h"
#include "OutsideText.h"
#include "Platform.h"
#include "WideString.h"

const char* const HttpFormUpload::BOUNDARY = "---------------------------7d33992b80330";

namespace
{
// The UTF-8 form of a text cut by whole characters from its end until it fits in limit bytes.
std::string cutToFit(std::wstring text, size_t limit)
{
    std::string bytes = wideToUtf8(text);
    // The whole text is re-encoded after each dropped character, so a cut never splits a
    // multi-byte sequence: L"héllo" (6 bytes) with limit 3 loses "o", "l" and "l" and gives "hé",
    // 3 bytes.
    while (bytes.size() > limit && !text.empty())
    {
        text.pop_back();
        bytes = wideToUtf8(text);
    }
    return bytes;
}
}

// The body stays null until the first addField. With bStarted false, a request released before
// start is deleted at once.
HttpFormUpload::HttpFormUpload(const std::wstring& host, const std::wstring& path)
    : state(STATE_IDLE), host(host), path(path), body(nullptr), bodyLength(0),
      timeoutSeconds(HTTP_DEFAULT_TIMEOUT), handOff(0), bStarted(false)
{
}

HttpFormUpload::~HttpFormUpload()
{
    std::free(body);
}

void HttpFormUpload::addField(const std::wstring& name, const std::wstring& fileName, const void* value,
                              int32_t length)
{
    // Each part begins with its own CR LF before the delimiter, so the body's very first bytes are
    // that CR LF.
    std::string part = "\r\n--";
    part += BOUNDARY;
    part += "\r\nContent-Disposition: form-data; name=\"" + wideToUtf8(name) + "\"";
    if (!fileName.empty())
        part += "; filename=\"" + wideToUtf8(fileName) + "\"\r\nContent-Type: application/octet-stream";
    part += "\r\n\r\n";
    if (length < 0)
        length = 0;
    const size_t total = static_cast<size_t>(bodyLength) + part.size() + static_cast<size_t>(length);
    // When realloc fails, the old block stays valid and owned, and the part is dropped with body
    // and bodyLength unchanged.
    uint8_t* grown = static_cast<uint8_t*>(std::realloc(body, total));
    if (!grown)
        return;
    body = grown;
    std::memcpy(body + bodyLength, part.data(), part.size());
    if (length)
        std::memcpy(body + bodyLength + part.size(), value, static_cast<size_t>(length));
    bodyLength = static_cast<int32_t>(total);
}

void HttpFormUpload::addStandardFields()
{
    const struct
    {
        const wchar_t* name;
        std::wstring value;
        size_t limit;
    } fields[] = {
        {L"platform", getPlatformName(), 255},
        {L"gameName", BUILD_ID, 31},
        {L"gameVersion", BUILD_VERSION, 15},
        {L"gamePatch", BUILD_PATCH, 255},
    };
    for (const auto& field : fields)
    {
        const std::string value = cutToFit(field.value, field.limit);
        addField(field.name, L"", value.data(), static_cast<int32_t>(value.size()));
    }
}

void HttpFormUpload::start()
{
    // An empty body gets no closing delimiter, and run then sends a GET.
    if (bodyLength > 0)
    {
        std::string closing = "\r\n--";
        closing += BOUNDARY;
        closing += "--\r\n";
        uint8_t* grown =
            static_cast<uint8_t*>(std::realloc(body, static_cast<size_t>(bodyLength) + closing.size()));
        if (grown)
        {
            body = grown;
            std::memcpy(body + bodyLength, closing.data(), closing.size());
            bodyLength += static_cast<int32_t>(closing.size());
        }
    }
    // The state is set before the thread exists, so a poll right after start never reads
    // STATE_IDLE; run's own store replaces it later.
    state.store(STATE_RUNNING, std::memory_order_release);
    try
    {
        std::thread worker(&HttpFormUpload::run, this);
        // Set only once the thread object exists, so release deletes at once a request whose
        // thread could not be made.
        bStarted = true;
        worker.detach();
    }
    catch (const std::system_error& failure)
    {
        resultText = formatString(L"Error creating thread (result=%d)", failure.code().value());
        state.store(STATE_FAILED, std::memory_order_release);
    }
}

int HttpFormUpload::poll()
{
    // Only run stores 2 or 3 after start succeeds, and only once, so this reset cannot hide a
    // later outcome.
    int32_t current = state.load(std::memory_order_acquire);
    if (current == STATE_FAILED || current == STATE_DONE)
        state.store(STATE_IDLE, std::memory_order_relaxed);
    return current;
}

void HttpFormUpload::release(HttpFormUpload* request)
{
    if (!request)
        return;
    // The worker does the same exchange when it ends: the second of the two frees the request.
    if (!request->bStarted || request->handOff.exchange(1, std::memory_order_acq_rel) == 1)
        delete request;
}

void HttpFormUpload::run()
{
    // host and path are joined as they stand: L"host:8080" and L"/upload" give "host:8080/upload",
    // which parseUrl reads as scheme http and port 8080.
    const std::string url = wideToUtf8(host + path);
    HttpReply answer;
    if (bodyLength > 0)
    {
        const std::string header = std::string("Content-Type: multipart/form-data; boundary=") + BOUNDARY;
        HttpPostData post = {header.c_str(), body, bodyLength};
        answer = http_request(url.c_str(), &post, HTTP_POST, HTTP_OWN_CONTENT_TYPE, timeoutSeconds);
    }
    else
    {
        answer = http_request(url.c_str(), nullptr, HTTP_GET, 0, timeoutSeconds);
    }

    int32_t outcome = STATE_FAILED;
    if (answer.error != 0)
    {
        resultText =
            formatString(L"Request failed (error %d:%s)", answer.error, utf8ToWide(answer.errorText).c_str());
    }
    else
    {
        int code = 0;
        // The status must be non-empty and all digits: "204" gives 204 and success, while "" or
        // "2x0" gives 0 and a failure that names the status and the reason.
        bool numeric = answer.status[0] != 0;
        for (const char* c = answer.status; *c; ++c)
        {
            if (*c < '0' || *c > '9')
                numeric = false;
            else
                code = code * 10 + (*c - '0');
        }
        if (!numeric)
            code = 0;
        if (code >= 200 && code <= 299)
        {
            // Only a 2xx reply fills reply; every other outcome leaves it empty and sets
            // resultText.
            if (answer.length > 0)
                reply.append(answer.data, answer.length);
            outcome = STATE_DONE;
        }
        else
        {
            resultText = formatString(L"Failed with HTTP status code %s (%s)",
                                      utf8ToWide(answer.status).c_str(), utf8ToWide(answer.reason).c_str());
        }
    }
    // The reason phrase and the error text are the server's and the system's words, shown and logged.
    resultText = OutsideText::plain(resultText);
    // Release order makes resultText and reply visible to the thread whose poll acquires this
    // value.
    state.store(outcome, std::memory_order_release);
    // Nothing of the object is touched after this unless the owner has already let go.
    if (handOff.exchange(1, std::memory_order_acq_rel) == 1)
        delete this;
}
