#ifndef NETWORKTESTREPLY_H
#define NETWORKTESTREPLY_H

// What the network-test service answered, sorted out for the network wizard.
//
// A framed reply, little-endian:
//   offset 0   4 bytes   magic 0x01020304 (bytes 04 03 02 01)
//   offset 4   4 bytes   payload length n, unsigned
//   offset 8   16 bytes  MD5 digest of the payload
//   offset 24  n bytes   payload: ini text (MemoryIniFile's format); keys before any section line:
//                          masterServer=a.b.c.d:port   the master server's address
//                          message=text               one line for the user
// A reply of at least four bytes that begins with the magic is a frame. A frame is valid only
// when it is at least 24 bytes long, exactly 24 + n bytes long (n is never trusted further) and
// its payload's digest matches; an invalid frame yields nothing but its error text.
// masterServer counts only as a strict dotted address: four decimal octets 0 to 255, a colon
// and a decimal port 1 to 65535, nothing else (no signs, no blanks, no name to look up); any
// other value is ignored.
// Any other reply is text when it is printable: its first four bytes (all of them when fewer)
// lie in 0x20..0x7F. Text is decoded (decodeText) and split into lines at LF. An empty reply,
// or one that begins otherwise, is unprintable. The lines and the message are the server's words,
// so they come out plain and bounded (OutsideText): no control character, no markup, at most
// OutsideText::REPLY_LINES lines of OutsideText::LINE_CHARS characters.

#include <cstdint>
#include <string>
#include <vector>

#include "NetAddress.h"

class NetworkTestReply
{
public:
    enum Kind
    {
        KIND_UNPRINTABLE = 0,
        KIND_TEXT = 1,
        KIND_FRAME = 2,    // a valid frame
        KIND_BAD_FRAME = 3 // began with the magic but failed a check
    };

    static const uint32_t MAGIC = 0x01020304u;
    static const int32_t HEADER_BYTES = 24;

    NetworkTestReply();

    // Sorts the reply out; returns kind.
    Kind parse(const uint8_t* bytes, int32_t length);

    // A strict "a.b.c.d:port" (see above) into address; false leaves address alone.
    static bool parseStrictAddress(const std::wstring& text, NetAddress& address);

    Kind kind;
    std::wstring error;    // why a frame was refused
    bool bHasMasterServer; // a valid frame carried a strict masterServer value
    NetAddress masterServer;
    bool bHasMessage; // a valid frame carried message
    std::wstring message;
    std::vector<std::wstring> lines; // the lines of a text reply (OutsideText::lines)
};

#endif
