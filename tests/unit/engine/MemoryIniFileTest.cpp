// The ini text form: reading rules, typed values and writing.

#include <gtest/gtest.h>

#include <string>

#include "MemoryIniFile.h"
#include "Platform.h"
#include "TempFolder.h"

namespace
{
// Builds the file straight from bytes with no file behind it, so fileName stays empty, which
// FileMadeFromBytesSavesNowhere relies on.
MemoryIniFile parse(const std::string& text)
{
    return MemoryIniFile(ByteBuffer(text.data(), static_cast<int32_t>(text.size())));
}

// Binary mode returns the bytes exactly as written, so the save test can look for the byte-order
// mark and for any '\r'.
std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
}

// The cases show that trimming applies to the whole line but not to the parts on each side of the
// first '='. A line read as a section header gets its name by dropping its first and last
// characters, whatever they are: ";comment" becomes "commen" and "x" becomes "". Keys that come
// before any header belong to the section "". For a repeated key, the first value is kept.
TEST(MemoryIniFileTest, LinesBecomeSectionsKeysAndValues)
{
    struct Case
    {
        const char* text;
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* value;
    };
    const Case cases[] = {
        {"[s]\na=b\n", L"s", L"a", L"b"},
        {"[s]\na = b\n", L"s", L"a ", L" b"},    // key and value keep their blanks
        {"[s]\n  \ta=b \t\n", L"s", L"a", L"b"}, // the whole line is trimmed
        {"[s]\na=b=c\n", L"s", L"a", L"b=c"},    // the first '=' splits
        {"[s]\n=x\n", L"s", L"", L"x"},
        {"[s]\nk=\n", L"s", L"k", L""},
        {"k=before\n[s]\n", L"", L"k", L"before"}, // before any section line
        {"[]\nk=v\n", L"", L"k", L"v"},
        {"x\nk=v\n", L"", L"k", L"v"},              // one character: the empty name
        {"[ab]x\nk=v\n", L"ab]", L"k", L"v"},       // first and last characters dropped
        {";comment\nk=v\n", L"commen", L"k", L"v"}, // no comments: a section line
        {"[s]\r\nk=v\r\n", L"s", L"k", L"v"},       // Windows line ends
        {"[s]\nk=v", L"s", L"k", L"v"},             // no final line end
        {"[s]\n\n\nk=v\n\n", L"s", L"k", L"v"},     // empty lines
        {"[s]\nk=first\nk=second\n", L"s", L"k", L"first"},
        {"\xEF\xBB\xBF[s]\nk=v\n", L"s", L"k", L"v"}, // byte-order mark
        {"[s]\nk=Gr\xC3\xBC\xC3\x9F"
         "e\n",
         L"s", L"k", L"Gr\u00FC\u00DFe"},
    };
    // ASSERT stops the case when the key is missing, before getString, which ends the process on a
    // missing key.
    for (const Case& c : cases)
    {
        MemoryIniFile ini = parse(c.text);
        ASSERT_TRUE(ini.hasKey(c.section, c.key)) << c.text;
        EXPECT_EQ(ini.getString(c.section, c.key), c.value) << c.text;
    }
}

// A second parse throws away every earlier section, clears the error text and returns true. Empty
// input leaves no sections, and bytes that are not valid UTF-8 are accepted as well.
TEST(MemoryIniFileTest, ParsingBytesReplacesEverySectionAndNeverFails)
{
    MemoryIniFile ini = parse("[old]\nk=v\n");
    const std::string text = "[new]\nk=w\n";
    std::wstring error = L"left over";
    ASSERT_TRUE(ini.parse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), error));
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(ini.sections.count(L"old"), 0u);
    EXPECT_EQ(ini.getString(L"new", L"k"), L"w");
    // No bytes at all, or bytes that are no UTF-8, are still a text.
    EXPECT_TRUE(ini.parse(nullptr, 0, error));
    EXPECT_TRUE(ini.sections.empty());
    const uint8_t noise[] = {0xFF, 0x00, 0xC3, '=', 0x80, '\n'};
    EXPECT_TRUE(ini.parse(noise, sizeof noise, error));
}

// After the FF FE mark, the text is appended as the platform's own wchar_t bytes. The test name
// takes these to be four bytes each.
TEST(MemoryIniFileTest, ReadsFourByteCharactersAfterTheirMark)
{
    std::wstring text = L"[s]\nk=v\n";
    std::string bytes = "\xFF\xFE";
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    MemoryIniFile ini = parse(bytes);
    EXPECT_EQ(ini.getString(L"s", L"k"), L"v");
}

// A header with no keys under it adds no section when the text is read. A later hasKey on that
// section does create it, so the count goes from 0 to 1.
TEST(MemoryIniFileTest, SectionWithoutKeysIsNotCreatedByReading)
{
    MemoryIniFile ini = parse("[empty]\n[s]\nk=v\n");
    EXPECT_EQ(ini.sections.count(L"empty"), 0u);
    EXPECT_FALSE(ini.hasKey(L"empty", L"k"));
    EXPECT_EQ(ini.sections.count(L"empty"), 1u) << "a lookup creates the section";
}

// getBool is true only for exactly "Yes" or "Y", so "yes" and "1" read as false. getInt reads a
// leading number after blanks and stops at the first non-digit, giving 0 when there is none;
// getDouble works the same way. setDouble writes eight decimals, so 0.123456789 becomes
// "0.12345679" and reads back as that value.
TEST(MemoryIniFileTest, TypedValuesReadAsWritten)
{
    MemoryIniFile ini = parse("[t]\nyes=Yes\ny=Y\nlower=yes\nempty=\nno=No\none=1\n"
                              "n=12abc\nneg=-3\nspace= 7\nword=abc\nd=0.5x\nbad=x0.5\n");
    EXPECT_TRUE(ini.getBool(L"t", L"yes"));
    EXPECT_TRUE(ini.getBool(L"t", L"y"));
    EXPECT_FALSE(ini.getBool(L"t", L"lower"));
    EXPECT_FALSE(ini.getBool(L"t", L"empty"));
    EXPECT_FALSE(ini.getBool(L"t", L"no"));
    EXPECT_FALSE(ini.getBool(L"t", L"one"));
    EXPECT_EQ(ini.getInt(L"t", L"n"), 12);
    EXPECT_EQ(ini.getInt(L"t", L"neg"), -3);
    EXPECT_EQ(ini.getInt(L"t", L"space"), 7);
    EXPECT_EQ(ini.getInt(L"t", L"word"), 0);
    EXPECT_EQ(ini.getDouble(L"t", L"d"), 0.5);
    EXPECT_EQ(ini.getDouble(L"t", L"bad"), 0.0);

    ini.setBool(L"t", L"b", true);
    ini.setInt(L"t", L"i", -42);
    ini.setDouble(L"t", L"x", 0.123456789);
    EXPECT_EQ(ini.getString(L"t", L"b"), L"Yes");
    EXPECT_EQ(ini.getString(L"t", L"i"), L"-42");
    EXPECT_EQ(ini.getString(L"t", L"x"), L"0.12345679");
    EXPECT_EQ(ini.getDouble(L"t", L"x"), 0.12345679);
}

// A stored value is returned unchanged. A missing key gets the default, which is also written in
// the set* text form: 9 becomes "9" and 0.1 becomes "0.10000000".
TEST(MemoryIniFileTest, DefaultsAreWrittenOnlyWhenMissing)
{
    MemoryIniFile ini = parse("[p]\nset=5\nflag=No\n");
    EXPECT_EQ(ini.readInt(L"p", L"set", 9), 5);
    EXPECT_FALSE(ini.readBool(L"p", L"flag", true));
    EXPECT_EQ(ini.readInt(L"p", L"missing", 9), 9);
    EXPECT_EQ(ini.getString(L"p", L"missing"), L"9");
    EXPECT_EQ(ini.readDouble(L"p", L"rate", 0.1), 0.1);
    EXPECT_EQ(ini.getString(L"p", L"rate"), L"0.10000000");
    EXPECT_EQ(ini.readString(L"p", L"text", L"a=b"), L"a=b");
}

// The return value is the number of entries removed, so a second delete of the same key gives 0.
TEST(MemoryIniFileTest, DeleteKeyCountsWhatItRemoved)
{
    MemoryIniFile ini = parse("[s]\nk=v\n");
    EXPECT_EQ(ini.deleteKey(L"s", L"k"), 1);
    EXPECT_EQ(ini.deleteKey(L"s", L"k"), 0);
    EXPECT_FALSE(ini.hasKey(L"s", L"k"));
}

// A saved file starts with the UTF-8 mark and uses '\n' alone for line ends. Keys from the section
// "" are written under a "[]" header. A section with no keys is written as its header followed by
// an empty line. Reading the saved bytes back gives the same values.
TEST(MemoryIniFileTest, SavesWhatItReadsBack)
{
    TempFolder folder;
    MemoryIniFile ini = parse("top=level\n[Section A]\nk=v\nname=Gr\xC3\xBC\xC3\x9F"
                              "e\n[empty]\n");
    ini.getSection(L"only header");
    ini.fileName = utf8ToWide(folder.file("saved.ini"));
    ini.save();

    std::string saved = readFile(folder.file("saved.ini"));
    ASSERT_GE(saved.size(), 3u);
    EXPECT_EQ(saved.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(saved.find('\r'), std::string::npos);
    EXPECT_NE(saved.find("[]\ntop=level\n"), std::string::npos);
    EXPECT_NE(saved.find("[only header]\n\n"), std::string::npos);

    MemoryIniFile again = parse(saved);
    EXPECT_EQ(again.getString(L"", L"top"), L"level");
    EXPECT_EQ(again.getString(L"Section A", L"k"), L"v");
    EXPECT_EQ(again.getString(L"Section A", L"name"), L"Gr\u00FC\u00DFe");
}

// With an empty fileName, save leaves the contents as they were.
TEST(MemoryIniFileTest, FileMadeFromBytesSavesNowhere)
{
    MemoryIniFile ini = parse("[s]\nk=v\n");
    EXPECT_TRUE(ini.fileName.empty());
    ini.save(); // must neither crash nor write
    EXPECT_EQ(ini.getString(L"s", L"k"), L"v");
}

// A missing key passed to getString ends the process with exit code 255.
TEST(MemoryIniFileDeathTest, MissingKeyIsFatal)
{
    MemoryIniFile ini = parse("[s]\nk=v\n");
    EXPECT_EXIT(ini.getString(L"s", L"absent"), ::testing::ExitedWithCode(255), "");
}
