/*
 * Tests the fatal-error path. The first tests check the assertion and fatal texts, the OpenGL
 * error names and the class record. The death tests check that a fatal error prints "*** ERROR
 * ***" lines to standard output, logs each line of the message and then "Forced exit.", copies the
 * log to the crash file and exits with 255. Each death test runs in a child whose HOME is a temp
 * folder, so the parent can read the child's log, crash copy and redirected output after it ends.
 * A global logger and a SIGPIPE handler let one test raise a second fatal error while the first is
 * still running.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "ClassInfo.h"
#include "ErrorManager.h"
#include "IxoAssert.h"
#include "LogTexts.h"
#include "Logger.h"
#include "Platform.h"
#include "TempFolder.h"

namespace
{

// Death tests run the fatal path in a child process with a per-user folder of its own; the child
// sends its standard output to a file that the parent reads afterwards.
class FatalErrorTest : public testing::Test
{
protected:
    // This relies on home being declared before homeScope: members are built in declaration order,
    // so the temp folder exists when HOME is pointed at it.
    FatalErrorTest() : homeScope("HOME", home.path().c_str()) {}

    // This must match the folder the code under test derives from HOME, or every file read below
    // finds nothing.
    std::string userFolder() const { return home.path() + "/.QZdata/Tessaly/BrenqWelkodemo/3.06/"; }
    std::string logPath() const { return userFolder() + "BrenqWelkodemo.log"; }
    std::string crashPath() const { return userFolder() + "crash.BrenqWelkodemo.log"; }
    std::string outputPath() const { return home.file("stdout.txt"); }

    void redirectStandardOutput() const
    {
        // On failure the child aborts, ending by signal, so ExitedWithCode(255) fails instead of
        // passing on an unchecked run.
        if (!std::freopen(outputPath().c_str(), "w", stdout))
            std::abort();
    }

    TempFolder home;
    EnvironmentScope homeScope;
};

// This is a global because a signal handler only receives an int; it must be set before the first
// handleFatal so the handler reuses the same logger.
Logger* reentryLogger = nullptr;

void failAgainOnBrokenPipe(int)
{
    // This runs from inside the SIGPIPE handler, so it re-enters handleFatal while the first call
    // is still writing.
    ErrorManager::handleFatal(L"Second failure.", nullptr, reentryLogger);
}

} // namespace

TEST(ErrorManagerTexts, AssertionFormatWithFileNameWithoutFolders)
{
    // Only the last path component survives, "everything/project_ixo/src/FileManager.cpp" becomes
    // "FileManager.cpp", and "()" is appended to the function name.
    EXPECT_EQ(ErrorManager::formatAssertion(L"Assertion failed.", "wadVersion==WAD_VERSION", "useWad",
                                            "everything/project_ixo/src/FileManager.cpp", 121),
              L"Error: Assertion failed.\n Statement: wadVersion==WAD_VERSION\n Function: useWad()\n"
              L" File: FileManager.cpp\n Line: 121");
    // Backslash paths are cut too, "C:\\src\\Ixo.cpp" becomes "Ixo.cpp", and the fatal form has no
    // Statement line.
    EXPECT_EQ(ErrorManager::formatFatal(L"Excessive OpenGL errors.", "frame", "C:\\src\\Ixo.cpp", 718),
              L"Error: Excessive OpenGL errors.\n Function: frame()\n File: Ixo.cpp\n Line: 718");
    // The error text is data, not a format.
    EXPECT_EQ(ErrorManager::formatFatal(L"50% %s", "f", "a/b.cpp", 1),
              L"Error: 50% %s\n Function: f()\n File: b.cpp\n Line: 1");
}

TEST(ErrorManagerTexts, OpenGLErrorNames)
{
    // 0x500 through 0x505 have names; 0x506, just past that range, and the largest uint32 both
    // fall to "Unknown error.".
    const std::pair<uint32_t, const wchar_t*> cases[] = {
        {0, L"GL_NO_ERROR"},
        {0x500, L"GL_INVALID_ENUM"},
        {0x501, L"GL_INVALID_VALUE"},
        {0x502, L"GL_INVALID_OPERATION"},
        {0x503, L"GL_STACK_OVERFLOW"},
        {0x504, L"GL_STACK_UNDERFLOW"},
        {0x505, L"GL_OUT_OF_MEMORY"},
        {0x506, L"Unknown error."},
        {0xFFFFFFFF, L"Unknown error."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorManager::getGLErrorName(c.first), c.second);
}

TEST(ErrorManagerTexts, RegisteredAsARootClass)
{
    EXPECT_EQ(ErrorManager::staticClass()->name, L"ErrorManager");
    EXPECT_EQ(ErrorManager::staticClass()->parentClass, nullptr);
    ErrorManager manager; // without an engine its start line has nowhere to go
    EXPECT_EQ(manager.getClass(), ErrorManager::staticClass());
}

TEST_F(FatalErrorTest, WithoutALogItPrintsAndExitsWith255)
{
    // Here the text is a printf-style format: "%d" with 7 gives "object ID 7".
    EXPECT_EXIT(
        {
            redirectStandardOutput();
            ErrorManager::error(L"Could not find object ID %d", 7);
        },
        testing::ExitedWithCode(255), "");
    EXPECT_EQ(readFileBytes(outputPath()), "*** ERROR *** Could not find object ID 7\n");
    // With no logger there is no log, so no crash copy may appear.
    EXPECT_FALSE(doesFileExist(utf8ToWide(crashPath())));
}

TEST_F(FatalErrorTest, LogsTheMessageThenForcedExitAndLeavesTheCrashCopy)
{
    EXPECT_EXIT(
        {
            redirectStandardOutput();
            Logger* logger = new Logger();
            logger->log(L"%s(): %s", L"Test", L"Before.");
            ErrorManager::handleFatal(
                ErrorManager::formatFatal(L"Disk 100% full.", "save", "src/Save.cpp", 9), nullptr, logger);
        },
        testing::ExitedWithCode(255), "");

    const std::string log = readFileBytes(logPath());
    // Equality means the copy includes the final "Forced exit." line.
    EXPECT_EQ(readFileBytes(crashPath()), log) << "the crash copy is taken after the last line";
    const std::vector<std::string> texts = logTextsOf(log);
    // Header lines precede these, so only the last six texts are compared.
    ASSERT_GE(texts.size(), 6u);
    const std::vector<std::string> tail(texts.end() - 6, texts.end());
    // The message spans its four lines; "%" reaches the log as it is.
    EXPECT_EQ(tail, (std::vector<std::string>{"Test(): Before.", "error(): Error: Disk 100% full.",
                                              " Function: save()", " File: Save.cpp", " Line: 9",
                                              "error(): Forced exit."}));
    EXPECT_EQ(readFileBytes(outputPath()),
              "*** ERROR *** Error: Disk 100% full.\n Function: save()\n File: Save.cpp\n Line: 9\n");
}

TEST_F(FatalErrorTest, FailedAssertionReportsItsStatementFunctionFileAndLine)
{
    // The count is 129 + 4 = 133, the line of the ASSERT inside the lambda.
    const int line = __LINE__ + 4; // the ASSERT's line
    auto failing = []
    {
        const int two = 2;
        ASSERT(two + 2 == 5);
    };
    EXPECT_EXIT(
        {
            redirectStandardOutput();
            failing();
        },
        testing::ExitedWithCode(255), "");
    // Inside a lambda the function name reads "operator()", plus the appended "()".
    EXPECT_EQ(readFileBytes(outputPath()),
              "*** ERROR *** Error: Assertion failed.\n Statement: two + 2 == 5\n Function: operator()()\n"
              " File: ErrorManagerTest.cpp\n Line: " +
                  std::to_string(line) + "\n");
}

TEST_F(FatalErrorTest, AssertionWithItsOwnErrorTextAndFatalErrorMacro)
{
    EXPECT_EXIT(
        {
            redirectStandardOutput();
            ASSERTION_FAILED(std::wstring(L"No video device"), L"SDL_Init(SDL_INIT_VIDEO)==0");
        },
        testing::ExitedWithCode(255), "");
    // A find result of 0 means the output starts with this prefix; the function name after it is
    // left unchecked.
    EXPECT_EQ(readFileBytes(outputPath())
                  .find("*** ERROR *** Error: No video device\n Statement: "
                        "SDL_Init(SDL_INIT_VIDEO)==0\n Function: "),
              0u);

    EXPECT_EXIT(
        {
            redirectStandardOutput();
            FATAL_ERROR(L"File '%s' does not exist.", L"a.dat");
        },
        testing::ExitedWithCode(255), "");
    const std::string output = readFileBytes(outputPath());
    // FATAL_ERROR formats its arguments, so "'%s'" becomes "'a.dat'".
    EXPECT_EQ(output.find("*** ERROR *** Error: File 'a.dat' does not exist.\n Function: "), 0u) << output;
    EXPECT_NE(output.find(" File: ErrorManagerTest.cpp\n Line: "), std::string::npos) << output;
}

TEST_F(FatalErrorTest, AssertionThatHoldsDoesNothing)
{
    // This runs in the test process itself, not a child, so a failing assertion here would end the
    // whole run.
    ASSERT(1 + 1 == 2);
    SUCCEED();
}

TEST_F(FatalErrorTest, FatalErrorDuringTheFatalErrorDoesNotRecurse)
{
    // The first fatal error prints to a pipe nobody reads; the write raises SIGPIPE, whose
    // handler raises a second fatal error on the same thread, in the middle of the first.
    EXPECT_EXIT(
        {
            int ends[2];
            if (pipe(ends) != 0)
                std::abort();
            close(ends[0]);
            if (dup2(ends[1], STDOUT_FILENO) < 0)
                std::abort();
            std::signal(SIGPIPE, failAgainOnBrokenPipe);
            reentryLogger = new Logger();
            ErrorManager::handleFatal(L"First failure.", nullptr, reentryLogger);
        },
        testing::ExitedWithCode(255), "");

    const std::string log = readFileBytes(logPath());
    EXPECT_EQ(readFileBytes(crashPath()), log);
    const std::vector<std::string> texts = logTextsOf(log);
    ASSERT_GE(texts.size(), 3u);
    // The second entry logs its message and leaves at once: one "Forced exit.", no second pass.
    const std::vector<std::string> tail(texts.end() - 3, texts.end());
    // The order is the first message, the second message, then a single "Forced exit.".
    EXPECT_EQ(tail, (std::vector<std::string>{"error(): First failure.", "error(): Second failure.",
                                              "error(): Forced exit."}));
}
