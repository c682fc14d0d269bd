/*
 * Tests the byte containers and readers: FileStream over real and special files, MemoryStream over
 * a fixed block, ByteBuffer growth and moves, and decodeText with its byte-order-mark detection.
 * For FileStream the tests check what opens in each mode, what a closed stream returns from every
 * call and the text whyNotOpen gives for each refusal. Opens that could block on a FIFO run inside
 * endsPromptly, whose false result is reported as the open having waited.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "ByteBuffer.h"
#include "FileStream.h"
#include "MemoryStream.h"
#include "OddFiles.h"
#include "Platform.h"
#include "TempFolder.h"
#include "WideString.h"

namespace
{

// Keeps every FileStream path going through the same UTF-8 conversion.
std::wstring wide(const std::string& path)
{
    return utf8ToWide(path);
}

} // namespace

TEST(FileStream, WrittenBytesReadBack)
{
    TempFolder temp;
    const std::string path = temp.file("data.bin");
    {
        FileStream out(wide(path), FileStream::MODE_WRITE);
        ASSERT_TRUE(out.isOpen());
        // A freshly opened write stream reports size 0.
        EXPECT_EQ(out.size, 0);
        EXPECT_EQ(out.write("hello", 5), 5);
        // writeString copies narrow bytes as they are, while writeLine encodes its text as UTF-8
        // and adds one LF: 5 + 4 + 2 + 1 = 12 bytes in all.
        out.writeString("-raw");
        out.writeLine(L"\u00e9");
        // getBuffer gives nullptr in write mode here and in read mode below.
        EXPECT_EQ(out.getBuffer(), nullptr);
    }
    EXPECT_EQ(readFileBytes(path), "hello-raw\xC3\xA9\n");

    FileStream in(wide(path), FileStream::MODE_READ);
    ASSERT_TRUE(in.isOpen());
    EXPECT_EQ(in.size, 12);
    char buffer[32] = {};
    EXPECT_EQ(in.read(buffer, 5), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    // After seeking to 6, the 6 remaining bytes come back from a 32-byte request; byte 5, the "-",
    // is skipped.
    in.seek(6);
    EXPECT_EQ(in.read(buffer, 32), 6);
    EXPECT_EQ(std::string(buffer, 3), "raw");
    // At end of file read returns 0, whereas a closed stream returns -1.
    EXPECT_EQ(in.read(buffer, 32), 0);
    EXPECT_EQ(in.getBuffer(), nullptr);
}

TEST(FileStream, WideLineKeepsTheCharactersAsInMemory)
{
    TempFolder temp;
    const std::string path = temp.file("wide.bin");
    {
        FileStream out(wide(path), FileStream::MODE_WRITE);
        out.writeWideLine(L"ab");
    }
    const std::string bytes = readFileBytes(path);
    // writeWideLine stores wchar_t units as raw memory with no encoding, so the size follows
    // sizeof(wchar_t): 12 bytes with a 4-byte wchar_t.
    ASSERT_EQ(bytes.size(), 3 * sizeof(wchar_t));
    const wchar_t expected[3] = {L'a', L'b', L'\n'};
    EXPECT_EQ(std::memcmp(bytes.data(), expected, bytes.size()), 0);
}

TEST(FileStream, MissingFileStaysClosedAndIgnoresEverything)
{
    TempFolder temp;
    FileStream in(wide(temp.file("missing")), FileStream::MODE_READ);
    EXPECT_FALSE(in.isOpen());
    EXPECT_EQ(in.size, 0);
    char buffer[4];
    // A closed stream returns -1 from read and 0 from write, and seek and flush change nothing
    // observable.
    EXPECT_EQ(in.read(buffer, 4), -1);
    in.seek(2);
    in.flush();
    EXPECT_EQ(in.write("x", 1), 0);

    // Mode 4 opens nothing.
    FileStream neither(wide(temp.file("other")), 4);
    EXPECT_FALSE(neither.isOpen());
    // Writing does not create missing parent folders.
    FileStream unwritable(wide(temp.file("no/such/folder/file")), FileStream::MODE_WRITE);
    EXPECT_FALSE(unwritable.isOpen());
}

TEST(FileStream, OnlyRegularFilesOpenForReadingAndNothingWaits)
{
    // A FIFO would hold the open until a writer came, and a folder or a device has no true length:
    // neither is read. Their existence is no file's either.
    TempFolder temp;
    ASSERT_TRUE(makeFolder(temp.file("folder")));
    ASSERT_TRUE(makeFifo(temp.file("fifo")));
    const std::pair<const char*, const char*> cases[] = {
        {"folder", "a folder, not a regular file"},
        {"fifo", "a FIFO, not a regular file"},
        {"missing", "errno 2:No such file or directory"},
    };
    for (const auto& c : cases)
    {
        const std::wstring path = wide(temp.file(c.first));
        // Each result starts at the opposite of what is expected, so a lambda that never ran or
        // stopped early cannot pass.
        bool bOpen = true;
        bool bExists = true;
        int32_t size = -1;
        int32_t got = 0;
        std::wstring why;
        EXPECT_TRUE(endsPromptly(
            [&]
            {
                FileStream in(path, FileStream::MODE_READ);
                bOpen = in.isOpen();
                size = in.size;
                char buffer[4];
                got = in.read(buffer, 4);
                why = in.whyNotOpen();
                bExists = doesFileExist(path);
            },
            temp.file("fifo")))
            << c.first << ": the open waited";
        EXPECT_FALSE(bOpen) << c.first;
        EXPECT_EQ(size, 0) << c.first;
        EXPECT_EQ(got, -1) << c.first;
        // doesFileExist is false for a folder and a FIFO as well as a missing name, so a true
        // result means a regular file.
        EXPECT_FALSE(bExists) << c.first;
        EXPECT_EQ(why, wide(c.second)) << c.first;
    }

    // A huge file opens; its length is the true one, its stream size the part 32-bit offsets reach.
    ASSERT_TRUE(makeSparseFile(temp.file("sparse"), 3LL << 30));
    FileStream huge(wide(temp.file("sparse")), FileStream::MODE_READ);
    ASSERT_TRUE(huge.isOpen());
    EXPECT_EQ(huge.length, 3LL << 30);
    EXPECT_EQ(huge.size, INT32_MAX);
    EXPECT_EQ(huge.whyNotOpen(), L"");
}

TEST(FileStream, FifosSocketsAndFoldersDoNotOpenForWritingAndNothingWaits)
{
    // The log and the crash copies are written where a player's disk may hold a FIFO, a socket
    // or a folder; none may hold the program, and nothing is written into them.
    TempFolder temp;
    ASSERT_TRUE(makeFolder(temp.file("folder")));
    ASSERT_TRUE(makeFifo(temp.file("fifo")));
    ASSERT_TRUE(makeSocket(temp.file("socket")));
    // A folder fails with errno 21, and a FIFO with no reader or a socket fails with errno 6; each
    // reason is formatted as "errno N:" followed by the system message.
    const std::pair<const char*, const char*> cases[] = {
        {"folder", "errno 21:Is a directory"},
        {"fifo", "errno 6:No such device or address"},
        {"socket", "errno 6:No such device or address"},
    };
    for (const auto& c : cases)
    {
        const std::wstring path = wide(temp.file(c.first));
        bool bOpen = true;
        std::wstring why;
        EXPECT_TRUE(endsPromptly(
            [&]
            {
                FileStream out(path, FileStream::MODE_WRITE);
                bOpen = out.isOpen();
                why = out.whyNotOpen();
            },
            temp.file("fifo")))
            << c.first << ": the open waited";
        EXPECT_FALSE(bOpen) << c.first;
        EXPECT_EQ(why, wide(c.second)) << c.first;
    }

    // A FIFO that someone reads is still no file of ours.
    const int reader = ::open(temp.file("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    {
        FileStream out(wide(temp.file("fifo")), FileStream::MODE_WRITE);
        EXPECT_FALSE(out.isOpen());
        EXPECT_EQ(out.whyNotOpen(), L"a FIFO, not a regular file");
    }
    ::close(reader);

    // An ordinary new name in a normal folder still opens and is written.
    const std::string path = temp.file("new.txt");
    {
        FileStream out(wide(path), FileStream::MODE_WRITE);
        ASSERT_TRUE(out.isOpen());
        out.writeString("made");
    }
    EXPECT_EQ(readFileBytes(path), "made");
}

TEST(FileStream, ACharacterDeviceOpensForWritingButNotForReading)
{
    // A player may link the log or a crash copy to /dev/null or to a terminal: the bytes go there
    // as to a file. A device still has no true length to read.
    TempFolder temp;
    // posix_openpt opens a pseudo-terminal master; grantpt and unlockpt make its slave side
    // openable, and ptsname gives the path the link points to.
    int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    ASSERT_TRUE(makeSymbolicLink(ptsname(terminal), temp.file("terminal.log")));
    ASSERT_TRUE(makeSymbolicLink("/dev/null", temp.file("null.log")));
    for (const char* name : {"/dev/null", "null.log", "terminal.log"})
    {
        SCOPED_TRACE(name);
        // Absolute names are used as they are; the others are links inside temp.
        const std::wstring path = wide(name[0] == '/' ? name : temp.file(name));
        {
            FileStream out(path, FileStream::MODE_WRITE);
            EXPECT_TRUE(out.isOpen());
            EXPECT_EQ(out.whyNotOpen(), L"");
            EXPECT_EQ(out.write("logged\n", 7), 7);
        }
        FileStream in(path, FileStream::MODE_READ);
        EXPECT_FALSE(in.isOpen());
        // Read mode refuses every character device, directly or through a link, with its own
        // reason text.
        EXPECT_EQ(in.whyNotOpen(), L"a device, not a regular file");
    }
    // What the terminal's far end received (its line discipline may turn LF into CR LF).
    fcntl(terminal, F_SETFL, O_NONBLOCK);
    char received[64] = {};
    const ssize_t got = ::read(terminal, received, sizeof received - 1);
    EXPECT_GT(got, 0);
    // A read count of zero or less builds an empty string rather than one with a negative length.
    EXPECT_EQ(std::string(received, got > 0 ? static_cast<size_t>(got) : 0).substr(0, 6), "logged");
    ::close(terminal);
    // Reading /dev/null still gives nothing, so the writes did not replace the device with a
    // regular file.
    EXPECT_EQ(readFileBytes("/dev/null"), "") << "still the device";
}

TEST(FileStream, BothModesMeanReading)
{
    TempFolder temp;
    const std::string path = temp.file("keep.txt");
    writeFileBytes(path, "kept");
    {
        // Combined flags open for reading only: size shows the 4 existing bytes and the contents
        // stay as they were.
        FileStream both(wide(path), FileStream::MODE_READ | FileStream::MODE_WRITE);
        EXPECT_TRUE(both.isOpen());
        EXPECT_EQ(both.size, 4);
    }
    EXPECT_EQ(readFileBytes(path), "kept");
}

TEST(MemoryStream, ReadsUpToTheEndAndStopsThere)
{
    // size is the block length and position the read offset; each read returns at most what
    // remains.
    MemoryStream stream("abcdef", 6);
    EXPECT_EQ(stream.size, 6);
    char buffer[8] = {};
    EXPECT_EQ(stream.read(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_EQ(stream.read(buffer, 4), 2);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    EXPECT_EQ(stream.read(buffer, 4), 0);
    EXPECT_EQ(stream.position, 6);
    stream.seek(1);
    EXPECT_EQ(stream.read(buffer, 1), 1);
    EXPECT_EQ(buffer[0], 'b');
    EXPECT_EQ(stream.getBuffer(), nullptr);
}

TEST(MemoryStream, PositionsOutsideTheBlockAreClamped)
{
    MemoryStream stream("abc", 3);
    char buffer[4];
    // seek clamps into the range 0 to size: 10 becomes 3 and -5 becomes 0; a negative read count
    // returns 0 without moving.
    stream.seek(10);
    EXPECT_EQ(stream.position, 3);
    EXPECT_EQ(stream.read(buffer, 4), 0);
    stream.seek(-5);
    EXPECT_EQ(stream.position, 0);
    EXPECT_EQ(stream.read(buffer, -1), 0);
    EXPECT_EQ(stream.read(buffer, 3), 3);

    // A zero-size stream reads nothing.
    MemoryStream empty(0);
    EXPECT_EQ(empty.size, 0);
    EXPECT_EQ(empty.read(buffer, 4), 0);
}

TEST(MemoryStream, CreatorFillsTheBytes)
{
    // The size-only constructor gives a block for the caller to fill before reading.
    MemoryStream stream(3);
    std::memcpy(stream.bytes, "xyz", 3);
    char buffer[3];
    EXPECT_EQ(stream.read(buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "xyz");
}

TEST(ByteBuffer, AppendJoinsAndZeroCountChangesNothing)
{
    ByteBuffer buffer("abc", 3);
    const uint8_t* before = buffer.bytes;
    // Zero and negative counts return before any reallocation, as the unchanged bytes pointer
    // shows.
    buffer.append("zzz", 0);
    buffer.append("zzz", -4);
    EXPECT_EQ(buffer.bytes, before);
    EXPECT_EQ(buffer.size, 3);

    buffer.append("de", 2);
    ASSERT_EQ(buffer.size, 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.bytes), 5), "abcde");

    // Appending the buffer's own bytes.
    buffer.append(buffer.bytes, buffer.size);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.bytes), 10), "abcdeabcde");

    // A default buffer holds no allocation until the first append.
    ByteBuffer empty;
    EXPECT_EQ(empty.bytes, nullptr);
    empty.append("q", 1);
    EXPECT_EQ(empty.size, 1);
}

TEST(ByteBuffer, AllocateAssignClearAndMove)
{
    ByteBuffer buffer;
    buffer.allocate(16);
    EXPECT_EQ(buffer.size, 16);
    buffer.assign("xy", 2);
    EXPECT_EQ(buffer.size, 2);
    EXPECT_EQ(buffer.bytes[1], 'y');

    // Moving leaves the source with size 0 and a null pointer.
    ByteBuffer moved(std::move(buffer));
    EXPECT_EQ(moved.size, 2);
    EXPECT_EQ(buffer.size, 0);
    EXPECT_EQ(buffer.bytes, nullptr);

    moved.clear();
    EXPECT_EQ(moved.size, 0);
    EXPECT_EQ(moved.bytes, nullptr);
    // allocate(0) leaves no allocation behind.
    moved.allocate(0);
    EXPECT_EQ(moved.bytes, nullptr);

    ByteBuffer sized(8);
    EXPECT_EQ(sized.size, 8);
}

TEST(DecodeText, ByteOrderMarksChooseTheEncoding)
{
    auto decode = [](const std::string& bytes)
    {
        ByteBuffer buffer(bytes.data(), static_cast<int32_t>(bytes.size()));
        return decodeText(buffer);
    };
    auto wideBytes = [](const std::wstring& text)
    { return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)); };

    // A UTF-8 mark is skipped and the rest decoded as UTF-8, the same as text that has no mark.
    EXPECT_EQ(decode("\xEF\xBB\xBF"), L"");
    EXPECT_EQ(decode("\xEF\xBB\xBF"
                     "caf\xC3\xA9"),
              L"caf\u00e9");
    EXPECT_EQ(decode("caf\xC3\xA9"), L"caf\u00e9");
    EXPECT_EQ(decode(""), L"");
    // The FF FE mark is followed by raw wchar_t units, the layout writeWideLine produces.
    EXPECT_EQ(decode("\xFF\xFE" + wideBytes(L"wide \u20ac")), L"wide \u20ac");
    // Up to the first zero character; a partial last character is dropped.
    EXPECT_EQ(decode("\xFF\xFE" + wideBytes(std::wstring(L"ab\0cd", 5))), L"ab");
    EXPECT_EQ(decode("\xFF\xFE" + wideBytes(L"ab") + "\x01\x02"), L"ab");
    EXPECT_EQ(decode("\xFF\xFE"), L"");
    // Fewer bytes than one wchar_t after the mark decode to nothing.
    EXPECT_EQ(decode("\xFF\xFE\x41"), L"");
    // Zero bytes of UTF-8 text are decoded too.
    EXPECT_EQ(decode(std::string("a\0b", 3)), std::wstring(L"a\0b", 3));
}

TEST(DecodeText, DetectByteOrderMark)
{
    // A mark counts only when all its bytes are present: two of the three UTF-8 mark bytes give
    // BOM_NONE.
    EXPECT_EQ(detectByteOrderMark(ByteBuffer("\xEF\xBB\xBFx", 4)), BOM_UTF8);
    EXPECT_EQ(detectByteOrderMark(ByteBuffer("\xFF\xFE", 2)), BOM_UTF32);
    EXPECT_EQ(detectByteOrderMark(ByteBuffer("\xEF\xBB", 2)), BOM_NONE);
    EXPECT_EQ(detectByteOrderMark(ByteBuffer()), BOM_NONE);
}
