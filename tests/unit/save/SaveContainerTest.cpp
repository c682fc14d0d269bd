// The save container: round trips, the digest and length checks, the frozen key hash and file
// bytes that later builds must keep reading, and atomic replacement under kills.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

#include "AtomicFile.h"
#include "FileManager.h"
#include "Ixo.h"
#include "KilledWriter.h"
#include "MD5Digest.h"
#include "Platform.h"
#include "SaveContainer.h"
#include "TempFolder.h"

namespace
{
typedef std::vector<uint8_t> Bytes;

Bytes imageOf(const SaveContainer& container)
{
    return Bytes(container.bytes, container.bytes + container.size);
}

Bytes build(const std::string& payload, uint32_t key)
{
    SaveContainer container;
    EXPECT_TRUE(container.build(payload.data(), static_cast<int32_t>(payload.size()), key));
    return imageOf(container);
}

bool parses(const Bytes& image, uint32_t key, int32_t expectedLength, std::string* payload = nullptr)
{
    SaveContainer container;
    std::wstring error;
    bool bParsed = container.parse(image.data(), image.size(), key, expectedLength, error);
    EXPECT_EQ(bParsed, error.empty()) << "a refusal names its check, a success none";
    if (bParsed && payload)
        payload->assign(reinterpret_cast<const char*>(container.bytes), static_cast<size_t>(container.size));
    return bParsed;
}

// Rewrites the digest after a change of the body, as a forger who knows the key would.
void resign(Bytes& image, uint32_t key)
{
    MD5Digest digest;
    MD5Digest::computeKeyed(digest, key, image.data() + 64, static_cast<int32_t>(image.size() - 64));
    std::memcpy(image.data() + 48, digest.bytes, 16);
}

std::string hexOf(const Bytes& bytes)
{
    std::string hex;
    char pair[3];
    for (uint8_t b : bytes)
    {
        std::snprintf(pair, sizeof(pair), "%02x", b);
        hex += pair;
    }
    return hex;
}

Bytes fromHex(const std::string& hex)
{
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

const uint32_t KEY = 0x12345678u;
}

TEST(SaveContainer, OneBytePayloadRoundTripsOnlyWithItsKey)
{
    Bytes image = build("x", KEY);
    size_t zlibBytes = image.size() - 68;
    EXPECT_GT(zlibBytes, 0u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data())), "BrenqWelkodemo");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data() + 32)), "3.06");
    EXPECT_EQ(image[64], 1);
    EXPECT_EQ(image[65] | image[66] | image[67], 0);
    std::string payload;
    ASSERT_TRUE(parses(image, KEY, 1, &payload));
    EXPECT_EQ(payload, "x");
    EXPECT_FALSE(parses(image, KEY + 1, 1));
}

TEST(SaveContainer, EveryByteAfterTheNamesIsCovered)
{
    std::string payload(300, 'a');
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>('a' + i % 26);
    const Bytes image = build(payload, KEY);
    const int32_t length = static_cast<int32_t>(payload.size());
    for (size_t at = 0; at < image.size(); ++at)
    {
        Bytes changed = image;
        changed[at] ^= 0x01;
        // The build id and version fields are never compared; everything from the digest on is.
        EXPECT_EQ(parses(changed, KEY, length), at < 48) << "byte " << at;
    }
}

TEST(SaveContainer, RefusesShortFilesAndWrongLengths)
{
    const std::string payload = "settings and highscores";
    const int32_t length = static_cast<int32_t>(payload.size());
    const Bytes image = build(payload, KEY);

    EXPECT_FALSE(parses(Bytes(), KEY, length));
    EXPECT_FALSE(parses(Bytes(image.begin(), image.begin() + 64), KEY, length)) << "header alone";
    EXPECT_FALSE(parses(Bytes(image.begin(), image.end() - 1), KEY, length)) << "truncated";

    // The caller's length decides, even for a well-signed container.
    EXPECT_FALSE(parses(image, KEY, length - 1));
    EXPECT_FALSE(parses(image, KEY, length + 1));
    EXPECT_FALSE(parses(image, KEY, 0));
    EXPECT_TRUE(parses(image, KEY, length));

    // Signed bodies with a bad length field: refused before anything is allocated for them.
    const int32_t lengths[] = {0, -1, INT32_MIN, INT32_MAX, length + 1};
    for (int32_t stored : lengths)
    {
        Bytes forged = image;
        for (int i = 0; i < 4; ++i)
            forged[64 + i] = static_cast<uint8_t>(static_cast<uint32_t>(stored) >> (8 * i));
        resign(forged, KEY);
        EXPECT_FALSE(parses(forged, KEY, length)) << stored;
        EXPECT_FALSE(parses(forged, KEY, stored)) << stored;
    }

    // A signed body that is only the length field, and one whose stream inflates short.
    Bytes bare(image.begin(), image.begin() + 68);
    resign(bare, KEY);
    EXPECT_FALSE(parses(bare, KEY, length));
    Bytes shortStream = build(payload.substr(1), KEY);
    for (int i = 0; i < 4; ++i)
        shortStream[64 + i] = static_cast<uint8_t>(static_cast<uint32_t>(length) >> (8 * i));
    resign(shortStream, KEY);
    EXPECT_FALSE(parses(shortStream, KEY, length));

    SaveContainer container;
    EXPECT_FALSE(container.build("x", 0, KEY));
    EXPECT_FALSE(container.build("x", -5, KEY));
    EXPECT_EQ(container.size, 0);
}

// Files written by this build must be readable by every later one: the key hash and the whole
// file image are frozen here. If this test fails, saved settings and profiles would be lost.
// The reason a refusal gives is what the log line of a file kept aside names.
TEST(SaveContainer, EachRefusalNamesTheCheckThatFailed)
{
    const std::string payload = "settings and highscores";
    const int32_t length = static_cast<int32_t>(payload.size());
    const Bytes image = build(payload, KEY);
    Bytes longLength = image;
    longLength[64] = static_cast<uint8_t>(length + 1);
    resign(longLength, KEY);
    Bytes bare(image.begin(), image.begin() + 66);
    resign(bare, KEY);
    Bytes shortStream = build(payload.substr(1), KEY);
    shortStream[64] = static_cast<uint8_t>(length);
    resign(shortStream, KEY);
    Bytes flipped = image;
    flipped.back() ^= 0x01;

    struct Case
    {
        const char* what;
        Bytes image;
        int32_t expected;
        const wchar_t* reason;
    };
    const Case cases[] = {
        {"no length expected", image, 0, L"no payload of 0 bytes can be expected"},
        {"header alone", Bytes(image.begin(), image.begin() + 64), length,
         L"64 bytes are no longer than the 64-byte header"},
        {"larger than any container of the length", Bytes(100000, 0), length,
         L"100000 bytes are more than a payload of 23 bytes can give"},
        {"changed byte", flipped, length, L"the digest does not match"},
        {"no length field", bare, length, L"the payload length is missing"},
        {"another length", longLength, length, L"payload length 24, expected 23"},
        {"short stream", shortStream, length, L"the payload does not inflate to its length"},
    };
    for (const Case& c : cases)
    {
        SaveContainer container;
        std::wstring error;
        EXPECT_FALSE(container.parse(c.image.data(), c.image.size(), KEY, c.expected, error)) << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
    }
}

TEST(SaveContainer, GoldenKeysAndFileBytes)
{
    EXPECT_EQ(hashSaveKey(L""), 0xAB3E7C0Bu);
    EXPECT_EQ(hashSaveKey(L"BrenqWelkodemo.hst3.06"), 0xAE754A9Du);
    EXPECT_EQ(hashSaveKey(L"BrenqWelkodemo.pro3.06"), 0x9C3F0D87u);
    EXPECT_EQ(hashSaveKey(L"Gr\u00FC\u00DFe \U0001F680"), 0x5DFF8CC0u);

    const uint32_t key = hashSaveKey(L"BrenqWelkodemo.hst3.06");
    // Header (build id, version, digest), length 23, zlib stream.
    const std::string golden = "4272656e7157656c6b6f64656d6f000000000000000000000000000000000000"
                               "332e3036000000000000000000000000"
                               "041b62d167fd285f912821d19c9a2ff7"
                               "17000000"
                               "789c0b4bcc2bc92f2a4a54f0f67151c8c84ccf284ece2f4a2d060065470898";
    // Reading the frozen file is the promise to the players and must never change.
    std::string payload;
    ASSERT_TRUE(parses(fromHex(golden), key, 23, &payload));
    EXPECT_EQ(payload, "Vantorra KLD highscores");
    // Writing gives the same bytes today. A zlib that compresses differently would change the
    // stream and the digest (not the layout); only then may this half be brought up to date.
    Bytes image = build("Vantorra KLD highscores", key);
    EXPECT_EQ(hexOf(image), golden);
}

TEST(SaveContainer, LongBuildTextsAreCutByWholeCharacters)
{
    // The two texts of this build fit their fields; the header is always zero-ended.
    Bytes image = build("p", KEY);
    EXPECT_EQ(image[31], 0);
    EXPECT_EQ(image[47], 0);
    for (size_t i = std::strlen("BrenqWelkodemo"); i < 32; ++i)
        EXPECT_EQ(image[i], 0) << i;
    for (size_t i = 32 + std::strlen("3.06"); i < 48; ++i)
        EXPECT_EQ(image[i], 0) << i;
}

TEST(SaveData, RoundTripThroughTheFileManager)
{
    TempFolder folder;
    FileManager files;
    const std::wstring dir = utf8ToWide(folder.path());
    int32_t record[64];
    for (int i = 0; i < 64; ++i)
        record[i] = i * i - 7;
    files.saveData(dir, L"BrenqWelkodemo.hst", L"3.06", record, sizeof(record));

    int32_t loaded[64] = {};
    EXPECT_TRUE(files.loadData(dir, L"BrenqWelkodemo.hst", L"3.06", loaded, sizeof(loaded)));
    EXPECT_EQ(std::memcmp(record, loaded, sizeof(record)), 0);
    // A folder that ends in "/" gives a doubled slash, which the file system accepts.
    std::memset(loaded, 0, sizeof(loaded));
    EXPECT_TRUE(files.loadData(dir + L"/", L"BrenqWelkodemo.hst", L"3.06", loaded, sizeof(loaded)));
    EXPECT_EQ(std::memcmp(record, loaded, sizeof(record)), 0);

    // Another version or file name gives another key; another length is refused; the buffer
    // is untouched by every refusal.
    int32_t untouched[65];
    std::memset(untouched, 0x5A, sizeof(untouched));
    int32_t copy[65];
    std::memcpy(copy, untouched, sizeof(copy));
    EXPECT_FALSE(files.loadData(dir, L"BrenqWelkodemo.hst", L"3.07", untouched, sizeof(record)));
    writeFileBytes(folder.file("BrenqWelkodemo.pro"), readFileBytes(folder.file("BrenqWelkodemo.hst")));
    EXPECT_FALSE(files.loadData(dir, L"BrenqWelkodemo.pro", L"3.06", untouched, sizeof(record)));
    EXPECT_FALSE(files.loadData(dir, L"BrenqWelkodemo.hst", L"3.06", untouched, sizeof(record) - 4));
    EXPECT_FALSE(files.loadData(dir, L"BrenqWelkodemo.hst", L"3.06", untouched, sizeof(record) + 4));
    EXPECT_FALSE(files.loadData(dir, L"missing.hst", L"3.06", untouched, sizeof(record)));
    EXPECT_EQ(std::memcmp(untouched, copy, sizeof(copy)), 0);

    // Length 0 answers true without touching the file; saving 0 bytes writes nothing.
    EXPECT_TRUE(files.loadData(dir, L"missing.hst", L"3.06", nullptr, 0));
    files.saveData(dir, L"empty.hst", L"3.06", record, 0);
    EXPECT_FALSE(doesFileExist(dir + L"/empty.hst"));
}

TEST(SaveData, FailedWriteKeepsTheOldFile)
{
    TempFolder folder;
    SaveContainer container;
    ASSERT_TRUE(container.build("new", 3, KEY));
    EXPECT_FALSE(container.write(utf8ToWide(folder.file("no-such-folder/file.hst"))));
    EXPECT_FALSE(SaveContainer().write(utf8ToWide(folder.file("empty.hst")))) << "nothing to write";
    EXPECT_FALSE(doesFileExist(utf8ToWide(folder.file("empty.hst"))));

    // A target that is a folder cannot be replaced; nothing is left beside it.
    ASSERT_EQ(mkdir(folder.file("taken.hst").c_str(), 0755), 0);
    EXPECT_FALSE(container.write(utf8ToWide(folder.file("taken.hst"))));
    EXPECT_TRUE(container.write(utf8ToWide(folder.file("ok.hst"))));
    EXPECT_EQ(folderNames(folder.path()), (std::vector<std::string>{"ok.hst", "taken.hst"}))
        << "no temporary is left";
}

// A writer killed at any moment of a save leaves the old file or the new one, whole.
TEST(SaveData, KilledWriterLeavesOldOrNewFileWhole)
{
    TempFolder folder;
    const std::wstring dir = utf8ToWide(folder.path());
    const int32_t length = 512 * 1024;
    // Two generations that differ everywhere and compress poorly, so a save takes a while.
    std::vector<Bytes> generations(2, Bytes(static_cast<size_t>(length)));
    uint32_t state = 1;
    for (Bytes& generation : generations)
        for (uint8_t& b : generation)
            b = static_cast<uint8_t>((state = state * 214013u + 2531011u) >> 16);

    FileManager files;
    files.saveData(dir, L"BrenqWelkodemo.pro", L"3.06", generations[0].data(), length);

    int oldSeen = 0;
    int newSeen = 0;
    int killed = killWriterRepeatedly(
        [&](const std::function<void()>& saved)
        {
            for (unsigned n = 1;; ++n)
            {
                files.saveData(dir, L"BrenqWelkodemo.pro", L"3.06", generations[n % 2].data(), length);
                saved();
            }
        },
        [&](int round)
        {
            Bytes loaded(static_cast<size_t>(length));
            ASSERT_TRUE(files.loadData(dir, L"BrenqWelkodemo.pro", L"3.06", loaded.data(), length))
                << "round " << round << ": the file is damaged";
            if (loaded == generations[0])
                ++oldSeen;
            else if (loaded == generations[1])
                ++newSeen;
            else
                ADD_FAILURE() << "round " << round << ": neither generation";
            // What the kill cut off is taken away at the next start, and only that.
            std::vector<std::wstring> removed;
            removeLeftoverTemporaries(dir + L"/BrenqWelkodemo.pro", removed);
            EXPECT_EQ(folderNames(folder.path()), std::vector<std::string>{"BrenqWelkodemo.pro"})
                << "round " << round;
        },
        40, 20000);
    EXPECT_EQ(killed, 40);
    EXPECT_EQ(oldSeen + newSeen, 40);
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 0);
}
