// The records and tables of the online services: the network-test reply, the score-upload
// record and its digest, the country table and its order, and the wizards' message log.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ByteOrder.h"
#include "CountryTable.h"
#include "GameConfiguration.h"
#include "Ixo.h"
#include "MD5Digest.h"
#include "MessageLog.h"
#include "NetworkTestReply.h"
#include "ScoreUploadData.h"
#include "StaticKeys.h"
#include "TempFolder.h"

namespace
{
// Builds a framed reply: a fixed value at byte 0, the payload length at byte 4 (both
// little-endian), the payload's MD5 at bytes 8 to 23, then the payload from byte 24.
std::vector<uint8_t> frame(const std::string& payload)
{
    std::vector<uint8_t> bytes(24 + payload.size());
    writeLE32(bytes.data(), 0x01020304u);
    writeLE32(bytes.data() + 4, static_cast<uint32_t>(payload.size()));
    MD5Digest digest;
    MD5Digest::compute(digest, payload.data(), static_cast<int32_t>(payload.size()));
    std::memcpy(bytes.data() + 8, digest.bytes, 16);
    std::memcpy(bytes.data() + 24, payload.data(), payload.size());
    return bytes;
}

std::vector<uint8_t> bytesOf(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}
}

TEST(NetworkTestReply, TheReplyCases)
{
    std::vector<uint8_t> valid = frame("masterServer=192.0.2.7:23005\nmessage=Welcome, pilot\n");
    std::vector<uint8_t> lengthOff = valid;
    // Each damaged copy breaks one rule of the frame: a length one short, a length past the end, a
    // flipped digest bit, or 20 bytes, which is fewer than the 24-byte header.
    writeLE32(lengthOff.data() + 4, readLE32(lengthOff.data() + 4) - 1);
    std::vector<uint8_t> lengthHuge = valid;
    writeLE32(lengthHuge.data() + 4, 0xFFFFFFFFu);
    std::vector<uint8_t> badDigest = valid;
    badDigest[8] ^= 1;
    std::vector<uint8_t> shortFrame(valid.begin(), valid.begin() + 20);

    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
        NetworkTestReply::Kind kind;
        bool bMaster;
        std::vector<std::wstring> shown;
    } cases[] = {
        {"valid frame", valid, NetworkTestReply::KIND_FRAME, true, {L"Welcome, pilot"}},
        {"length one less", lengthOff, NetworkTestReply::KIND_BAD_FRAME, false, {}},
        {"length past the end", lengthHuge, NetworkTestReply::KIND_BAD_FRAME, false, {}},
        {"bad digest", badDigest, NetworkTestReply::KIND_BAD_FRAME, false, {}},
        {"frame shorter than its header", shortFrame, NetworkTestReply::KIND_BAD_FRAME, false, {}},
        {"host name",
         frame("masterServer=master.tessaly.example:23005\n"),
         NetworkTestReply::KIND_FRAME,
         false,
         {}},
        {"plain text",
         bytesOf("Hello\r\nsecond line\n"),
         NetworkTestReply::KIND_TEXT,
         false,
         {L"Hello", L"second line"}},
        {"short text", bytesOf("ok"), NetworkTestReply::KIND_TEXT, false, {L"ok"}},
        {"unprintable", bytesOf("\x01hello"), NetworkTestReply::KIND_UNPRINTABLE, false, {}},
        {"high byte", bytesOf("ab\xC3\xA9"), NetworkTestReply::KIND_UNPRINTABLE, false, {}},
        {"empty", {}, NetworkTestReply::KIND_UNPRINTABLE, false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        NetworkTestReply reply;
        EXPECT_EQ(reply.parse(c.bytes.data(), static_cast<int32_t>(c.bytes.size())), c.kind);
        EXPECT_EQ(reply.bHasMasterServer, c.bMaster);
        // The lines and, when present, the message together are what would be shown.
        std::vector<std::wstring> shown = reply.lines;
        if (reply.bHasMessage)
            shown.push_back(reply.message);
        EXPECT_EQ(shown, c.shown);
        if (c.kind == NetworkTestReply::KIND_BAD_FRAME)
        {
            EXPECT_FALSE(reply.error.empty());
        }
    }
    NetworkTestReply reply;
    reply.parse(valid.data(), static_cast<int32_t>(valid.size()));
    EXPECT_EQ(reply.masterServer.toString(), L"192.0.2.7:23005");
}

TEST(NetworkTestReply, OnlyStrictDottedAddresses)
{
    const struct
    {
        const wchar_t* text;
        bool accepted;
    } cases[] = {
        {L"10.0.0.1:1", true},     {L"255.255.255.255:65535", true},
        {L"0.0.0.0:80", true},     {L"256.0.0.1:80", false},
        {L"1.2.3.4:0", false},     {L"1.2.3.4:65536", false},
        {L"1.2.3:80", false},      {L"1.2.3.4", false},
        {L"1.2.3.4:80 ", false},   {L" 1.2.3.4:80", false},
        {L"1.2.3.-4:80", false},   {L"+1.2.3.4:80", false},
        {L"0001.2.3.4:80", false}, {L"1.2.3.4:000080", false},
        {L"localhost:80", false},  {L"", false},
    };
    for (const auto& c : cases)
    {
        // The address starts with port 7, so any refused text can be seen to leave it unchanged.
        NetAddress address(0x01020304u, 7);
        EXPECT_EQ(NetworkTestReply::parseStrictAddress(c.text, address), c.accepted)
            << std::string(c.text, c.text + wcslen(c.text));
        if (!c.accepted)
        {
            EXPECT_EQ(address.getPort(), 7) << "a refused text leaves the address alone";
        }
    }
}

TEST(ScoreUploadData, TheDefaultTableAndItsDigest)
{
    TempFolder home;
    EnvironmentScope homeScope("HOME", home.path().c_str());
    Ixo engine{Ixo::WithoutParts()}; // holds the key, as the program's does from its static configuration
    engine.scoreUploadDigestKey = statickeys::SCORE_UPLOAD_DIGEST_KEY;
    GameConfiguration settings;
    settings.setDefaults();
    settings.countryCode[0] = 'D';
    settings.countryCode[1] = 'E';
    ScoreUploadData record;
    record.fill(settings);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&record);
    // The test expects bytes 16 to 103 to equal the first 88 bytes of the settings, bytes 100 to
    // 103 to hold "DE" and two zeros, and the 2960 highscore bytes to follow at 104. Bytes 64 to
    // 95 and 3064 to 3071 must be zero, in a record of 3072 bytes.
    EXPECT_EQ(std::memcmp(bytes + 16, &settings, 88), 0);
    EXPECT_EQ(std::memcmp(bytes + 100, "DE\0\0", 4), 0);
    EXPECT_EQ(std::memcmp(bytes + 104, settings.highscores, 2960), 0);
    for (int i = 64; i < 96; ++i)
        EXPECT_EQ(bytes[i], 0);
    for (int i = 3064; i < 3072; ++i)
        EXPECT_EQ(bytes[i], 0);

    // The digest as the service computes it: the key's bytes, then the record with a zero digest.
    std::vector<uint8_t> check(4 + 3072);
    writeLE32(check.data(), statickeys::SCORE_UPLOAD_DIGEST_KEY);
    std::memcpy(check.data() + 4, bytes, 3072);
    std::memset(check.data() + 4, 0, 16);
    MD5Digest expected;
    MD5Digest::compute(expected, check.data(), static_cast<int32_t>(check.size()));
    EXPECT_TRUE(record.digest == expected);

    // Flipping one bit at the settings, the country code, a highscore byte and the last padding
    // byte must each change the digest, so every region, padding included, is covered by it.
    for (int position : {16, 100, 104 + 272, 3071})
    {
        ScoreUploadData changed = record;
        reinterpret_cast<uint8_t*>(&changed)[position] ^= 0x40;
        EXPECT_FALSE(changed.computeDigest() == record.digest) << position;
    }
}

TEST(CountryTable, RowsAndTheCountryOrder)
{
    const struct
    {
        int row;
        const wchar_t* code;
        float latitude;
        float longitude;
    } telling[] = {
        {0, L"--", 0.0f, 0.0f},        {1, L"AF", 34.46f, 69.18f},    {8, L"AQ", -80.0f, 0.0f},
        {13, L"AU", -34.75f, 149.13f}, {30, L"BR", -14.21f, -46.08f}, {82, L"DE", 52.50f, 13.41f},
        {224, L"GB", 51.60f, 0.08f},   {225, L"US", 40.51f, -76.96f}, {237, L"RS", 44.83f, 20.61f},
        {238, L"ME", 42.27f, 19.28f},  {240, L"ZW", -16.28f, 31.03f},
    };
    for (const auto& t : telling)
    {
        const CountryRow& row = CountryTable::row(t.row);
        EXPECT_STREQ(row.code, t.code) << t.row;
        EXPECT_FLOAT_EQ(row.latitude, t.latitude) << t.row;
        EXPECT_FLOAT_EQ(row.longitude, t.longitude) << t.row;
    }
    // Country name text ids are 199 plus the row, 281 for row 82.
    EXPECT_EQ(CountryTable::nameTextId(82), 199 + 82);

    const std::vector<int32_t> order = CountryTable::buildOrder();
    // Row 0 comes first; the 240 other rows follow in strictly rising code order, so no code is
    // repeated.
    ASSERT_EQ(order.size(), 241u);
    EXPECT_EQ(order[0], 0);
    EXPECT_STREQ(CountryTable::row(order[1]).code, L"AD");
    EXPECT_STREQ(CountryTable::row(order[240]).code, L"ZW");
    for (size_t i = 2; i < order.size(); ++i)
        EXPECT_LT(std::wcscmp(CountryTable::row(order[i - 1]).code, CountryTable::row(order[i]).code), 0);
    EXPECT_EQ(CountryTable::rowAtPosition(1), order[1]);
    // Positions outside 0 to 240, such as 241 or -1, give row 0.
    EXPECT_EQ(CountryTable::rowAtPosition(241), 0);
    EXPECT_EQ(CountryTable::rowAtPosition(-1), 0);
}

TEST(MessageLog, KeepsTheLastNineLines)
{
    MessageLog log; // no application object: no font, lines kept as given
    // Twelve messages go in; only the last nine, "3" to "11", are kept, oldest first.
    for (int i = 0; i < 12; ++i)
        log.addMessage(std::to_wstring(i));
    ASSERT_EQ(log.lines.size(), 9u);
    EXPECT_EQ(log.lines.front(), L"3");
    EXPECT_EQ(log.lines.back(), L"11");
    // An empty message is still kept as a line.
    log.addMessage(L"");
    EXPECT_EQ(log.lines.back(), L"");
}
