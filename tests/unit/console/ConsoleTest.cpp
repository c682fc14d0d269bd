// The debug console without a window: printing and the view that follows it, the toggle and the
// typed input line, scrolling, and the commands. Input arrives as the frame loop publishes it
// (keyDown, keyDownPrevious, typedChar).

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "ByteBuffer.h"
#include "Console.h"
#include "InputCodes.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "Logger.h"
#include "MemoryIniFile.h"
#include "TempFolder.h"

namespace
{
class ConsoleTest : public ::testing::Test
{
protected:
    // HOME points at a temporary folder for the fixture's life; homeScope is declared after home,
    // so the folder exists by the time its path is read. The engine is built without parts and
    // then given only a configuration, an input object and a console, with the configuration set
    // before the input object is made.
    ConsoleTest() : homeScope("HOME", home.path().c_str()), engine(new Ixo(Ixo::WithoutParts()))
    {
        const std::string settings = "[IxoInput]\nbTrackJoystick=No\n";
        engine->userConfig =
            new MemoryIniFile(ByteBuffer(settings.data(), static_cast<int32_t>(settings.size())));
        engine->input = new IxoInput();
        engine->bReleaseMode = false;
        engine->console = new Console();
        console = engine->console;
        input = engine->input;
    }

    ~ConsoleTest() override { delete engine; }

    // One console tick with the keys held in this frame and in the previous one, and a typed
    // character.
    void frame(std::initializer_list<int> down, std::initializer_list<int> downBefore = {}, int typed = 0)
    {
        // Both arrays are cleared every frame, so a key counts as held only when it is listed; a
        // key down now but not in downBefore is a fresh press, which is what the toggle reacts to.
        std::fill(std::begin(input->keyDown), std::end(input->keyDown), 0);
        std::fill(std::begin(input->keyDownPrevious), std::end(input->keyDownPrevious), 0);
        for (int code : down)
            input->keyDown[code] = 1;
        for (int code : downBefore)
            input->keyDownPrevious[code] = 1;
        input->typedChar = typed;
        // Zero is passed for both times; the tests here depend only on the keys held and the typed
        // character.
        console->tickContents(0.0, 0.0);
    }

    // Left shift and grave go down in this frame only, with the '~' their press types; the console
    // drops that character when it toggles and keeps it when the toggle is locked.
    void toggle() { frame({DIK_LSHIFT, DIK_GRAVE}, {}, '~'); }

    void type(const std::wstring& text)
    {
        for (wchar_t c : text)
            frame({}, {}, c);
    }

    // Character 13 runs the line, and character 8, used in the tests, deletes its last character.
    void enter() { frame({}, {}, 13); }

    void printLines(int count)
    {
        for (int i = 0; i < count; ++i)
            console->printLine(std::to_wstring(i));
    }

    TempFolder home;
    EnvironmentScope homeScope;
    Ixo* engine;
    Console* console = nullptr;
    IxoInput* input = nullptr;
};

TEST_F(ConsoleTest, StartsClosedWithAnEmptyHistory)
{
    EXPECT_FALSE(console->bOpen);
    EXPECT_TRUE(console->history.empty());
    // With no history the view index is -1; the first printed line moves it to 0.
    EXPECT_EQ(console->viewLine, -1);
    EXPECT_EQ(console->visibleLines, 40);
    EXPECT_TRUE(console->inputLine.empty());
}

TEST_F(ConsoleTest, PrintingFollowsTheNewestLineUnlessTheUserScrolledUp)
{
    Console::print(L"value %d", 7);
    ASSERT_EQ(console->history.size(), 1u);
    EXPECT_EQ(console->history[0], L"value 7");
    EXPECT_EQ(console->viewLine, 0);
    printLines(4);
    EXPECT_EQ(console->viewLine, 4);

    // Five lines are held, so the newest is index 4; a view on any other line is left where it is
    // by later prints.
    console->viewLine = 2;
    printLines(3);
    EXPECT_EQ(console->viewLine, 2) << "the view stays where the user scrolled it";
    EXPECT_EQ(console->history.size(), 8u);
}

TEST_F(ConsoleTest, ShiftAndGraveToggleOnTheFrameGraveGoesDownAndTheTypedCharacterIsDropped)
{
    toggle();
    EXPECT_TRUE(console->bOpen);
    EXPECT_TRUE(console->inputLine.empty()) << "the character typed with the toggle";

    // Held in both frames, the keys are not a fresh press.
    frame({DIK_LSHIFT, DIK_GRAVE}, {DIK_LSHIFT, DIK_GRAVE}, 0);
    EXPECT_TRUE(console->bOpen) << "a held grave does not toggle again";
    frame({DIK_GRAVE});
    EXPECT_TRUE(console->bOpen) << "grave without left shift";
    frame({DIK_RSHIFT, DIK_GRAVE});
    EXPECT_TRUE(console->bOpen) << "the right shift is not the toggle";

    toggle();
    EXPECT_FALSE(console->bOpen);
    type(L"abc");
    EXPECT_TRUE(console->inputLine.empty()) << "a closed console takes no characters";
}

TEST_F(ConsoleTest, LockedDebugFeaturesKeepTheConsoleShut)
{
    engine->bReleaseMode = true;
    toggle();
    EXPECT_FALSE(console->bOpen);
}

TEST_F(ConsoleTest, TypingBackspaceAndEnterEditAndRunTheInputLine)
{
    toggle();
    frame({}, {}, 8);
    EXPECT_TRUE(console->inputLine.empty()) << "backspace on an empty line";
    // The backspace after typing removes the trailing 'x', leaving a line the debug command
    // accepts.
    type(L"debug 5x");
    frame({}, {}, 8);
    EXPECT_EQ(console->inputLine, L"debug 5");
    enter();
    EXPECT_TRUE(console->inputLine.empty());
    EXPECT_EQ(engine->debugLevel, 5);

    // The second Enter runs an empty line; the empty history also shows that the successful "debug
    // 5" printed nothing.
    enter();
    EXPECT_TRUE(console->history.empty()) << "the empty command prints nothing";
}

TEST_F(ConsoleTest, PageUpAndPageDownScrollOneLinePerFrameWithinTheHistory)
{
    printLines(3);
    toggle();
    // Three lines put the view on index 2; each frame with Page Up held moves it one line, so two
    // frames reach 0.
    frame({DIK_PRIOR});
    frame({DIK_PRIOR});
    EXPECT_EQ(console->viewLine, 0);
    frame({DIK_PRIOR});
    EXPECT_EQ(console->viewLine, 0) << "not above the oldest line";
    frame({DIK_NEXT});
    EXPECT_EQ(console->viewLine, 1);
    frame({DIK_NEXT});
    frame({DIK_NEXT});
    EXPECT_EQ(console->viewLine, 2) << "not below the newest line";
    // With both keys held the view moves up, from 2 to 1.
    frame({DIK_PRIOR, DIK_NEXT});
    EXPECT_EQ(console->viewLine, 1) << "Page Up wins when both are held";
}

TEST_F(ConsoleTest, ReleaseModeFromTheOpenConsoleLocksTheToggleButKeepsTakingCommands)
{
    toggle();
    type(L"rel 1");
    enter();
    EXPECT_TRUE(engine->bReleaseMode);
    toggle();
    EXPECT_TRUE(console->bOpen) << "the toggle is locked";
    EXPECT_EQ(console->inputLine, L"~") << "locked, the keys only type their character";
    // Backspace removes the '~' the locked toggle typed, so the next command is typed onto an
    // empty line.
    frame({}, {}, 8);
    type(L"rel 0");
    enter();
    EXPECT_FALSE(engine->bReleaseMode);
    toggle();
    EXPECT_FALSE(console->bOpen);
}

struct CommandCase
{
    const wchar_t* line;
    int32_t debugLevel; // expected afterwards (starts at 0)
    bool bUnknown;      // prints "Unknown command: <line>"
};

TEST_F(ConsoleTest, DebugCommandsAreRecognisedOnlyWithTheKeywordAtTheStart)
{
    // Taken together, the lowercase keyword must start the line and a number must follow it, with
    // any number of spaces or none; text after the number is ignored. Anything else is reported as
    // unknown and leaves debugLevel at 0.
    const CommandCase cases[] = {
        {L"debug 3", 3, false},   {L"debug3", 3, false},  {L"debug 3 and more", 3, false},
        {L"debug   7", 7, false}, {L" debug 3", 0, true}, {L"debug", 0, true},
        {L"debug x", 0, true},    {L"DEBUG 3", 0, true},  {L"hello", 0, true},
    };
    for (const CommandCase& c : cases)
    {
        // State is reset for each case, since each executeCommand call leaves its changes on the
        // engine and the console.
        engine->debugLevel = 0;
        console->history.clear();
        console->viewLine = -1;
        console->executeCommand(c.line);
        EXPECT_EQ(engine->debugLevel, c.debugLevel)
            << "line '" << std::string(c.line, c.line + wcslen(c.line)) << "'";
        if (c.bUnknown)
        {
            ASSERT_EQ(console->history.size(), 1u);
            EXPECT_EQ(console->history[0], std::wstring(L"Unknown command: ") + c.line);
        }
        else
            EXPECT_TRUE(console->history.empty());
    }
}

TEST_F(ConsoleTest, FpsTakesTheFramePeriodInSeconds)
{
    // The argument is stored unchanged as the period, so "fps 30" gives a 30-second period, not 30
    // frames a second.
    console->executeCommand(L"fps 30");
    EXPECT_DOUBLE_EQ(engine->frameTimer.period, 30.0);
    console->executeCommand(L"fps 0.02");
    EXPECT_DOUBLE_EQ(engine->frameTimer.period, 0.02);
    EXPECT_TRUE(console->history.empty());
}

TEST_F(ConsoleTest, ReleaseAndFontCacheCommandsSetTheirSwitches)
{
    // Any nonzero argument, such as 7, turns release mode on.
    console->executeCommand(L"rel 7");
    EXPECT_TRUE(engine->bReleaseMode);
    console->executeCommand(L"rel 0");
    EXPECT_FALSE(engine->bReleaseMode);
    // Without a video device the font-cache switch has nowhere to go, but it is still a command.
    console->executeCommand(L"fontcache 0");
    EXPECT_TRUE(console->history.empty());
}

TEST_F(ConsoleTest, CrashEndsThroughTheFatalErrorPathAndCrash2WithoutIt)
{
    // Forked in place, so that the child writes its crash copy into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The crash copy is looked for in this folder under the temporary HOME.
    const std::string folder = home.path() + "/.QZdata/Tessaly/BrenqWelkodemo/3.06/";
    engine->logger = new Logger();
    // crash exits with code 255 after writing a crash copy that names the message, the function
    // and a line.
    EXPECT_EXIT(console->executeCommand(L"crash"), ::testing::ExitedWithCode(255), "");
    const std::string crashLog = readFileBytes(folder + "crash.BrenqWelkodemo.log");
    EXPECT_NE(crashLog.find("Crash requested."), std::string::npos) << crashLog;
    EXPECT_NE(crashLog.find("Function: executeCommand()"), std::string::npos) << crashLog;
    EXPECT_NE(crashLog.find("Line: 139"), std::string::npos) << crashLog;

    // The first copy is removed so that the last check sees only what crash2 writes, which is
    // expected to be nothing.
    std::remove((folder + "crash.BrenqWelkodemo.log").c_str());
    EXPECT_EXIT(console->executeCommand(L"crash2"), ::testing::KilledBySignal(SIGABRT), "");
    EXPECT_TRUE(readFileBytes(folder + "crash.BrenqWelkodemo.log").empty()) << "no crash copy";
}
}
