// The application object: the two user files across a restart, the settings it hands to the
// engine, the release of leftover screens before the resources they use, number formatting in
// the current language, and the geometry helpers.

#include "AppFixture.h"

#include <cmath>
#include <sys/stat.h>

#include "EngineLanguageHost.h"
#include "Language.h"
#include "Platform.h"
#include "WideString.h"

namespace
{

using Application = AppFixture;

// stat succeeds for any existing entry, whether a file or a folder.
bool fileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// The user data folder lies under the fixture's private HOME, so both files start absent. Deleting
// the object writes them. The next object reads back the frame rate and profile but starts with
// highlightedHighscoreRow −1, no stack, no resource node, no medium font and an empty exitAddress.
TEST_F(Application, UserFilesAreWrittenAtDestructionAndReadByTheNextObject)
{
    std::string folder = wideToUtf8(getUserDataFolder());
    EXPECT_FALSE(fileExists(folder + "BrenqWelkodemo.hst"));
    EXPECT_FALSE(fileExists(folder + "BrenqWelkodemo.pro"));
    global->configuration.frameRate = 42;
    global->profiles.addProfile(L"Ann");
    global->highlightedHighscoreRow = 3;

    delete global;
    EXPECT_TRUE(fileExists(folder + "BrenqWelkodemo.hst"));
    EXPECT_TRUE(fileExists(folder + "BrenqWelkodemo.pro"));

    global = new TestGlobal();
    // The fixture's destructor deletes global, so the replacement must be registered as the
    // current one.
    setGlobal(global);
    EXPECT_EQ(42, global->configuration.frameRate);
    EXPECT_EQ(L"Ann", global->profiles.getName(global->profiles.current));
    EXPECT_EQ(-1, global->highlightedHighscoreRow);
    EXPECT_EQ(nullptr, global->contextManager);
    EXPECT_EQ(nullptr, global->resourceNode);
    EXPECT_EQ(nullptr, global->fontMedium);
    EXPECT_TRUE(global->exitAddress.empty());
}

// A named resource that says when it is gone, and a screen that checks it on its way out.
bool bResourceGone = false;

// Its destructor sets bResourceGone, marking the moment the resource node's children are
// destroyed.
class ProbeResource : public IxoBase
{
public:
    ~ProbeResource() override { bResourceGone = true; }
};

// With bDeleteWhenClosed set, the stack deletes this screen. At that moment it logs whether the
// probe resource was already gone.
class ScreenUsingResource : public Context
{
public:
    ScreenUsingResource(const char* screenName, std::vector<std::string>& journalLines)
        : name(screenName), journal(journalLines)
    {
        bDeleteWhenClosed = true;
    }
    ~ScreenUsingResource() override
    {
        journal.push_back(std::string(name) + (bResourceGone ? " after" : " before"));
    }
    const char* name;
    std::vector<std::string>& journal;
};

// Deleting the application deletes the screens left on the stack top first, and both go while the
// resource still exists.
TEST_F(Application, ScreensLeftOnTheStackGoTopFirstBeforeTheResources)
{
    bResourceGone = false;
    global->resourceNode->appendChild(new ProbeResource());
    stack->push(new ScreenUsingResource("bottom", journal));
    stack->push(new ScreenUsingResource("top", journal));
    frame();
    delete global;
    global = nullptr;
    setGlobal(nullptr);
    EXPECT_EQ((std::vector<std::string>{"top before", "bottom before"}), journal);
    EXPECT_TRUE(bResourceGone);
    // The fixture's teardown deletes global again, so it needs a live object here.
    global = new TestGlobal(); // for the fixture's own teardown
    setGlobal(global);
}

// The frame period is 1 / frameRate. The dead zone is joystickDeadZone / 24 × 0.5, so 5 gives
// about 0.104, 24 gives 0.5 and 0 gives 0.
TEST_F(Application, ApplySettingsSetsPacingAndDeadZone)
{
    struct Case
    {
        int frameRate;
        int deadZone;
        double period;
        double zone;
    };
    const Case cases[] = {{30, 5, 1.0 / 30, 5 / 24.0 * 0.5}, {60, 24, 1.0 / 60, 0.5}, {1, 0, 1.0, 0.0}};
    for (const Case& test : cases)
    {
        global->configuration.frameRate = test.frameRate;
        global->configuration.joystickDeadZone = test.deadZone;
        global->applySettings(-1, -1);
        EXPECT_DOUBLE_EQ(test.period, engine->frameTimer.period);
        EXPECT_DOUBLE_EQ(test.zone, input->joystickDeadZone);
    }
}

// Installs a Language set to the given index on the engine for the scope and deletes it
// afterwards, leaving the engine with no language.
class LanguageScope
{
public:
    LanguageScope(Ixo* engine, int language) : ixo(engine)
    {
        ixo->language = new Language(EngineLanguageHost::engine());
        ixo->language->setLanguage(language);
    }
    ~LanguageScope()
    {
        delete ixo->language;
        ixo->language = nullptr;
    }
    Ixo* ixo;
};

// Digits are grouped in threes with the language's separator: a comma for 0, a space for 2 and 7,
// a period for 3. A negative sign stays in front, and the largest int is formatted in full.
TEST_F(Application, FormatThousandsUsesTheLanguageSeparator)
{
    struct Case
    {
        int language;
        int value;
        const wchar_t* text;
    };
    // clang-format off
    const Case cases[] = {
        { 0, 0, L"0" }, { 0, 100, L"100" }, { 0, 999, L"999" }, { 0, 1000, L"1,000" },
        { 0, 100000, L"100,000" }, { 0, 1000000, L"1,000,000" }, { 0, 2147483647, L"2,147,483,647" },
        { 0, -1234, L"-1,234" }, { 0, -123, L"-123" },
        { 2, 10000, L"10 000" }, { 3, 1234567, L"1.234.567" }, { 7, 999999, L"999 999" },
    };
    // clang-format on
    for (const Case& test : cases)
    {
        LanguageScope scope(engine, test.language);
        EXPECT_EQ(std::wstring(test.text), Global::formatThousands(test.value)) << test.value;
    }
}

// 123 tenths prints as 12.3%. Fractions of a second are dropped (0.9 gives 00:00, 125.7 gives
// 02:05), and minutes go past 59 (3661 s gives 61:01).
TEST_F(Application, OtherFormatsInTheLanguage)
{
    LanguageScope scope(engine, 0);
    EXPECT_EQ(L"12.3%", Global::formatPercentTenths(123));
    EXPECT_EQ(L"0.5%", Global::formatPercentTenths(5));
    EXPECT_EQ(L"00:00", Global::formatMinutesSeconds(0.9));
    EXPECT_EQ(L"02:05", Global::formatMinutesSeconds(125.7));
    EXPECT_EQ(L"61:01", Global::formatMinutesSeconds(3661.0));
}

// Longitude 0, latitude 0 points along −z. globeAngles recovers each pair within 1e-5, including
// negative longitudes.
TEST(GlobalGeometry, GlobeVectorAndItsInverse)
{
    Vector3 v = Global::globeVector(0.0f, 0.0f);
    EXPECT_NEAR(0.0f, v.x, 1e-6);
    EXPECT_NEAR(0.0f, v.y, 1e-6);
    EXPECT_NEAR(-1.0f, v.z, 1e-6);
    const float points[][2] = {{0.3f, 0.2f}, {-2.5f, -1.0f}, {3.0f, 1.2f}, {-0.1f, 0.0f}};
    for (const auto& p : points)
    {
        float longitude = 0.0f;
        float latitude = 0.0f;
        Global::globeAngles(Global::globeVector(p[0], p[1]), longitude, latitude);
        EXPECT_NEAR(p[0], longitude, 1e-5);
        EXPECT_NEAR(p[1], latitude, 1e-5);
    }
}

// The result is the signed shortest turn, wrapping across 2π: 0.1 to 2π − 0.1 gives −0.2, and a
// difference of 4π gives 0.
TEST(GlobalGeometry, AngleDifferenceTakesTheShortWay)
{
    const float pi = 3.14159265f;
    struct Case
    {
        float from;
        float to;
        float expected;
    };
    // clang-format off
    const Case cases[] = {
        { 0.0f, 1.0f, 1.0f }, { 1.0f, 0.0f, -1.0f }, { 0.1f, 2 * pi - 0.1f, -0.2f },
        { 2 * pi - 0.1f, 0.1f, 0.2f }, { -0.5f, 0.5f, 1.0f }, { 1.0f, 1.0f + 4 * pi, 0.0f },
    };
    // clang-format on
    for (const Case& test : cases)
        EXPECT_NEAR(test.expected, Global::angleDifference(test.from, test.to), 1e-4)
            << test.from << " " << test.to;
}

// −1 counts 32 set bits, so the argument's full 32-bit pattern is counted.
TEST(GlobalGeometry, CountBits)
{
    EXPECT_EQ(0, Global::countBits(0));
    EXPECT_EQ(1, Global::countBits(8));
    EXPECT_EQ(8, Global::countBits(0xFF));
    EXPECT_EQ(32, Global::countBits(-1));
}

}
