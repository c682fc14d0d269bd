// The edit box as a screen holds it: typed characters through the input's typed character, only
// while the pointer is over the field; its limits, its hooks, the target string, the caret's
// blink on the screen's clock, and the drawn text (centred with room for the caret, shrunk to
// fit the frame, never moved by the blink).

#include "MenuScreenFixture.h"

#include "GUIeditBox.h"
#include "MenuContext.h"
#include "SkinFrame.h"

using namespace menutest;

namespace
{
// Counts the hook calls and shows what the text was when each ran.
class CountingEditBox : public GUIeditBox
{
public:
    using GUIeditBox::GUIeditBox;
    void reformat() override
    {
        ++reformats;
        GUIeditBox::reformat();
    }
    void commit() override
    {
        ++commits;
        GUIeditBox::commit();
    }
    int reformats = 0;
    int commits = 0;
};

class EditBoxTest : public MenuScreenTest
{
protected:
    // A menu screen holding one field at (0, 0), made active, with the pointer over the field.
    CountingEditBox* showBox(std::wstring* target, int maxLength)
    {
        screen = show(new MenuContext());
        screen->bDeleteWhenClosed = true;
        box = new CountingEditBox(0.0f, 0.0f, 0.0f, L"Name", L"hint", target, maxLength);
        screen->addNavigable(box);
        pointAt(0.0f, 0.0f);
        EXPECT_TRUE(box->bHovered);
        return box;
    }

    MenuContext* screen = nullptr;
    CountingEditBox* box = nullptr;
};
}

TEST_F(EditBoxTest, AcceptsPrintableAsciiWithoutBackquoteAndTilde)
{
    std::wstring target;
    GUIeditBox field(0.0f, 0.0f, 0.0f, L"", L"", &target, 10);
    EXPECT_EQ(field.allowedChars.size(), 93u);
    EXPECT_EQ(field.allowedChars.front(), L' ');
    EXPECT_EQ(field.allowedChars.back(), L'}');
    EXPECT_EQ(field.allowedChars.find(L'`'), std::wstring::npos);
    EXPECT_FALSE(field.bCaretVisible);
    EXPECT_EQ(field.maxLength, 10);
    EXPECT_EQ(field.pTarget, &target);
}

TEST_F(EditBoxTest, KeepsToMaxLengthAndBackspaceRemovesTheLastCharacter)
{
    std::wstring target;
    showBox(&target, 3);
    type(L"abc");
    EXPECT_EQ(box->text, L"abc");
    type(L'd');
    EXPECT_EQ(box->text, L"abc");
    EXPECT_EQ(target, L"abc");
    type(wchar_t(8));
    EXPECT_EQ(box->text, L"ab");
    EXPECT_EQ(target, L"ab");
    type(wchar_t(8));
    type(wchar_t(8));
    type(wchar_t(8)); // on an empty text: nothing
    EXPECT_EQ(box->text, L"");
    EXPECT_EQ(target, L"");
}

TEST_F(EditBoxTest, RefusesWhatIsNotAllowedButReformatsAfterEveryKeyExceptBackspace)
{
    std::wstring target;
    showBox(&target, 20);
    const struct
    {
        wchar_t c;
        bool taken;
    } cases[] = {
        {L'`', false},  {L'~', false},        {wchar_t(0xE9), false},
        {L'\t', false}, {wchar_t(13), false}, {wchar_t(0x3042), false},
        {L' ', true},   {L'}', true},         {L'A', true},
        {L'!', true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "character " << int(c.c));
        const std::wstring before = box->text;
        const int reformats = box->reformats;
        type(c.c);
        EXPECT_EQ(box->text, c.taken ? before + c.c : before);
        EXPECT_EQ(box->reformats, reformats + 1);
    }
    EXPECT_EQ(target, L" }A!");

    // Backspace and frames without a key run no reformat; a refused key past the limit does.
    const int reformats = box->reformats;
    type(wchar_t(8));
    frames(3);
    EXPECT_EQ(box->reformats, reformats);
    EXPECT_EQ(box->text, L" }A");
    box->maxLength = 3;
    type(L'x');
    EXPECT_EQ(box->text, L" }A");
    EXPECT_EQ(box->reformats, reformats + 1);
}

TEST_F(EditBoxTest, AwayFromThePointerKeysAreIgnoredAndNoCaretShows)
{
    std::wstring target;
    showBox(&target, 20);
    type(L"ab");
    const int commits = box->commits;

    pointAt(0.0f, 150.0f);
    EXPECT_FALSE(box->bHovered);
    for (int i = 0; i < 8; ++i)
    {
        type(L'z');
        EXPECT_FALSE(box->bCaretVisible);
    }
    type(wchar_t(8));
    EXPECT_EQ(box->text, L"ab");
    EXPECT_EQ(box->commits, commits);

    // The owner changed the target meanwhile: the field does not touch it while unhovered...
    target = L"owner";
    frames(2);
    EXPECT_EQ(target, L"owner");
    // ...and writes its own text back in the first hovered frame.
    pointAt(0.0f, 0.0f);
    EXPECT_EQ(target, L"ab");

    // An inactive field takes nothing and shows no caret, even under the pointer.
    box->bInactive = true;
    for (int i = 0; i < 8; ++i)
    {
        type(L'q');
        EXPECT_FALSE(box->bCaretVisible);
    }
    EXPECT_EQ(box->text, L"ab");
}

TEST_F(EditBoxTest, StartsFromTheTargetOrKeepsItsTextToItself)
{
    std::wstring target = L"Zed";
    showBox(&target, 10);
    EXPECT_EQ(box->text, L"Zed");
    type(L'!');
    EXPECT_EQ(target, L"Zed!");

    CountingEditBox* own = new CountingEditBox(0.0f, 100.0f, 0.0f, L"", L"", nullptr, 10);
    screen->addNavigable(own);
    EXPECT_EQ(own->text, L"");
    pointAt(0.0f, 100.0f);
    type(L"xy");
    EXPECT_EQ(own->text, L"xy");
    EXPECT_GT(own->commits, 0);
    EXPECT_EQ(target, L"Zed!");
}

TEST_F(EditBoxTest, CaretBlinksEveryEighthOfASecondOfTheScreenClock)
{
    std::wstring target;
    showBox(&target, 10);
    for (double timeScale : {1.0, 0.5})
    {
        SCOPED_TRACE(testing::Message() << "time scale " << timeScale);
        screen->timeScale = timeScale;
        int shown = 0;
        for (int i = 0; i < 32; ++i)
        {
            frame();
            const bool expected = static_cast<long long>(std::trunc(screen->contextTime * 8.0)) % 2 == 0;
            EXPECT_EQ(box->bCaretVisible, expected) << "at " << screen->contextTime;
            shown += box->bCaretVisible ? 1 : 0;
        }
        // Half the time on, whatever the clock's rate.
        EXPECT_NEAR(shown, 16, 4);
    }
}

TEST_F(EditBoxTest, TextIsCentredWithRoomForTheCaretAndTheBlinkNeverMovesIt)
{
    for (const std::wstring& text :
         {std::wstring(L"Abc"), std::wstring(L"HIJKLMNOPQRSTUVWXYZ WWWWWWWWWWWWWWWWW")})
    {
        SCOPED_TRACE(testing::Message() << "text " << wideToUtf8(text));
        GUIeditBox field(-40.0f, 20.0f, 0.0f, L"", L"", nullptr, 64);
        for (int i = 0; i < 4; ++i)
            field.currentColour[i] = 255;
        const Vector3 at = field.position;

        const fonttest::Picture empty = capture([&] { field.drawValue(at.x, at.y, at.z); });
        field.text = text;
        const fonttest::Picture plain = capture([&] { field.drawValue(at.x, at.y, at.z); });
        field.bCaretVisible = true;
        const fonttest::Picture caret = capture([&] { field.drawValue(at.x, at.y, at.z); });

        const fonttest::Picture::Box textBox = changedBox(empty, plain);
        const fonttest::Picture::Box caretBox = changedBox(plain, caret);
        ASSERT_FALSE(textBox.empty());
        ASSERT_FALSE(caretBox.empty());
        // The caret only adds pixels right of the text: nothing of the text moved.
        EXPECT_GT(caretBox.left, textBox.right);
        // Text and caret together are centred on the item.
        EXPECT_NEAR((textBox.left + caretBox.right + 1) / 2.0f, 400.0f - 40.0f, 3.0f);
        // Vertically centred on the item.
        EXPECT_NEAR((textBox.top + textBox.bottom + 1) / 2.0f, 240.0f - 20.0f, 8.0f);

        // Shrunk into the frame's room (frame width - frame height) when too wide.
        SkinFrame* frame = static_cast<SkinFrame*>(field.pSkin);
        const float room = std::trunc(frame->width - frame->height);
        const float natural = global->fontMedium->getTextExtents(text, false, nullptr).x;
        const float s = field.fitTextScale(text);
        if (natural > room)
        {
            EXPECT_LT(s, 1.0f);
            EXPECT_LE(textBox.width(), room + 2.0f);
        }
        else
        {
            EXPECT_FLOAT_EQ(s, 1.0f);
            EXPECT_NEAR(textBox.width(), natural, 3.0f);
        }
    }
}
