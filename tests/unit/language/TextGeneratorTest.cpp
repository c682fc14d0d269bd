// The build's text generator (tools/textgen) reads files that translators edit by hand: every
// kind of damage must stop it with a message that names the file, the line and the fault,
// instead of producing tables that crash or show garbage.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// A file that cannot be opened yields an empty string, which SetUp's check on English relies on.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const std::string& path, const std::string& content)
{
    // Binary mode keeps each byte as written, including CR and BOM bytes, and trunc replaces any
    // earlier content.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// Replaces the whole line that starts with "<id> " (ids are unique at line starts).
std::string replaceLine(const std::string& text, int id, const std::string& line)
{
    // The leading newline matches only line starts, so the first line can never match. The
    // trailing space keeps id 44 from matching "441 ...".
    const std::string key = "\n" + std::to_string(id) + " ";
    const size_t start = text.find(key);
    if (start == std::string::npos)
        return text;
    // The result keeps the newline before the line (start + 1) and everything from the line's own
    // newline on.
    const size_t end = text.find('\n', start + 1);
    return text.substr(0, start + 1) + line + text.substr(end);
}

class TextGenerator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also skips the test body.
        const char* bin = std::getenv("VK_BIN_DIR");
        if (!bin)
            GTEST_SKIP() << "VK_BIN_DIR is set by CTest";
        // The source tree: VK_SOURCE_DIR when CTest sets it, else the tree of this file.
        std::string source = __FILE__;
        // Cuts the path back to the root of the tree.
        source = source.substr(0, source.rfind("/tests/unit/language/"));
        if (const char* fromCTest = std::getenv("VK_SOURCE_DIR"))
            source = fromCTest;
        tool = std::string(bin) + "/../tools/textgen";
        if (access(tool.c_str(), X_OK) != 0)
            GTEST_SKIP() << tool << " is not built";
        english = readAll(source + "/everything/project_language/data/en.txt");
        ASSERT_FALSE(english.empty());

        // mkdtemp replaces the X's in place and creates a new folder, so each test has its own
        // data and output folders.
        char pattern[] = "/tmp/vk-textgen-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        folder = pattern;
        data = folder + "/data";
        out = folder + "/out";
        mkdir(data.c_str(), 0755);
        mkdir(out.c_str(), 0755);
        // Only English is present at first, so tests add or remove the other files themselves.
        writeAll(data + "/en.txt", english);
    }

    void TearDown() override
    {
        // The folder stays empty when SetUp skipped before creating it, so nothing is removed.
        if (!folder.empty())
            std::system(("rm -rf '" + folder + "'").c_str());
    }

    // Runs the generator; returns its exit status and fills its combined output.
    int run(bool fallback, std::string& output)
    {
        // The paths are quoted for the shell, and 2>&1 routes error messages into the same pipe.
        const std::string command = "'" + tool + "' '" + data + "' '" + out + "'" +
                                    (fallback ? " --fill-missing-from-english" : "") + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return -1;
        char buffer[4096];
        size_t n;
        output.clear();
        while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            output.append(buffer, n);
        const int status = pclose(pipe);
        // A run killed by a signal reports -1, like a failed popen.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void writeAllLanguagesButFrench()
    {
        // Every language but English and French is given a copy of the English texts, so a case's
        // result depends on fr.txt alone.
        for (const char* iso : {"de", "it", "es", "ja", "ko", "pl"})
            writeAll(data + "/" + iso + ".txt", english);
    }

    std::string tool, english, folder, data, out;
};

TEST_F(TextGenerator, MissingLanguageFailsUnlessTheFallbackIsOn)
{
    std::string output;
    // With only en.txt present, the missing French file is reported.
    EXPECT_EQ(1, run(false, output));
    EXPECT_NE(std::string::npos, output.find("fr.txt: error: the French texts are missing")) << output;
    // The header's absence shows that a failed run writes no output.
    EXPECT_NE(0, access((out + "/TextId.h").c_str(), F_OK)); // nothing written on failure

    EXPECT_EQ(0, run(true, output)) << output;
    EXPECT_NE(std::string::npos, output.find("warning")) << output;
    EXPECT_EQ(0, access((out + "/TextId.h").c_str(), F_OK));
    // With the fallback on, the Polish table takes the English text of id 440.
    EXPECT_NE(std::string::npos, readAll(out + "/LanguageText_pl.cpp").find("t[440] = L\"Are you sure?\";"));
}

TEST_F(TextGenerator, MissingEnglishFailsEvenWithTheFallback)
{
    unlink((data + "/en.txt").c_str());
    std::string output;
    EXPECT_EQ(1, run(true, output));
    EXPECT_NE(std::string::npos, output.find("the English texts are missing")) << output;
}

TEST_F(TextGenerator, DamagedTranslationsAreRefusedWithFileAndLine)
{
    // Each case is a damaged French file. The fallback is on, so the other missing files only warn
    // and the damage alone must cause exit 1. A truncated file keeps ids 0 to 299, and the huge id
    // overflows any integer type.
    const struct
    {
        const char* name;
        std::string french;
        const char* message;
    } cases[] = {
        {"placeholder type", replaceLine(english, 465, "465 HELLO \"Bonjour %d !\""),
         "HELLO has the placeholders %d but English has %s"},
        {"placeholder missing",
         replaceLine(english, 593, "593 ERRORMINVERSIONCLIENT \"Version %s requise.\""),
         "ERRORMINVERSIONCLIENT has the placeholders %s but English has %s %.2lf"},
        {"stray percent", replaceLine(english, 441, "441 YES \"100%\""),
         "YES has the placeholders %? but English has none"},
        {"foreign identifier", replaceLine(english, 440, "440 CONFIRMER \"S\xC3\xBBr ?\""),
         "id 440 is CONFIRM in English, not CONFIRMER"},
        {"skipped id", replaceLine(english, 500, "# removed"), "text id 501 where id 500 was expected"},
        {"unknown escape", replaceLine(english, 441, "441 YES \"Oui\\q\""), "unknown escape"},
        {"short hex escape", replaceLine(english, 441, "441 YES \"Oui\\x4\""), "two hexadecimal digits"},
        {"zero escape", replaceLine(english, 441, "441 YES \"Oui\\x00\""), "\\x00 cannot be part of a text"},
        {"raw tab", replaceLine(english, 441, "441 YES \"O\tui\""), "raw control character"},
        {"bad UTF-8", replaceLine(english, 441, "441 YES \"Ou\xC3\""), "invalid UTF-8"},
        {"overlong UTF-8", replaceLine(english, 441, "441 YES \"\xC0\xAF\""), "invalid UTF-8"},
        {"surrogate", replaceLine(english, 441, "441 YES \"\xED\xA0\x80\""), "invalid UTF-8"},
        {"no closing quote", replaceLine(english, 441, "441 YES \"Oui"), "no closing double quote"},
        {"text after quote", replaceLine(english, 441, "441 YES \"Oui\" x"), "no closing double quote"},
        {"no text", replaceLine(english, 441, "441 YES"), "expected a blank after the identifier"},
        {"no identifier", replaceLine(english, 441, "441 \"Oui\""), "expected an identifier"},
        {"truncated file", english.substr(0, english.find("\n300 ")), "holds 300 texts"},
        {"huge id", replaceLine(english, 441, "44100000000000000000 YES \"Oui\""), "text id out of range"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        writeAll(data + "/fr.txt", c.french);
        std::string output;
        EXPECT_EQ(1, run(true, output));
        EXPECT_NE(std::string::npos, output.find("fr.txt:")) << output;
        EXPECT_NE(std::string::npos, output.find(c.message)) << output;
    }
}

TEST_F(TextGenerator, AcceptsCommentsCrlfAndByteOrderMark)
{
    // A byte order mark, a comment line and a blank line come first, and every line then ends in
    // CR LF.
    std::string french = "\xEF\xBB\xBF# commentaire\r\n\r\n";
    for (char c : english)
    {
        if (c == '\n')
            french += "\r\n";
        else
            french += c;
    }
    // The line has leading blanks, a tab and extra spaces as separators, an escaped quote, a
    // backslash, \x09, and trailing blanks ending in CR. The tab must come out as the octal escape
    // \011.
    french = replaceLine(french, 465, "  465\tHELLO   \"Bonjour, %s ! \\\"\\\\\\x09\"  \r");
    writeAll(data + "/fr.txt", french);
    // All eight files are present, so the generator must succeed with no warning at all.
    writeAllLanguagesButFrench();
    std::string output;
    ASSERT_EQ(0, run(false, output)) << output;
    EXPECT_EQ(std::string::npos, output.find("warning")) << output;
    EXPECT_NE(std::string::npos,
              readAll(out + "/LanguageText_fr.cpp").find("t[465] = L\"Bonjour, %s ! \\\"\\\\\\011\";"));
}

TEST_F(TextGenerator, WritesWideLiteralsThatCannotSwallowTheNextCharacter)
{
    // \x0A is followed by the hex digits A and b. The expected output uses the octal escape \012,
    // which takes at most three digits, and \U escapes of fixed length for the 2-, 3- and 4-byte
    // UTF-8 characters, so no escape can absorb the character after it.
    writeAll(data + "/fr.txt",
             replaceLine(english, 441, "441 YES \"\\x0AAb\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80\""));
    writeAllLanguagesButFrench();
    std::string output;
    ASSERT_EQ(0, run(false, output)) << output;
    EXPECT_NE(std::string::npos, readAll(out + "/LanguageText_fr.cpp")
                                     .find("t[441] = L\"\\012Ab\\U000000E9\\U000065E5\\U0001F600\";"));
}

} // namespace
