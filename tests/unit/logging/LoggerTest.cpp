/*
 * Tests Logger: the header written on construction, the replacement of the last run's log,
 * verbatim percent signs and UTF-8 text, and the millisecond prefix relative to the previous line.
 * They also cover the crash copy, the silence afterwards, and a HOME under which no folder can be
 * made. The fixture points HOME at a temp folder and clears the command-line list around each
 * test. readLines requires a UTF-8 byte-order mark and LF-only endings. It splits each line into
 * an optional "+milliseconds" prefix and its text.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "ClassInfo.h"
#include "Logger.h"
#include "Platform.h"
#include "TempFolder.h"

namespace
{

// A per-user folder of its own for each test.
class LoggerTest : public testing::Test
{
protected:
    // The list is cleared on both ends so arguments added by one test never reach another test's
    // header.
    LoggerTest() : homeScope("HOME", home.path().c_str()) { clearCommandLine(); }
    ~LoggerTest() override { clearCommandLine(); }

    std::string userFolder() const { return home.path() + "/.QZdata/Tessaly/BrenqWelkodemo/3.06/"; }
    std::string logPath() const { return userFolder() + "BrenqWelkodemo.log"; }
    std::string crashPath() const { return userFolder() + "crash.BrenqWelkodemo.log"; }

    // The log's lines without the byte-order mark, each split into its prefix and its text.
    struct Line
    {
        std::string prefix; // "" for "\t%s", otherwise the digits of "+%lu\t"
        std::string text;
    };
    std::vector<Line> readLines(const std::string& path) const
    {
        std::string bytes = readFileBytes(path);
        EXPECT_EQ(bytes.compare(0, 3, "\xEF\xBB\xBF"), 0) << "byte-order mark";
        bytes.erase(0, 3);
        EXPECT_EQ(bytes.find('\r'), std::string::npos);
        std::vector<Line> lines;
        // The pattern is an optional "+" and digits, then a tab, then the text; a line without the
        // tab is reported as a failure.
        static const std::regex form("^(?:\\+([0-9]+))?\\t(.*)$");
        size_t start = 0;
        size_t end;
        // Only LF-terminated lines are taken; any remainder is caught by the check after the loop.
        while ((end = bytes.find('\n', start)) != std::string::npos)
        {
            const std::string raw = bytes.substr(start, end - start);
            std::smatch match;
            if (!std::regex_match(raw, match, form))
                ADD_FAILURE() << "line outside the log format: " << raw;
            else
                lines.push_back({match[1].str(), match[2].str()});
            start = end + 1;
        }
        // If the last line lacks its LF, start stops short of the size.
        EXPECT_EQ(start, bytes.size()) << "the last line ends with LF";
        return lines;
    }

    TempFolder home;
    EnvironmentScope homeScope;
};

} // namespace

TEST_F(LoggerTest, HeaderNamesTheBuildTheFolderTheArgumentsAndTheDate)
{
    addCommandLineArgument(L"first");
    addCommandLineArgument(L"zw\u00e9i");
    {
        Logger logger;
        EXPECT_EQ(logger.logFilePath, utf8ToWide(logPath()));
    }
    const std::vector<Line> lines = readLines(logPath());
    // There are six lines: application, directory, two arguments, log file and date. The count
    // holds only because exactly two arguments were added.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].prefix, "") << "the first line never carries a time";
    EXPECT_EQ(lines[0].text, wideToUtf8(L"Application: " + getBuildDescription()));
    EXPECT_EQ(lines[1].text, wideToUtf8(L"Current directory: " + getCurrentDirectory()));
    EXPECT_EQ(lines[2].text, "Command-line parameter: [first]");
    EXPECT_EQ(lines[3].text, "Command-line parameter: [zw\xC3\xA9i]");
    EXPECT_EQ(lines[4].text, "Log file: " + logPath());
    EXPECT_TRUE(std::regex_match(
        lines[5].text, std::regex("Log date: [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}\\.[0-9]{2}\\.[0-9]{2} UTC")))
        << lines[5].text;
}

TEST_F(LoggerTest, ReplacesTheLogOfTheLastRun)
{
    {
        Logger first;
        first.log(L"only in the first run");
    }
    {
        Logger second;
    }
    // The second logger replaced the file, so no line of the first run may remain.
    for (const Line& line : readLines(logPath()))
        EXPECT_EQ(line.text.find("first run"), std::string::npos);
}

TEST_F(LoggerTest, PercentSignsInAMessageArriveVerbatim)
{
    {
        Logger logger;
        // The message arrives as a "%s" argument, so its own "%d" and "%s" are not expanded.
        logger.log(L"%s(): %s", L"frame", L"100% of %d and %s");
        logger.log(L"%s(): %s", L"Text", L"caf\u00e9 \u20ac");
    }
    const std::vector<Line> lines = readLines(logPath());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].text, "frame(): 100% of %d and %s");
    EXPECT_EQ(lines.back().text, "Text(): caf\xC3\xA9 \xE2\x82\xAC");
}

TEST_F(LoggerTest, TimePrefixCountsWholeMillisecondsSinceThePreviousLine)
{
    {
        Logger logger;
        // A quarter of a second ago.
        logger.previousTime = getAbsoluteTime() - 0.25;
        logger.log(L"late");
        // A previous line "in the future" means no time has passed.
        logger.previousTime = getAbsoluteTime() + 1000.0;
        logger.log(L"same millisecond");
        // No previous line: never a prefix, however much time has passed.
        logger.previousTime = 0.0;
        logger.log(L"first again");
    }
    const std::vector<Line> lines = readLines(logPath());
    ASSERT_GE(lines.size(), 3u);
    const Line& late = lines[lines.size() - 3];
    EXPECT_EQ(late.text, "late");
    ASSERT_FALSE(late.prefix.empty());
    EXPECT_GE(std::stoul(late.prefix), 250ul);
    EXPECT_EQ(lines[lines.size() - 2].prefix, "");
    EXPECT_EQ(lines.back().prefix, "");
}

TEST_F(LoggerTest, OneMillisecondIsNeverRoundedAway)
{
    // Clock readings are whole milliseconds; 1 ms apart must read as "+1" even where the
    // seconds' binary fractions subtract to a hair under 0.001.
    {
        Logger logger;
        // A gap of 0.001 s must still print at least "+1".
        logger.previousTime = getAbsoluteTime() - 0.001;
        logger.log(L"tick");
    }
    const std::vector<Line> lines = readLines(logPath());
    ASSERT_FALSE(lines.back().prefix.empty());
    EXPECT_GE(std::stoul(lines.back().prefix), 1ul);
}

TEST_F(LoggerTest, CrashCopyIsTheWholeLogAndTheLoggerFallsSilent)
{
    // Equality below fails if any byte of this earlier copy survives, so the copy must truncate
    // the old file.
    writeFileBytes(crashPath(), "a crash copy of an earlier run, longer than this one's log will be "
                                "once it has been written, so truncation shows");
    Logger logger;
    for (int i = 0; i < 200; ++i)
        logger.log(L"%s(): %s %d", L"fill", L"line", i);
    logger.closeForCrash();
    EXPECT_EQ(logger.stream, nullptr);
    const std::string log = readFileBytes(logPath());
    // 200 lines push the log past 2048 bytes, so the copy is checked over a log of that size.
    EXPECT_GT(log.size(), 1024u * 2);
    EXPECT_EQ(readFileBytes(crashPath()), log);

    // With the stream null, a further log call and a second closeForCrash must leave the log
    // unchanged.
    logger.log(L"after the crash");
    logger.closeForCrash();
    EXPECT_EQ(readFileBytes(logPath()), log);
}

TEST_F(LoggerTest, UnwritableFolderLeavesTheLoggerSilent)
{
    // HOME is a plain file, so no folder below it can exist.
    const std::string file = home.file("not-a-folder");
    writeFileBytes(file, "");
    // This overrides HOME for this logger only; it is destroyed before homeScope, which then
    // restores the fixture's HOME.
    EnvironmentScope fileHome("HOME", file.c_str());
    Logger logger;
    EXPECT_EQ(logger.stream, nullptr);
    logger.log(L"nothing");
    logger.closeForCrash();
    // Nothing may be written into the plain file that stands where the folder would be.
    EXPECT_EQ(readFileBytes(file), "");
}

TEST(LoggerClass, RegisteredAsARootClass)
{
    ASSERT_NE(Logger::staticClass(), nullptr);
    EXPECT_EQ(Logger::staticClass()->name, L"Logger");
    EXPECT_EQ(Logger::staticClass()->parentClass, nullptr);
    // create() returns null, so this class record cannot make instances.
    EXPECT_EQ(Logger::staticClass()->create(), nullptr);
}

TEST(LoggerClass, LogFunctionWithoutAnEngineDoesNothing)
{
    // Without an engine the macro has nowhere to log; the test passes if it returns without
    // crashing.
    LOG_FUNCTION(L"nobody", L"listening %d", 1);
}
