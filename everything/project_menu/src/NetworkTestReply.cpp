/*
 * Sorts a raw reply into a checked frame, printable text or unprintable bytes, and rebuilds every
 * field on each parse call. A frame passes three checks in order before its ini payload is read:
 * header size, exact total length and payload digest. The payload supplies the master-server
 * address and the user message. parseStrictAddress builds the address one octet at a time, with
 * the first octet ending up in the top byte.
 */
#include "NetworkTestReply.h"

#include "ByteBuffer.h"
#include "ByteOrder.h"
#include "MD5Digest.h"
#include "MemoryIniFile.h"
#include "OutsideText.h"
#include "WideString.h"

namespace
{
// Reads 1 to maxDigits decimal digits at text[at]; false when there are none or too many.
bool readDigits(const std::wstring& text, size_t& at, int maxDigits, long& value)
{
    value = 0;
    int count = 0;
    while (at < text.size() && text[at] >= L'0' && text[at] <= L'9')
    {
        // The count is checked before the digit is added, so a port can reach at most 99999 before
        // its range check. Leading zeros still pass within the limit: "010" reads as 10.
        if (++count > maxDigits)
            return false;
        value = value * 10 + (text[at] - L'0');
        ++at;
    }
    return count > 0;
}
}

NetworkTestReply::NetworkTestReply() : kind(KIND_UNPRINTABLE), bHasMasterServer(false), bHasMessage(false) {}

bool NetworkTestReply::parseStrictAddress(const std::wstring& text, NetAddress& address)
{
    size_t at = 0;
    uint32_t ip = 0;
    for (int octet = 0; octet < 4; ++octet)
    {
        long value = 0;
        if (!readDigits(text, at, 3, value) || value > 255)
            return false;
        ip = (ip << 8) | static_cast<uint32_t>(value);
        const wchar_t separator = octet < 3 ? L'.' : L':';
        if (at >= text.size() || text[at] != separator)
            return false;
        ++at;
    }
    long port = 0;
    if (!readDigits(text, at, 5, port) || port < 1 || port > 65535 || at != text.size())
        return false;
    address = NetAddress(ip, static_cast<uint16_t>(port));
    return true;
}

NetworkTestReply::Kind NetworkTestReply::parse(const uint8_t* bytes, int32_t length)
{
    // Every field is reset first, so nothing from an earlier parse survives a failed or shorter
    // one.
    kind = KIND_UNPRINTABLE;
    error.clear();
    bHasMasterServer = false;
    bHasMessage = false;
    message.clear();
    lines.clear();
    if (!bytes || length <= 0)
        return kind;

    if (length >= 4 && readLE32(bytes) == MAGIC)
    {
        kind = KIND_BAD_FRAME;
        if (length < HEADER_BYTES)
        {
            error = formatString(L"frame of %d bytes is shorter than its 24-byte header", length);
            return kind;
        }
        const uint32_t payloadLength = readLE32(bytes + 4);
        // Both sides are widened to 64 bits, so a payload length near 2^32 cannot wrap round and
        // match.
        if (static_cast<uint64_t>(payloadLength) + HEADER_BYTES != static_cast<uint64_t>(length))
        {
            error = formatString(L"payload length %u does not match the %d bytes after the header",
                                 payloadLength, length - HEADER_BYTES);
            return kind;
        }
        MD5Digest digest;
        MD5Digest::compute(digest, bytes + HEADER_BYTES, static_cast<int32_t>(payloadLength));
        if (digest != MD5Digest::fromBytes(bytes + 8))
        {
            error = L"payload digest does not match";
            return kind;
        }
        kind = KIND_FRAME;
        MemoryIniFile payload(ByteBuffer(bytes + HEADER_BYTES, static_cast<int32_t>(payloadLength)));
        if (payload.hasKey(L"", L"masterServer"))
            bHasMasterServer = parseStrictAddress(payload.getString(L"", L"masterServer"), masterServer);
        if (payload.hasKey(L"", L"message"))
        {
            bHasMessage = true;
            message = OutsideText::plain(payload.getString(L"", L"message"));
        }
        return kind;
    }

    // Only the first four bytes are checked (all of them when the reply is shorter); later bytes
    // are left to OutsideText.
    const int32_t checked = length < 4 ? length : 4;
    for (int32_t i = 0; i < checked; ++i)
    {
        if (bytes[i] < 0x20 || bytes[i] > 0x7F)
            return kind;
    }
    kind = KIND_TEXT;
    lines = OutsideText::lines(bytes, static_cast<size_t>(length));
    return kind;
}
