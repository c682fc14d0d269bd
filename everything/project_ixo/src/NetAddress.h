#ifndef NETADDRESS_H
#define NETADDRESS_H

#include <cstddef>
#include <cstdint>
#include <string>

#include <netinet/in.h>
#include <sys/socket.h>

// An IPv4 address with a UDP port, held as the platform's socket-address record so that it goes
// to bind, sendto, recvfrom and getsockname unchanged. The settings file stores the record as it
// is, 16 bytes:
//   offset 0  2 bytes  address family, 2 (AF_INET), little-endian
//   offset 2  2 bytes  port, network byte order (big-endian)
//   offset 4  4 bytes  IPv4 address, network byte order (first octet first)
//   offset 8  8 bytes  zero
// Two addresses are the same when address and port are equal; family and padding are not
// compared. The form inside packets is another one (Packet::doNetAddress).
class NetAddress
{
public:
    NetAddress();
    // Host-order address (127.0.0.1 is 0x7F000001) and host-order port.
    NetAddress(uint32_t address, uint16_t port);

    void clear();
    void setAddress(uint32_t address); // host order
    uint32_t getAddress() const;
    void setPort(uint16_t port); // host order
    uint16_t getPort() const;

    // The address of a host name or dotted address, with that port; "localhost" is 127.0.0.1
    // without a lookup. The lookup blocks until the platform answers. A name that does not
    // resolve to an IPv4 address leaves 0.0.0.0:0 and gives false.
    bool setBoth(const std::wstring& host, uint16_t port);
    // "host:port", split at the first colon; the port is parsed as a decimal number (0 when it
    // cannot be) and cut to 16 bits; text without a colon is all host and gives port 0.
    bool setFromString(const std::wstring& text);
    // "%d.%d.%d.%d:%d".
    std::wstring toString() const;
    // The text begins with five numbers in the form "%d.%d.%d.%d:%d" (ranges are not tested):
    // such text needs no name lookup.
    static bool isDottedAddress(const std::wstring& text);

    bool operator==(const NetAddress& other) const;
    bool operator!=(const NetAddress& other) const { return !(*this == other); }

    const sockaddr* getSockAddr() const { return reinterpret_cast<const sockaddr*>(&record); }
    sockaddr* getSockAddr() { return reinterpret_cast<sockaddr*>(&record); }
    static socklen_t getSockAddrSize() { return sizeof(sockaddr_in); }

    sockaddr_in record; // the platform's record, 16 bytes, address and port in network order
};

static_assert(sizeof(sockaddr_in) == 16, "the stored address record is 16 bytes");
static_assert(sizeof(NetAddress) == 16, "NetAddress is exactly the socket-address record");
static_assert(offsetof(sockaddr_in, sin_port) == 2 && offsetof(sockaddr_in, sin_addr) == 4,
              "stored address record layout");

#endif
