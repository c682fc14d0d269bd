// Replies a hostile server sends to the network test, the error report and the score upload,
// taken the way the wizards take them (OutsideText's lines into the message log) and drawn with
// the real message log, font and font cache on a private display: the screen shows them plain and
// cut to the log's width, the font cache and the log file stay small, and nothing ends the
// program. The font is made in memory: every printable ASCII character a 6 x 10 cell, spacing 1.

#include "../fonts/FontFixture.h"

#include <sys/stat.h>

#include "MessageLog.h"
#include "NetworkTestReply.h"
#include "OutsideText.h"

using namespace fonttest;

namespace
{
class HostileReplyTest : public FontDrawTest
{
protected:
    void SetUp() override
    {
        FontDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        font = newFont();
        font->fontName = L"ascii";
        font->letterSpacing = 1;
        font->addSourceTexture(makeUniformSheet(0x7F - 0x20, 6, 10), 0x20, true);
        font->createFontCache();
        log.setFont(font);
        log.position = Vector3(0.0f, log.centredTop(), 0.0f);
    }

    // The reply as the wizards add it.
    void addReply(const std::string& reply)
    {
        for (const std::wstring& line :
             OutsideText::lines(reinterpret_cast<const uint8_t*>(reply.data()), reply.size()))
            log.addMessage(line);
    }

    // Each row fits the log's width, the log keeps its nine rows, and drawing them leaves the
    // window's edges dark and the font cache at a few textures.
    void expectShownWithinTheLog()
    {
        EXPECT_LE(log.lines.size(), 9u);
        for (const std::wstring& line : log.lines)
            EXPECT_LE(font->getTextExtentsRaw(line, false, nullptr).x, log.width) << line.size();
        const Picture shown = capture([this] { log.render(); });
        const Picture::Box lit = shown.litBox();
        ASSERT_FALSE(lit.empty());
        EXPECT_GE(lit.left, 5);
        EXPECT_LE(lit.right, 794);
        EXPECT_LE(font->pFontCache->getTextureCount(), 3);
    }

    FontQuad* font = nullptr;
    MessageLog log;
};
} // namespace

TEST_F(HostileReplyTest, AMegabyteOnOneLineIsShownCutToTheLogsWidth)
{
    addReply(std::string(1 << 20, 'x'));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].substr(log.lines[0].size() - 3), L"...");
    expectShownWithinTheLog();

    // The log's own bound holds for a message that did not pass through OutsideText.
    log.addMessage(std::wstring(1 << 20, L'y'));
    expectShownWithinTheLog();
}

TEST_F(HostileReplyTest, AMegabyteOfShortWordsIsShownInBoundedRows)
{
    std::string words;
    while (words.size() < (1u << 20))
        words += "ab ";
    addReply(words);
    expectShownWithinTheLog();

    std::wstring raw(words.begin(), words.end());
    log.addMessage(raw);
    EXPECT_EQ(log.lines.size(), 9u);
    expectShownWithinTheLog();
}

TEST_F(HostileReplyTest, TheMarkupMarkerAndBinaryAreShownAsPlainText)
{
    addReply("Hello\x1eworld");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], L"Hello?world");
    const char binary[] = "Hi!!\x1e\x01\xfe\x1e{ff0000}\x00tail";
    addReply(std::string(binary, sizeof binary - 1));
    expectShownWithinTheLog();
    for (const std::wstring& line : log.lines)
        EXPECT_EQ(line.find(L'\x1e'), std::wstring::npos);

    // The network test's own parser hands on the same plain lines.
    NetworkTestReply reply;
    const std::string bytes = "Hello\x1eworld";
    ASSERT_EQ(reply.parse(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size())),
              NetworkTestReply::KIND_TEXT);
    EXPECT_EQ(reply.lines, (std::vector<std::wstring>{L"Hello?world"}));

    // A marker that reaches the log all the same is drawn as text.
    log.addMessage(L"Hello\x1eworld");
    EXPECT_EQ(log.lines.back(), L"Hello\x1eworld");
    expectShownWithinTheLog();
}

TEST_F(HostileReplyTest, AMillionShortLinesWriteABoundedLog)
{
    const std::wstring logPath = engine->logger->logFilePath;
    std::string reply;
    for (int i = 0; i < 1000000; ++i)
        reply += "line " + std::to_string(i) + "\n";
    addReply(reply);
    EXPECT_EQ(log.lines.back(), L"... (+999976)");
    expectShownWithinTheLog();

    // The log file as it is once closed.
    delete engine->logger;
    engine->logger = nullptr;
    struct stat info;
    ASSERT_EQ(stat(wideToUtf8(logPath).c_str(), &info), 0);
    EXPECT_LT(info.st_size, 16384) << "a million lines wrote 19 MB";
}
