// Every number the engine reads from the user configuration is kept to the range its reader works
// with: a value outside it (or no number at all) is replaced by the default, or for the readers
// whose limits work as well (the audio's) a number by the nearest limit, in the file too; a value
// inside it is taken as it stands.

#include <gtest/gtest.h>

#include <string>

#include "ByteBuffer.h"
#include "FontCache.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "IxoInput.h"
#include "MemoryIniFile.h"
#include "WideString.h"

namespace
{

// Selects which part's own reading code a case runs through.
enum Reader
{
    ENGINE,
    INPUT,
    FONT_CACHE,
    GRAPHICS
};

// stored is the raw text placed in the configuration. value is what the part's member holds
// afterwards. saved is the text the file holds afterwards, or null when the stored text must be
// left as it is.
struct Case
{
    Reader reader;
    const wchar_t* section;
    const wchar_t* key;
    const char* stored;
    double value;         // the member's value after reading
    const wchar_t* saved; // the file's text afterwards; null: as stored
};

// Starts the part that reads the key on a configuration holding only the stored text, and returns
// the member the key sets.
double readThrough(Ixo* engine, const Case& c)
{
    // Each branch starts the part whose code reads the key from engine->userConfig, then returns
    // the member that key sets. For input, constructing IxoInput does the reading, and the key
    // chooses which of its three members comes back.
    switch (c.reader)
    {
    case ENGINE:
        engine->readEngineSettings();
        return engine->maxFrameDuration;
    case INPUT:
    {
        engine->input = new IxoInput();
        const std::wstring key = c.key;
        return key == L"joystickDeadZone" ? engine->input->joystickDeadZone
               : key == L"repeatRate"     ? engine->input->repeatRate
                                          : engine->input->repeatDelay;
    }
    case FONT_CACHE:
    {
        FontCache cache(L"ranges", 21, false);
        return cache.cacheTTLframes;
    }
    case GRAPHICS:
    {
        // Without a display, the settings are read only through the explicit readSettings call
        // that follows.
        IxoGraphics graphics{IxoGraphics::WithoutDisplay()};
        graphics.readSettings();
        return std::wstring(c.key) == L"videoModeWidth" ? graphics.videoModeWidth : graphics.videoModeHeight;
    }
    }
    // Reached only for a value outside the four readers.
    return 0.0;
}

} // namespace

// In these cases a number out of range, nan, an infinity or a word is replaced by the default, and
// the default is written back in its own text form. For example, maxFrameDuration "1e9" becomes
// 0.05 saved as "0.05000000", and cacheTTLframes "2147483647" becomes 2. Values in range keep
// their text: "0.1" stays "0.1". videoModeWidth takes -1 as a value of its own but turns down 0,
// 1, -7 and 100000.
TEST(SettingRanges, ValuesThatStopThePartWorkingAreResetAndWrittenBack)
{
    // clang-format off
    const Case cases[] = {
        // A step cap of 0 or less froze every screen's clock: black for good.
        {ENGINE,     L"Ixo",         L"maxFrameDuration", "0",           0.05,  L"0.05000000"},
        {ENGINE,     L"Ixo",         L"maxFrameDuration", "-0.05",       0.05,  L"0.05000000"},
        {ENGINE,     L"Ixo",         L"maxFrameDuration", "nan",         0.05,  L"0.05000000"},
        {ENGINE,     L"Ixo",         L"maxFrameDuration", "inf",         0.05,  L"0.05000000"},
        {ENGINE,     L"Ixo",         L"maxFrameDuration", "1e9",         0.05,  L"0.05000000"},
        {ENGINE,     L"Ixo",         L"maxFrameDuration", "slow",        0.05,  L"0.05000000"},
        {ENGINE,     L"Ixo",         L"maxFrameDuration", "0.1",         0.1,   nullptr},
        {ENGINE,     L"Ixo",         L"maxFrameDuration", "1",           1.0,   nullptr},
        {INPUT,      L"IxoInput",    L"joystickDeadZone", "1",           0.2,   L"0.20000000"},
        {INPUT,      L"IxoInput",    L"joystickDeadZone", "-0.5",        0.2,   L"0.20000000"},
        {INPUT,      L"IxoInput",    L"joystickDeadZone", "nan",         0.2,   L"0.20000000"},
        {INPUT,      L"IxoInput",    L"joystickDeadZone", "0",           0.0,   nullptr},
        {INPUT,      L"IxoInput",    L"joystickDeadZone", "0.5",         0.5,   nullptr},
        {INPUT,      L"IxoInput",    L"repeatRate",       "0",           0.1,   L"0.10000000"},
        {INPUT,      L"IxoInput",    L"repeatRate",       "-1",          0.1,   L"0.10000000"},
        {INPUT,      L"IxoInput",    L"repeatRate",       "1e300",       0.1,   L"0.10000000"},
        {INPUT,      L"IxoInput",    L"repeatRate",       "0.05",        0.05,  nullptr},
        {INPUT,      L"IxoInput",    L"repeatDelay",      "-0.1",        0.25,  L"0.25000000"},
        {INPUT,      L"IxoInput",    L"repeatDelay",      "inf",         0.25,  L"0.25000000"},
        {INPUT,      L"IxoInput",    L"repeatDelay",      "0",           0.0,   nullptr},
        {FONT_CACHE, L"FontCache",   L"cacheTTLframes",   "0",           2,     L"2"},
        {FONT_CACHE, L"FontCache",   L"cacheTTLframes",   "-5",          2,     L"2"},
        {FONT_CACHE, L"FontCache",   L"cacheTTLframes",   "2147483647",  2,     L"2"},
        {FONT_CACHE, L"FontCache",   L"cacheTTLframes",   "99999999999", 2,     L"2"},
        {FONT_CACHE, L"FontCache",   L"cacheTTLframes",   "5",           5,     nullptr},
        {GRAPHICS,   L"IxoGraphics", L"videoModeWidth",   "0",           -1,    L"-1"},
        {GRAPHICS,   L"IxoGraphics", L"videoModeWidth",   "1",           -1,    L"-1"},
        {GRAPHICS,   L"IxoGraphics", L"videoModeWidth",   "-7",          -1,    L"-1"},
        {GRAPHICS,   L"IxoGraphics", L"videoModeWidth",   "100000",      -1,    L"-1"},
        {GRAPHICS,   L"IxoGraphics", L"videoModeWidth",   "-1",          -1,    nullptr},
        {GRAPHICS,   L"IxoGraphics", L"videoModeWidth",   "1024",        1024,  nullptr},
        {GRAPHICS,   L"IxoGraphics", L"videoModeHeight",  "0",           -1,    L"-1"},
        {GRAPHICS,   L"IxoGraphics", L"videoModeHeight",  "768",         768,   nullptr},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        // Labels every failure in the loop with the key and stored text of the case that failed.
        SCOPED_TRACE(wideToUtf8(c.key) + "=" + c.stored);
        // Every configuration also holds bTrackJoystick=No under [IxoInput]. For input cases, the
        // key under test comes in a second [IxoInput] block.
        const std::string text = "[IxoInput]\nbTrackJoystick=No\n[" + wideToUtf8(c.section) + "]\n" +
                                 wideToUtf8(c.key) + "=" + c.stored + "\n";
        // A new engine for each case, so no member or configuration carries over from the previous
        // case. The configuration is made from bytes and has no file name.
        Ixo engine{Ixo::WithoutParts()};
        engine.userConfig = new MemoryIniFile(ByteBuffer(text.data(), static_cast<int32_t>(text.size())));
        EXPECT_DOUBLE_EQ(readThrough(&engine, c), c.value);
        // The check covers the file as well as the member. A replaced value must also appear in
        // the configuration's text, while a value taken as it stands must keep its exact original
        // text.
        EXPECT_EQ(engine.userConfig->getString(c.section, c.key), c.saved ? c.saved : utf8ToWide(c.stored));
    }
}

// readIntInRange takes the default, then the minimum and maximum. 7 lies within 3..10 and is kept.
// 2, 11 and "abc" all become 5, and so does the missing key. A default of -1 is returned even
// though it lies outside the range. For doubles, nan and 0.01 give 0.25.
TEST(SettingRanges, TheRangeReadersHealOnlyWhatLiesOutside)
{
    const std::string text = "[s]\nin=7\nlow=2\nhigh=11\nword=abc\nmarker=-1\nd=0.5\ndn=nan\ndlow=0.01\n";
    MemoryIniFile ini(ByteBuffer(text.data(), static_cast<int32_t>(text.size())));
    EXPECT_EQ(ini.readIntInRange(L"s", L"in", 5, 3, 10), 7);
    EXPECT_EQ(ini.readIntInRange(L"s", L"low", 5, 3, 10), 5);
    EXPECT_EQ(ini.readIntInRange(L"s", L"high", 5, 3, 10), 5);
    EXPECT_EQ(ini.readIntInRange(L"s", L"word", 5, 3, 10), 5);
    EXPECT_EQ(ini.readIntInRange(L"s", L"marker", -1, 3, 10), -1) << "the default passes";
    EXPECT_EQ(ini.readIntInRange(L"s", L"missing", 5, 3, 10), 5);
    EXPECT_EQ(ini.readDoubleInRange(L"s", L"d", 0.25, 0.1, 1.0), 0.5);
    EXPECT_EQ(ini.readDoubleInRange(L"s", L"dn", 0.25, 0.1, 1.0), 0.25);
    EXPECT_EQ(ini.readDoubleInRange(L"s", L"dlow", 0.25, 0.1, 1.0), 0.25);
    // What each key's text is afterwards. A kept value keeps its own form ("0.5"), while a
    // replaced double is written with eight decimals ("0.25000000").
    const struct
    {
        const wchar_t* key;
        const wchar_t* text;
    } saved[] = {{L"in", L"7"},   {L"low", L"5"},         {L"high", L"5"},
                 {L"word", L"5"}, {L"marker", L"-1"},     {L"missing", L"5"},
                 {L"d", L"0.5"},  {L"dn", L"0.25000000"}, {L"dlow", L"0.25000000"}};
    for (const auto& s : saved)
        EXPECT_EQ(ini.getString(L"s", s.key), s.text) << wideToUtf8(s.key);
}

// With OUT_OF_RANGE_NEAREST, a finite number outside 8000..192000 is set to the nearest limit and
// written back. This includes "99999999999", which becomes 192000. Words, the empty string, nan
// and the infinities still get the default 22050. ".5e5" lies inside the range but is rewritten in
// its plain form "50000".
TEST(SettingRanges, ANearestLimitReaderPullsNumbersInAndKeepsTheDefaultForTheRest)
{
    // Read as the audio rate and buffer length are: the limits work as well as any value inside.
    const struct
    {
        const char* stored;
        int32_t value;
        const wchar_t* saved; // null: as stored
    } ints[] = {
        {"44100", 44100, nullptr},
        {"8000", 8000, nullptr},
        {"192000", 192000, nullptr},
        {"250000", 192000, L"192000"},
        {"7999", 8000, L"8000"},
        {"-5", 8000, L"8000"},
        {"0", 8000, L"8000"},
        {"99999999999", 192000, L"192000"},
        {"-99999999999", 8000, L"8000"},
        {".5e5", 50000, L"50000"},
        {"fast", 22050, L"22050"},
        {"", 22050, L"22050"},
        {"nan", 22050, L"22050"},
        {"inf", 22050, L"22050"},
        {"-inf", 22050, L"22050"},
    };
    // A new configuration for each case, holding only the one key.
    for (const auto& c : ints)
    {
        const std::string text = std::string("[s]\nk=") + c.stored + "\n";
        MemoryIniFile ini(ByteBuffer(text.data(), static_cast<int32_t>(text.size())));
        EXPECT_EQ(ini.readIntInRange(L"s", L"k", 22050, 8000, 192000, MemoryIniFile::OUT_OF_RANGE_NEAREST),
                  c.value)
            << c.stored;
        EXPECT_EQ(ini.getString(L"s", L"k"), c.saved ? c.saved : utf8ToWide(c.stored)) << c.stored;
    }

    // The same rule for doubles with limits 0.001 and 10. Replacements are written with eight
    // decimals, while "10", which lies on the limit, keeps its text.
    const struct
    {
        const char* stored;
        double value;
        const wchar_t* saved;
    } doubles[] = {
        {"0.05", 0.05, nullptr},          {"10", 10.0, nullptr},
        {"0.0005", 0.001, L"0.00100000"}, {"0", 0.001, L"0.00100000"},
        {"-1", 0.001, L"0.00100000"},     {"100", 10.0, L"10.00000000"},
        {"1e300", 10.0, L"10.00000000"},  {"-1e300", 0.001, L"0.00100000"},
        {"long", 0.1, L"0.10000000"},     {"nan", 0.1, L"0.10000000"},
        {"inf", 0.1, L"0.10000000"},      {"-inf", 0.1, L"0.10000000"},
    };
    for (const auto& c : doubles)
    {
        const std::string text = std::string("[s]\nk=") + c.stored + "\n";
        MemoryIniFile ini(ByteBuffer(text.data(), static_cast<int32_t>(text.size())));
        EXPECT_DOUBLE_EQ(
            ini.readDoubleInRange(L"s", L"k", 0.1, 0.001, 10.0, MemoryIniFile::OUT_OF_RANGE_NEAREST), c.value)
            << c.stored;
        EXPECT_EQ(ini.getString(L"s", L"k"), c.saved ? c.saved : utf8ToWide(c.stored)) << c.stored;
    }
}
