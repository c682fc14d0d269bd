// IPv4 addresses with ports: text forms, the stored record and failed name lookups.

#include <gtest/gtest.h>

#include <cstring>

#include "NetAddress.h"

TEST(NetAddress, TextForms)
{
    const struct
    {
        const wchar_t* text;
        const wchar_t* address;
        bool ok;
    } cases[] = {
        {L"192.168.0.7:23006", L"192.168.0.7:23006", true},
        {L"localhost:5000", L"127.0.0.1:5000", true}, // no lookup
        {L"10.0.0.1", L"10.0.0.1:0", true},
        {L"10.0.0.1:abc", L"10.0.0.1:0", true},
        {L"1.2.3.4:70000", L"1.2.3.4:4464", true},   // cut to 16 bits
        {L"no such host:5000", L"0.0.0.0:0", false}, // failure stays a failure
        {L":80", L"0.0.0.0:0", false},
    };
    for (const auto& c : cases)
    {
        NetAddress address(0x7F000001u, 9);
        EXPECT_EQ(address.setFromString(c.text), c.ok) << c.text;
        EXPECT_EQ(address.toString(), c.address) << c.text;
    }
    EXPECT_EQ(NetAddress().toString(), L"0.0.0.0:0");
}

TEST(NetAddress, DottedAddressesNeedFiveNumbers)
{
    // A dotted address counts only with a port after it, and neither the four numbers nor the port
    // are range-checked.
    EXPECT_FALSE(NetAddress::isDottedAddress(L"1.2.3.4"));
    EXPECT_TRUE(NetAddress::isDottedAddress(L"1.2.3.4:80"));
    EXPECT_TRUE(NetAddress::isDottedAddress(L"300.1.2.3:99999")); // ranges are not tested
    EXPECT_FALSE(NetAddress::isDottedAddress(L"master.example:80"));
}

TEST(NetAddress, StoredRecordAndComparison)
{
    NetAddress address(0x01020304u, 0x5DDE);
    uint8_t stored[16];
    // Copies the object's first 16 bytes; the port and address appear most significant byte first,
    // as 0x5D 0xDE and 1 2 3 4, followed by zeros.
    std::memcpy(stored, &address, 16);
    const uint8_t expected[16] = {2, 0, 0x5D, 0xDE, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(stored, expected, 16), 0);
    EXPECT_EQ(address.getAddress(), 0x01020304u);
    EXPECT_EQ(address.getPort(), 0x5DDE);

    // Family and padding take no part in the comparison.
    NetAddress other = address;
    other.record.sin_zero[3] = 7;
    EXPECT_EQ(other, address);
    other.setPort(1);
    EXPECT_NE(other, address);
    // clear sets both address and port back to zero.
    address.clear();
    EXPECT_EQ(address.toString(), L"0.0.0.0:0");
}
