// Fuzz target: the bytes a web server sends, as the HTTP client's reply parser and the network
// wizard's reader of the framed network-test reply meet them. The first byte picks the request
// kind and flags; the rest is the reply. Every result must stay within the input: the status
// and reason are terminated within their fields, the body lies inside the reply, and a reply
// taken as a frame or as text is read without touching bytes past its end.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "HttpRequest.h"
#include "NetworkTestReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    const int kind = 2 + data[0] % 3;
    const int flags = (data[0] >> 2) & 1;
    const uint8_t* reply = data + 1;
    const int32_t length = static_cast<int32_t>(size - 1);

    HttpReply parsed = parseHttpReply(reply, length, kind, flags);
    if (std::strlen(parsed.status) > 3 || std::strlen(parsed.reason) > 31)
        std::abort();
    if (parsed.length < 0 || parsed.length > length || (parsed.length > 0 && !parsed.data))
        std::abort();
    if (parsed.data && parsed.data[parsed.length] != 0)
        std::abort();
    char value[64];
    if (parsed.headers)
        findHeaderValue(parsed.headers, 0, "Content-Type:", value, sizeof value);

    NetworkTestReply test;
    test.parse(reply, length);
    if (parsed.data)
        test.parse(parsed.data, parsed.length);
    return 0;
}
