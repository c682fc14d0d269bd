// The settings and highscores record: defaults, the file round trip, unusable files kept aside,
// values from a file brought into range, the highscore table, fixed text fields and unbinding.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "InputCodes.h"
#include "Ixo.h"
#include "MD5Digest.h"
#include "RecordsFixture.h"
#include "StaticKeys.h"

namespace
{
// Name of the settings container in the user folder; copies of unusable files are kept beside it
// as this name plus ".damaged", and from the second copy on a further ".2", ".3" and so on.
const std::wstring SETTINGS_FILE = L"BrenqWelkodemo.hst";

// Copies the raw bytes of value into bytes at offset in host byte order; memcpy makes unaligned
// offsets work, but nothing checks that offset plus sizeof(T) stays inside the vector.
template <typename T> void put(std::vector<uint8_t>& bytes, size_t offset, T value)
{
    std::memcpy(&bytes[offset], &value, sizeof(value));
}

// The record with the two things that differ from run to run, install id and entry times,
// zeroed.
std::vector<uint8_t> stableBytes(const GameConfiguration& configuration)
{
    // A byte image of the record, so two records can be compared byte for byte, padding included.
    std::vector<uint8_t> bytes = bytesOf(configuration);
    // The install id is drawn at random on a first start, so it is set to 0 to make records from
    // different runs comparable.
    put<uint32_t>(bytes, offsetof(GameConfiguration, installId), 0);
    // Each highscore entry takes 296 bytes, and its time field sits 288 bytes into the entry; all
    // of them are cleared here.
    for (int i = 0; i < GameConfiguration::HIGHSCORE_COUNT; ++i)
        put<int64_t>(bytes, offsetof(GameConfiguration, highscores) + 296 * i + 288, 0);
    return bytes;
}

// What the shared generator gives for an id when its state is seed: two steps, the second's
// high half above the first's.
uint32_t expectedRandom32(uint32_t seed)
{
    // A linear congruential step, reduced modulo 2^32 by unsigned overflow. For seed 0, s1 is
    // 2531011, so its high half (s1 >> 16) is 38; s2 is 505908858, its high half masked in place
    // is 505872384, and the result is 505872422.
    const uint32_t s1 = seed * 214013u + 2531011u;
    const uint32_t s2 = s1 * 214013u + 2531011u;
    return (s2 & 0xFFFF0000u) | (s1 >> 16);
}
}

// Adds to the records fixture a way to get the default record's bytes without leaving a settings
// file behind to be loaded by the test's next GameConfiguration.
class SettingsTest : public RecordsTest
{
protected:
    // The default record's bytes (install id 0), made without leaving a file behind.
    std::vector<uint8_t> defaultBytes()
    {
        std::vector<uint8_t> bytes;
        {
            // The inner scope makes the destructor, which saves the record, run before the file is
            // removed on the following lines.
            GameConfiguration configuration;
            configuration.setDefaults();
            bytes = bytesOf(configuration);
        }
        // Without this, the saved defaults would be loaded by the next record the test builds, and
        // a first start could not be tested.
        std::remove(settingsPath().c_str());
        return bytes;
    }
};

TEST_F(SettingsTest, FirstStartHasTheDefaultsARandomInstallIdAndWritesThemAtTheEnd)
{
    const std::vector<uint8_t> defaults = defaultBytes();
    std::vector<uint8_t> inMemory;
    // Seeding the shared generator makes the random install id predictable, so it can be checked
    // against expectedRandom32.
    seedSharedRandom(4242);
    {
        GameConfiguration configuration;
        EXPECT_EQ(configuration.installId, expectedRandom32(4242));
        // On both sides only the install id and the entry times are zeroed, so every other byte of
        // a first start equals setDefaults(), and the defaults' own install id must be 0.
        EXPECT_EQ(stableBytes(configuration),
                  [&]
                  {
                      std::vector<uint8_t> bytes = defaults;
                      for (int i = 0; i < 10; ++i)
                          put<int64_t>(bytes, 88 + 296 * i + 288, 0);
                      return bytes;
                  }());
        for (int i = 0; i < 10; ++i)
        {
            // The default table runs from 100000 down to 10000 in steps of 10000, with waves 10
            // down to 1 and empty names.
            EXPECT_EQ(configuration.highscores[i].score, (10 - i) * 10000);
            EXPECT_EQ(configuration.highscores[i].wave, 10 - i);
            EXPECT_EQ(GameConfiguration::readFixedText(configuration.highscores[i].name, 256), L"");
        }
        EXPECT_EQ(userFiles(), std::vector<std::string>()) << "nothing is written while loading";
        inMemory = bytesOf(configuration);
    }
    // The whole 3280-byte payload written by the destructor is the record as it was in memory,
    // including the fresh install id.
    EXPECT_EQ(readContainer(SETTINGS_FILE, 3280), inMemory) << "the destructor saved the record";

    // A second start reads the same bytes back; the id is not drawn again because it is no longer
    // 0.
    GameConfiguration again;
    EXPECT_EQ(bytesOf(again), inMemory) << "read back whole, the install id kept";
}

TEST_F(SettingsTest, OnlyAZeroInstallIdIsReplaced)
{
    std::vector<uint8_t> bytes = defaultBytes();
    // Any nonzero id in the file is kept as it is; only 0 is replaced with a freshly drawn one.
    put<uint32_t>(bytes, offsetof(GameConfiguration, installId), 0xDEADBEEFu);
    writeContainer(SETTINGS_FILE, bytes.data(), bytes.size());
    {
        GameConfiguration configuration;
        EXPECT_EQ(configuration.installId, 0xDEADBEEFu);
    }
    put<uint32_t>(bytes, offsetof(GameConfiguration, installId), 0);
    writeContainer(SETTINGS_FILE, bytes.data(), bytes.size());
    seedSharedRandom(99);
    GameConfiguration configuration;
    EXPECT_EQ(configuration.installId, expectedRandom32(99));
}

TEST_F(SettingsTest, UnusableFilesAreKeptAsideAndTheDefaultsWrittenBesideThem)
{
    const std::vector<uint8_t> defaults = defaultBytes();
    std::vector<uint8_t> changed = defaults;
    // A soundVolume of 3 instead of the default 24 marks whether any of the file's values were
    // taken.
    put<int32_t>(changed, offsetof(GameConfiguration, soundVolume), 3);

    struct Case
    {
        const char* what;
        std::string fileBytes;
    };
    std::vector<Case> cases;
    // One byte short and one byte long; the payload starts as a copy of changed and is zero-padded
    // in the long case. The loader rejects both, so only an exact 3280-byte payload is accepted.
    for (size_t length : {size_t(3279), size_t(3281)})
    {
        std::vector<uint8_t> payload(length, 0);
        std::memcpy(payload.data(), changed.data(), std::min(length, changed.size()));
        writeContainer(SETTINGS_FILE, payload.data(), payload.size());
        // The whole container file, header included, is captured so each case can later be written
        // back raw.
        cases.push_back({length == 3279 ? "payload of 3279 bytes" : "payload of 3281 bytes",
                         readFileBytes(settingsPath())});
    }
    writeContainer(SETTINGS_FILE, changed.data(), changed.size());
    const std::string good = readFileBytes(settingsPath());
    std::string flipped = good;
    // Flips one bit of the file's last byte; the case's label names this the digest.
    flipped[flipped.size() - 1] ^= 0x01;
    cases.push_back({"a changed byte (digest)", flipped});
    cases.push_back({"cut short", good.substr(0, good.size() / 2)});
    cases.push_back({"header only", good.substr(0, 64)});
    cases.push_back({"empty", ""});
    cases.push_back({"not a container", "[Ixo]\nsoundVolume=3\n"});
    // The same payload under another file's key: a profiles file renamed to the settings name.
    FileManager files;
    // The payload is valid, but the container is saved under the profiles file's name, so the
    // loader must refuse a container made for another file.
    files.saveData(GameConfiguration::getSaveFolder(), L"BrenqWelkodemo.pro", L"3.06", changed.data(), 3280);
    cases.push_back({"another file's key", readFileBytes(userFile("BrenqWelkodemo.pro"))});
    std::remove(userFile("BrenqWelkodemo.pro").c_str());

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts from these exact bytes, written raw rather than through writeContainer.
        writeFileBytes(settingsPath(), c.fileBytes);
        {
            GameConfiguration configuration;
            // For every kind of damage the record falls back to the defaults as a whole, so the 3
            // from the file must not appear.
            EXPECT_EQ(configuration.soundVolume, 24) << "the defaults stay";
            // While the record is still alive the settings file is already gone, renamed aside, so
            // the later save cannot overwrite the damaged bytes.
            EXPECT_EQ(userFiles(), std::vector<std::string>({"BrenqWelkodemo.hst.damaged"}))
                << "kept aside before anything can be saved over it";
        }
        EXPECT_EQ(readFileBytes(settingsPath() + ".damaged"), c.fileBytes) << "kept byte for byte";
        // When the record is destroyed, a valid defaults container is saved under the settings
        // name.
        EXPECT_EQ(readContainer(SETTINGS_FILE, 3280).size(), 3280u) << "the defaults were saved";
        // Both files are removed so the next case starts from an empty folder and gets the first
        // ".damaged" name again.
        std::remove((settingsPath() + ".damaged").c_str());
        std::remove(settingsPath().c_str());
    }
}

TEST_F(SettingsTest, EveryDamagedFileGetsANameOfItsOwn)
{
    // There is no ".damaged.1": the first copy carries no number, and numbering starts at 2.
    for (const char* expected :
         {"BrenqWelkodemo.hst.damaged", "BrenqWelkodemo.hst.damaged.2", "BrenqWelkodemo.hst.damaged.3"})
    {
        const std::string damage = std::string("damage for ") + expected;
        writeFileBytes(settingsPath(), damage);
        // Each loop's record is destroyed at the end of its body and saves the defaults, which the
        // next loop then overwrites with new damage.
        GameConfiguration configuration;
        EXPECT_EQ(readFileBytes(userFile(expected)), damage);
    }
    EXPECT_EQ(readFileBytes(userFile("BrenqWelkodemo.hst.damaged")), "damage for BrenqWelkodemo.hst.damaged")
        << "an earlier copy is never replaced";
}

TEST_F(SettingsTest, AMissingFileIsNotDamage)
{
    {
        GameConfiguration configuration;
    }
    // A missing file is the normal first start: no ".damaged" copy is made, and only the saved
    // settings file exists.
    EXPECT_EQ(userFiles(), std::vector<std::string>({"BrenqWelkodemo.hst"}));
}

TEST_F(SettingsTest, ValuesFromAFileAreBroughtIntoRange)
{
    const std::vector<uint8_t> defaults = defaultBytes();
    struct Case
    {
        const char* field;
        size_t offset;
        int32_t stored;
        int32_t loaded;
    };
    // keys holds two 4-byte codes per action (unbindKey's test reads keys[KEY_UP][1]), so the
    // first code of action KEY_FIRE sits 8 * KEY_FIRE bytes into keys; if KEY_FIRE were 3, that
    // would be 24.
    const size_t fireKey = offsetof(GameConfiguration, keys) + 4 * (2 * GameConfiguration::KEY_FIRE);
    // Two rules appear. Ranged fields are clamped to their nearest bound (soundQuality 7 gives 2,
    // joystickIndex 4 gives 3). Codes and countryIndex out of range become 0, and a frameRate of 0
    // or less becomes 30 rather than 1. countryIndex keeps 240 but not 241.
    const Case cases[] = {
        {"soundQuality above", offsetof(GameConfiguration, soundQuality), 7, 2},
        {"soundQuality below", offsetof(GameConfiguration, soundQuality), -1, 0},
        {"soundQuality inside", offsetof(GameConfiguration, soundQuality), 2, 2},
        {"frameRate 0", offsetof(GameConfiguration, frameRate), 0, 30},
        {"frameRate negative", offsetof(GameConfiguration, frameRate), -60, 30},
        {"frameRate 1", offsetof(GameConfiguration, frameRate), 1, 1},
        {"frameRate 240", offsetof(GameConfiguration, frameRate), 240, 240},
        {"detail", offsetof(GameConfiguration, detail), 9, 1},
        {"difficulty", offsetof(GameConfiguration, difficulty), -3, 0},
        {"touchSensitivity", offsetof(GameConfiguration, touchSensitivity), 5, 4},
        {"controlMethod", offsetof(GameConfiguration, controlMethod), 2, 1},
        {"firingMethod", offsetof(GameConfiguration, firingMethod), 4, 3},
        {"soundVolume", offsetof(GameConfiguration, soundVolume), 25, 24},
        {"musicVolume", offsetof(GameConfiguration, musicVolume), -1, 0},
        {"musicVolume inside", offsetof(GameConfiguration, musicVolume), 0, 0},
        {"joystickDeadZone", offsetof(GameConfiguration, joystickDeadZone), 1000, 24},
        {"joystickIndex player 1", offsetof(GameConfiguration, joystickIndex), -1, 0},
        {"joystickIndex player 2", offsetof(GameConfiguration, joystickIndex) + 4, 4, 3},
        {"mouseFire", offsetof(GameConfiguration, mouseFire), 9, 2},
        {"mouseFire one past the list", offsetof(GameConfiguration, mouseFire), 3, 2},
        {"mouseMissile", offsetof(GameConfiguration, mouseMissile), -1, 0},
        {"countryIndex past the table", offsetof(GameConfiguration, countryIndex), 241, 0},
        {"countryIndex negative", offsetof(GameConfiguration, countryIndex), -1, 0},
        {"countryIndex last row", offsetof(GameConfiguration, countryIndex), 240, 240},
        {"fire key past the codes", fireKey, INPUT_CODE_COUNT, 0},
        {"fire key last code", fireKey, INPUT_CODE_COUNT - 1, INPUT_CODE_COUNT - 1},
        {"spareKey", offsetof(GameConfiguration, spareKey), -1, 0},
        {"joystickFire player 2", offsetof(GameConfiguration, joystickFire) + 4, 100000, 0},
        {"joystickMenu player 1", offsetof(GameConfiguration, joystickMenu), -272, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        std::vector<uint8_t> bytes = defaults;
        put<int32_t>(bytes, c.offset, c.stored);
        writeContainer(SETTINGS_FILE, bytes.data(), bytes.size());
        GameConfiguration configuration;
        const std::vector<uint8_t> loaded = bytesOf(configuration);
        EXPECT_EQ(int32At(loaded, c.offset), c.loaded);
        // The expected bytes are the file's with just the corrected field, plus the drawn install
        // id, since the defaults carry id 0 and loading replaces it.
        put<int32_t>(bytes, c.offset, c.loaded);
        put<uint32_t>(bytes, offsetof(GameConfiguration, installId), configuration.installId);
        EXPECT_EQ(loaded, bytes) << "nothing else changed";
    }
}

TEST_F(SettingsTest, FlagBytesFromAFileReadAsZeroOrOne)
{
    std::vector<uint8_t> bytes = defaultBytes();
    // Flag bytes are read as booleans: any nonzero byte (2, 0xFF, 0x80) is stored back as exactly
    // 1, and 0 stays 0.
    bytes[offsetof(GameConfiguration, bFullScreen)] = 0x02;
    bytes[offsetof(GameConfiguration, bShowFps)] = 0xFF;
    bytes[offsetof(GameConfiguration, bMuteAudio)] = 0x00;
    bytes[offsetof(GameConfiguration, bProfileNamePending)] = 0x80;
    writeContainer(SETTINGS_FILE, bytes.data(), bytes.size());
    GameConfiguration configuration;
    const std::vector<uint8_t> loaded = bytesOf(configuration);
    EXPECT_EQ(loaded[offsetof(GameConfiguration, bFullScreen)], 1);
    EXPECT_EQ(loaded[offsetof(GameConfiguration, bShowFps)], 1);
    EXPECT_EQ(loaded[offsetof(GameConfiguration, bMuteAudio)], 0);
    EXPECT_EQ(loaded[offsetof(GameConfiguration, bProfileNamePending)], 1);
}

TEST_F(SettingsTest, ReservedBytesHighscoresAndTextAreCarriedThroughUnchanged)
{
    std::vector<uint8_t> bytes = defaultBytes();
    // Reserved and padding bytes, an odd highscore entry (its digest must stay valid, so nothing
    // in it is touched) and unterminated text fields.
    for (size_t i = 48; i < 80; ++i)
        bytes[i] = static_cast<uint8_t>(i);
    // Byte 3260 is left as it was, while the ranges on both sides of it are filled with marker
    // values.
    for (size_t i = 3248; i < 3260; ++i)
        bytes[i] = 0xA5;
    for (size_t i = 3261; i < 3280; ++i)
        bytes[i] = 0x5A;
    // Difficulty 7 and wave 5000 lie outside the values used elsewhere, yet must come back
    // unchanged: highscore entries are not brought into range on loading.
    put<int32_t>(bytes, 88 + 296 * 4 + 280, 7);    // entry 4: difficulty 7
    put<int32_t>(bytes, 88 + 296 * 4 + 284, -1);   // entry 4: reserved word
    put<int32_t>(bytes, 88 + 296 * 4 + 276, 5000); // entry 4: wave 5000
    std::memset(&bytes[0], 'x', 32);               // buildId without terminator
    std::memset(&bytes[88 + 16], 'n', 256);        // entry 0's name without terminator
    // A nonzero id, so it is kept and the whole record can be compared without adjusting it.
    put<uint32_t>(bytes, offsetof(GameConfiguration, installId), 77);
    writeContainer(SETTINGS_FILE, bytes.data(), bytes.size());
    {
        GameConfiguration configuration;
        EXPECT_EQ(bytesOf(configuration), bytes);
        // With no terminator the read stops at the field's width, giving exactly 32 characters and
        // nothing from the next field.
        EXPECT_EQ(GameConfiguration::readFixedText(configuration.buildId, 32), std::wstring(32, L'x'));
        EXPECT_EQ(GameConfiguration::readFixedText(configuration.highscores[0].name, 256),
                  std::wstring(256, L'n'));
    }
    EXPECT_EQ(readContainer(SETTINGS_FILE, 3280), bytes) << "and saved as they came";
}

class HighscoreTest : public SettingsTest
{
protected:
    // Signing takes its key from the engine, as the program's does from the static configuration.
    HighscoreTest() : engine(Ixo::WithoutParts()), configuration(new GameConfiguration())
    {
        engine.highscoreDigestKey = statickeys::HIGHSCORE_DIGEST_KEY;
    }
    ~HighscoreTest() override { delete configuration; }

    std::vector<int32_t> scores() const
    {
        std::vector<int32_t> result;
        for (const HIGHSCOREENTRY& entry : configuration->highscores)
            result.push_back(entry.score);
        return result;
    }

    Ixo engine;
    GameConfiguration* configuration;
};

TEST_F(HighscoreTest, AnEqualScoreRanksBelowTheOlderEntry)
{
    // Ranks start at 0; an equal score is placed after the existing 100000, so it gets rank 1, not
    // 0.
    EXPECT_EQ(configuration->highscoreRank(100000), 1);
    EXPECT_EQ(configuration->insertHighscore(L"Second", 100000, 12, 1, false), 1);
    EXPECT_EQ(GameConfiguration::readFixedText(configuration->highscores[0].name, 256), L"");
    EXPECT_EQ(GameConfiguration::readFixedText(configuration->highscores[1].name, 256), L"Second");
    EXPECT_EQ(scores(),
              std::vector<int32_t>({100000, 100000, 90000, 80000, 70000, 60000, 50000, 40000, 30000, 20000}));
}

TEST_F(HighscoreTest, AScoreNotAboveTheLastEntryChangesNothing)
{
    const std::vector<uint8_t> before = bytesOf(*configuration);
    // The last place holds 10000; a score equal to it or below gets -1, and the record stays byte
    // for byte the same, signed or not.
    for (int score : {10000, 9999, 0, -5})
    {
        EXPECT_EQ(configuration->highscoreRank(score), -1) << score;
        EXPECT_EQ(configuration->insertHighscore(L"Low", score, 1, 0, true), -1) << score;
    }
    EXPECT_EQ(bytesOf(*configuration), before);
}

TEST_F(HighscoreTest, AnEntryPushesTheLowerOnesDownAndTheLastOneOut)
{
    // Rank 0 shifts every entry down one place, so the old top's wave 10 moves to index 1 and the
    // old last entry (wave 1) drops out.
    EXPECT_EQ(configuration->insertHighscore(L"Top", 250000, 30, 0, false), 0);
    EXPECT_EQ(scores(),
              std::vector<int32_t>({250000, 100000, 90000, 80000, 70000, 60000, 50000, 40000, 30000, 20000}));
    EXPECT_EQ(configuration->highscores[1].wave, 10);
    EXPECT_EQ(configuration->highscores[9].wave, 2);

    // After that insert the last place holds 20000, and 25000 falls between it and 30000, so index
    // 9 is replaced.
    EXPECT_EQ(configuration->insertHighscore(L"Last", 25000, 3, 0, false), 9)
        << "the last place is overwritten";
    EXPECT_EQ(scores(),
              std::vector<int32_t>({250000, 100000, 90000, 80000, 70000, 60000, 50000, 40000, 30000, 25000}));
    EXPECT_EQ(GameConfiguration::readFixedText(configuration->highscores[9].name, 256), L"Last");
}

TEST_F(HighscoreTest, TheReservedWordStaysWithThePlaceAndIsCopiedDown)
{
    configuration->highscores[3].reserved = 77;
    // The new entry takes its score, wave and difficulty, but the reserved word of place 3 stays,
    // and a copy of it moves down with the old entry to place 4.
    EXPECT_EQ(configuration->insertHighscore(L"Mid", 75000, 7, 1, false), 3);
    EXPECT_EQ(configuration->highscores[3].reserved, 77);
    EXPECT_EQ(configuration->highscores[4].reserved, 77);
    EXPECT_EQ(configuration->highscores[3].difficulty, 1);
    EXPECT_EQ(configuration->highscores[3].wave, 7);
}

TEST_F(HighscoreTest, UnsignedEntriesAreMarkedAndSignedOnesCarryTheKeyedDigest)
{
    const int64_t before = DateTime::now().getSeconds();
    ASSERT_EQ(configuration->insertHighscore(L"Plain", 150000, 14, 0, false), 0);
    const MD5Digest& mark = configuration->highscores[0].digest;
    // An unsigned entry is marked with a first digest byte of 1 followed by fifteen zero bytes.
    EXPECT_EQ(mark.bytes[0], 1);
    for (int i = 1; i < 16; ++i)
        EXPECT_EQ(mark.bytes[i], 0) << i;
    EXPECT_GE(configuration->highscores[0].time.getSeconds(), before);

    ASSERT_EQ(configuration->insertHighscore(L"Signed", 160000, 15, 1, true), 0);
    HIGHSCOREENTRY entry = configuration->highscores[0];
    const MD5Digest stored = entry.digest;
    // The keyed digest is computed over the whole entry with its digest field cleared, so
    // verifying it means clearing that field the same way first.
    entry.digest.clear();
    MD5Digest expected;
    MD5Digest::computeKeyed(expected, statickeys::HIGHSCORE_DIGEST_KEY, &entry, sizeof(entry));
    EXPECT_EQ(stored, expected);
    EXPECT_NE(stored, MD5Digest());

    for (const HIGHSCOREENTRY& old : configuration->highscores)
    {
        // Entries at 100000 and below are the defaults that were pushed down; they were never
        // inserted, so their digest is all zero.
        if (old.score <= 100000)
        {
            EXPECT_EQ(old.digest, MD5Digest()) << "default entries are neither signed nor marked";
        }
    }
}

TEST(FixedText, NamesAreCutAtWholeCharactersToFitTheirField)
{
    struct Case
    {
        const char* what;
        std::wstring text;
        std::wstring stored;
    };
    // Text is stored as UTF-8 in at most 255 bytes plus a terminator, cut only between whole
    // characters. 85 three-byte characters take 255 bytes; a 64th four-byte one would make 256, so
    // 63 fit; 254 bytes plus a three-byte character would need 257, so that character is dropped.
    const Case cases[] = {
        {"300 one-byte characters", std::wstring(300, L'a'), std::wstring(255, L'a')},
        {"100 three-byte characters", std::wstring(100, L'\u20AC'), std::wstring(85, L'\u20AC')},
        {"exactly 255 bytes", L"a" + std::wstring(127, L'\u00E9'), L"a" + std::wstring(127, L'\u00E9')},
        {"a character across the end", std::wstring(254, L'a') + L"\u20AC", std::wstring(254, L'a')},
        {"four-byte characters", std::wstring(64, L'\U0001F680'), std::wstring(63, L'\U0001F680')},
        {"empty", L"", L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        char field[256];
        // The '#' fill shows whether storing writes anything past the terminator.
        std::memset(field, '#', sizeof(field));
        GameConfiguration::storeFixedText(field, sizeof(field), c.text);
        EXPECT_EQ(GameConfiguration::readFixedText(field, sizeof(field)), c.stored);
        const size_t length = std::strlen(field);
        EXPECT_LE(length, 255u);
        for (size_t i = length + 1; i < sizeof(field); ++i)
            ASSERT_EQ(field[i], '#') << "bytes after the terminator keep their content";
    }
}

TEST(FixedText, ShortFieldsAndDamagedBytes)
{
    char version[16];
    // A 16-byte field takes 15 characters plus the terminator.
    GameConfiguration::storeFixedText(version, sizeof(version), L"3.06-and-much-more");
    EXPECT_EQ(GameConfiguration::readFixedText(version, sizeof(version)), L"3.06-and-much-m");

    // Not UTF-8 and no terminator: read inside the field, bad bytes as U+FFFD.
    const char damaged[4] = {'o', 'k', '\xFF', '\xC3'};
    // 0xFF is never valid UTF-8, and 0xC3 starts a two-byte sequence that the field's end cuts
    // off; each becomes one U+FFFD.
    EXPECT_EQ(GameConfiguration::readFixedText(damaged, sizeof(damaged)), L"ok\uFFFD\uFFFD");
}

TEST_F(SettingsTest, UnbindingClearsKeysAndJoystickButtonsOnly)
{
    GameConfiguration configuration;
    configuration.setDefaults();
    const std::vector<uint8_t> defaults = bytesOf(configuration);
    struct Case
    {
        int code;
        std::vector<size_t> cleared;
    };
    const size_t keys = offsetof(GameConfiguration, keys);
    // Code 272 is the default joystickFire of player 1, and 327 the default joystickMenu of player
    // 2. Only keys, spareKey and joystick buttons count as bindings, so mouseFire, mouseMissile
    // and joystickIndex keep matching values.
    const Case cases[] = {
        {DIK_SPACE, {keys + 4 * (2 * GameConfiguration::KEY_FIRE)}},
        {272, {offsetof(GameConfiguration, joystickFire)}}, // mouseFire 0 untouched
        {327, {offsetof(GameConfiguration, joystickMenu) + 4}},
        {DIK_T, {offsetof(GameConfiguration, spareKey)}},
        {1, {}}, // joystickIndex[1] and mouseMissile hold 1 but are no bindings
        {0, {}},
        {999, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        // Every case starts from the same default bytes, and the whole record is compared, so
        // anything unbindKey clears beyond the listed offsets shows up.
        std::memcpy(static_cast<void*>(&configuration), defaults.data(), defaults.size());
        configuration.unbindKey(c.code);
        std::vector<uint8_t> expected = defaults;
        for (size_t offset : c.cleared)
            put<int32_t>(expected, offset, 0);
        EXPECT_EQ(bytesOf(configuration), expected);
    }

    std::memcpy(static_cast<void*>(&configuration), defaults.data(), defaults.size());
    // A second binding of the same code, added by hand, checks that every slot holding the code is
    // cleared, not just the first found.
    configuration.keys[GameConfiguration::KEY_UP][1] = DIK_SPACE;
    configuration.unbindKey(DIK_SPACE);
    EXPECT_EQ(configuration.keys[GameConfiguration::KEY_FIRE][0], 0);
    EXPECT_EQ(configuration.keys[GameConfiguration::KEY_UP][1], 0) << "every binding of the code";
}

TEST_F(SettingsTest, AFileOfRandomBytesLoadsInsideEveryRange)
{
    // A fixed seed makes the 20 random payloads the same on every run.
    std::mt19937 generator(11);
    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE(round);
        std::vector<uint8_t> bytes(3280);
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(generator());
        // Wrapping the bytes in a valid container makes the loader take them instead of setting
        // them aside as damage.
        writeContainer(SETTINGS_FILE, bytes.data(), bytes.size());
        GameConfiguration c;
        // If the file had been refused, the defaults would be loaded instead; byte 0 surviving
        // shows the random bytes were taken.
        ASSERT_EQ(bytesOf(c)[0], bytes[0]) << "the file was accepted";
        EXPECT_TRUE(c.detail >= 0 && c.detail <= 1);
        EXPECT_GE(c.frameRate, 1);
        EXPECT_TRUE(c.soundQuality >= 0 && c.soundQuality <= 2);
        EXPECT_TRUE(c.soundVolume >= 0 && c.soundVolume <= 24);
        EXPECT_TRUE(c.musicVolume >= 0 && c.musicVolume <= 24);
        EXPECT_TRUE(c.touchSensitivity >= 0 && c.touchSensitivity <= 4);
        EXPECT_TRUE(c.controlMethod >= 0 && c.controlMethod <= 1);
        EXPECT_TRUE(c.firingMethod >= 0 && c.firingMethod <= 3);
        EXPECT_TRUE(c.difficulty >= 0 && c.difficulty <= 1);
        // Together with the range cases above, this covers random values as well as the chosen
        // ones, including the separate rules for frameRate and codes.
        EXPECT_TRUE(c.countryIndex >= 0 && c.countryIndex < GameConfiguration::COUNTRY_COUNT);
        EXPECT_TRUE(c.joystickDeadZone >= 0 && c.joystickDeadZone <= 24);
        EXPECT_TRUE(c.mouseFire >= 0 && c.mouseFire <= 2);
        EXPECT_TRUE(c.mouseMissile >= 0 && c.mouseMissile <= 2);
        for (const auto& action : c.keys)
            for (int32_t code : action)
                EXPECT_TRUE(code >= 0 && code < INPUT_CODE_COUNT);
        EXPECT_TRUE(c.spareKey >= 0 && c.spareKey < INPUT_CODE_COUNT);
        for (int player = 0; player < 2; ++player)
        {
            EXPECT_TRUE(c.joystickIndex[player] >= 0 && c.joystickIndex[player] < MAX_JOYSTICKS);
            for (int32_t code : {c.joystickFire[player], c.joystickMissile[player], c.joystickMenu[player]})
                EXPECT_TRUE(code >= 0 && code < INPUT_CODE_COUNT);
        }
        const std::vector<uint8_t> loaded = bytesOf(c);
        // Every flag byte holds 0 or 1 after loading, whatever random byte the file held.
        for (size_t flag :
             {offsetof(GameConfiguration, bFullScreen), offsetof(GameConfiguration, bAllowLetterbox),
              offsetof(GameConfiguration, bBilinearFilter), offsetof(GameConfiguration, bUseVSync),
              offsetof(GameConfiguration, bShowFps), offsetof(GameConfiguration, bInGameMusic),
              offsetof(GameConfiguration, bMuteAudio), offsetof(GameConfiguration, bOriginalMusic),
              offsetof(GameConfiguration, bAllowCheats), offsetof(GameConfiguration, bSharedLives),
              offsetof(GameConfiguration, bNetworkConfigured),
              offsetof(GameConfiguration, bProfileNamePending)})
            EXPECT_LE(loaded[flag], 1) << flag;
        // Text fields are read within their width whatever they hold.
        EXPECT_LE(GameConfiguration::readFixedText(c.buildId, 32).size(), 32u);
        // Random bytes usually leave names without a terminator or with invalid UTF-8, and reading
        // must still stay within the 256-byte field.
        for (const HIGHSCOREENTRY& entry : c.highscores)
            EXPECT_LE(GameConfiguration::readFixedText(entry.name, 256).size(), 256u);
    }
}
