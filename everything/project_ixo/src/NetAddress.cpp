#include "NetAddress.h"

#include <cstring>
#include <cwchar>

#include <arpa/inet.h>
#include <netdb.h>

#include "WideString.h"

NetAddress::NetAddress()
{
    clear();
}

NetAddress::NetAddress(uint32_t address, uint16_t port)
{
    clear();
    setAddress(address);
    setPort(port);
}

void NetAddress::clear()
{
    // Zeroing first keeps the eight padding bytes at zero, as the stored 16-byte form needs; the
    // family is then the only other field set.
    std::memset(&record, 0, sizeof(record));
    record.sin_family = AF_INET;
}

void NetAddress::setAddress(uint32_t address)
{
    record.sin_addr.s_addr = htonl(address);
}

uint32_t NetAddress::getAddress() const
{
    return ntohl(record.sin_addr.s_addr);
}

void NetAddress::setPort(uint16_t port)
{
    record.sin_port = htons(port);
}

uint16_t NetAddress::getPort() const
{
    return ntohs(record.sin_port);
}

bool NetAddress::setBoth(const std::wstring& host, uint16_t port)
{
    clear();
    if (host == L"localhost")
    {
        setAddress(0x7F000001u);
        setPort(port);
        return true;
    }
    // getaddrinfo rather than the older lookup: it is safe while HTTP workers resolve names at
    // the same time, and it reads dotted addresses without asking the network.
    addrinfo hints;
    std::memset(&hints, 0, sizeof(hints));
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const std::string name = wideToUtf8(host);
    // Empty text fails without a lookup; a nonzero result or an empty list also fails and keeps
    // the cleared record.
    if (name.empty() || getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found)
        return false;
    bool ok = false;
    for (addrinfo* entry = found; entry; entry = entry->ai_next)
    {
        // The first IPv4 entry long enough to be a sockaddr_in wins; the port is set only then, so
        // a failure leaves port 0.
        if (entry->ai_family == AF_INET && entry->ai_addrlen >= sizeof(sockaddr_in))
        {
            record.sin_addr = reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr;
            setPort(port);
            ok = true;
            break;
        }
    }
    freeaddrinfo(found);
    return ok;
}

bool NetAddress::setFromString(const std::wstring& text)
{
    const size_t colon = text.find(L':');
    if (colon == std::wstring::npos)
        return setBoth(text, 0);
    const int32_t port = parseInt(text.substr(colon + 1));
    return setBoth(text.substr(0, colon), static_cast<uint16_t>(port));
}

std::wstring NetAddress::toString() const
{
    const uint32_t a = getAddress();
    return formatString(L"%d.%d.%d.%d:%d", int((a >> 24) & 0xFF), int((a >> 16) & 0xFF), int((a >> 8) & 0xFF),
                        int(a & 0xFF), int(getPort()));
}

bool NetAddress::isDottedAddress(const std::wstring& text)
{
    int n[5];
    return std::swscanf(text.c_str(), L"%d.%d.%d.%d:%d", &n[0], &n[1], &n[2], &n[3], &n[4]) == 5;
}

bool NetAddress::operator==(const NetAddress& other) const
{
    return record.sin_addr.s_addr == other.record.sin_addr.s_addr && record.sin_port == other.record.sin_port;
}
