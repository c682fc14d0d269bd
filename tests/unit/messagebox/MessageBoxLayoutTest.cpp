// The message box's layout from its fields: the panel's size, the title, the wrapped and
// centred text with its colour runs, the button row, and which boxes close on any fire key or
// click. Measured with the program's own fonts.

#include "MessageBoxFixture.h"

#include <cmath>

#include "TextLine.h"

using namespace messageboxtest;

namespace
{

const uint32_t WHITE = 0xffffffffu;

class MessageBoxLayout : public MessageBoxTest
{
protected:
    void SetUp() override
    {
        MessageBoxTest::SetUp();
        // The base SetUp skips when no built archives are found, and then global is never set, so
        // nothing here may touch the fonts.
        if (IsSkipped() || HasFatalFailure())
            return;
        medium = global->fontMedium;
        large = global->fontLarge;
        // The box's line step is the medium font height times 1.25, truncated to whole units: a
        // font height of 21, for instance, gives 26.25 and so a step of 26.
        L = std::trunc(static_cast<float>(medium->fontHeight) * 1.25f);
    }

    void TearDown() override
    {
        // The boxes are built but never pushed onto the stack, so the test owns them; they are
        // deleted before the base teardown runs.
        for (ContextMessageBox* box : boxes)
            delete box;
        MessageBoxTest::TearDown();
    }

    ContextMessageBox* box(const std::wstring& text, const wchar_t* first, const wchar_t* second,
                           const std::wstring& title = L"")
    {
        ContextMessageBox* b = makeBox(text, first, second, &cell, title);
        boxes.push_back(b);
        return b;
    }

    // Width of a run of the medium font as the box measures it.
    float runWidth(const std::wstring& text)
    {
        // Measured the same way as the wrapped lines of the box, with a TextLine in the default
        // colour, so expected positions match the box to the unit.
        return TextLine(text, medium, TextLine::DEFAULT_COLOUR).lineWidth;
    }

    FontQuad* medium = nullptr;
    FontQuad* large = nullptr;
    float L = 0.0f; // the box's line step
    // Shared by every box of a test. It starts at 7 so that the check after building can see that
    // build writes -1 into the answer cell.
    int32_t cell = 7;
    std::vector<ContextMessageBox*> boxes;
};

TEST_F(MessageBoxLayout, ButtonRowFollowsTheLabels)
{
    struct Case
    {
        const char* what;
        const wchar_t* first; // nullptr: as constructed ("OK")
        const wchar_t* second;
        bool bFirst, bSecond;
        float firstX;
        bool bAnyKeyCloses;
    };
    // With two labels the buttons stand 85 units left and right of the centre. A single first
    // button is centred at 0. The content is 330 wide with a row of buttons and 192 without, and
    // the panel adds 100 to each dimension.
    const Case cases[] = {
        {"labels as constructed", nullptr, L"", true, false, 0.0f, true},
        {"two labels", L"Yes", L"No", true, true, -85.0f, false},
        {"only the second", L"", L"No", false, true, 0.0f, true},
        {"no labels", L"", L"", false, false, 0.0f, true},
    };
    const std::wstring text = L"Short text.";
    const float textHeight = static_cast<float>(medium->fontHeight); // one line
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        ContextMessageBox* b = box(text, test.first, test.second);
        EXPECT_EQ(-1, cell);
        EXPECT_EQ(test.bAnyKeyCloses, b->bAnyKeyCloses);
        EXPECT_TRUE(b->bDeleteWhenClosed);

        const bool bRow = test.bFirst || test.bSecond;
        // One line of text, plus L and 50 when there is a row. For instance, font height 20 and L
        // 25 give 20 + 25 + 50 = 95, so the panel is 195 tall.
        const float height = textHeight + (bRow ? L + 50.0f : 0.0f);
        const float width = bRow ? 330.0f : 192.0f;

        BoxParts parts(b);
        ASSERT_EQ(1u, parts.panels.size());
        EXPECT_EQ(static_cast<BasicLink*>(parts.panels[0]), b->firstChild); // drawn first
        EXPECT_EQ(Vector3(0.0f, 0.0f, 0.0f), parts.panels[0]->position);
        EXPECT_FLOAT_EQ(width + 100.0f, parts.panels[0]->pSkin->width);
        EXPECT_FLOAT_EQ(height + 100.0f, parts.panels[0]->pSkin->height);
        EXPECT_TRUE(parts.panels[0]->caption.empty());
        EXPECT_EQ(0, parts.others);

        ASSERT_EQ(1u, parts.labels.size());
        EXPECT_EQ(text, parts.labels[0]->text);
        // Lines are left-anchored at half their width to the left, truncated, and the first one
        // sits at the top edge of the content, half its height above the centre.
        EXPECT_FLOAT_EQ(std::trunc(-runWidth(text) / 2.0f), parts.labels[0]->position.x);
        EXPECT_FLOAT_EQ(height / 2.0f, parts.labels[0]->position.y);

        // The row lies two line steps and 25 units below the top line. With the numbers above,
        // that is 47.5 - 25 - 25 - 25 = -27.5.
        const float rowY = height / 2.0f - L - L - 25.0f;
        EXPECT_EQ(test.bFirst, b->firstButton != nullptr);
        EXPECT_EQ(test.bSecond, b->secondButton != nullptr);
        EXPECT_EQ((test.bFirst ? 1u : 0u) + (test.bSecond ? 1u : 0u), parts.buttons.size());
        if (b->firstButton)
        {
            EXPECT_EQ(Vector3(test.firstX, rowY, 0.0f), b->firstButton->position);
            EXPECT_EQ(b->firstLabel, b->firstButton->caption);
            EXPECT_TRUE(b->firstButton->hint.empty());
            EXPECT_FLOAT_EQ(160.0f, b->firstButton->pSkin->width);
        }
        if (b->secondButton)
        {
            // Even alone, the second button keeps its place on the right, unlike a lone first
            // button.
            EXPECT_EQ(Vector3(85.0f, rowY, 0.0f), b->secondButton->position); // never centred
            EXPECT_EQ(L"No", b->secondButton->caption);
            EXPECT_FLOAT_EQ(160.0f, b->secondButton->pSkin->width);
        }
        // The buttons are what the keys can reach, nothing else.
        int links = 0;
        // The box's navigation list is counted link by link; it must hold exactly the buttons, so
        // keys never land on a label or the panel.
        for (BasicLink* link = b->navigationList.firstChild; link; link = link->next)
            ++links;
        EXPECT_EQ(static_cast<int>(parts.buttons.size()), links);
    }
}

TEST_F(MessageBoxLayout, ConstructedBoxSaysOkInTheCurrentLanguage)
{
    ContextMessageBox* b = new ContextMessageBox();
    boxes.push_back(b);
    EXPECT_EQ(std::wstring(language->getText(TXT_OK)), b->firstLabel);
    EXPECT_TRUE(b->secondLabel.empty());
    EXPECT_TRUE(b->title.empty());
    EXPECT_EQ(nullptr, b->pAnswer);
    EXPECT_EQ(Vector3(0.0f, 0.0f, 0.0f), b->boxCentre);
    EXPECT_TRUE(b->bDeleteWhenClosed);
    EXPECT_EQ(nullptr, b->firstChild);                    // nothing before build
    // The box reports the class of a plain menu screen.
    EXPECT_EQ(MenuContext::staticClass(), b->getClass()); // not a registered class of its own
}

TEST_F(MessageBoxLayout, LongTextWrapsIntoCentredLines)
{
    std::wstring text;
    // Eight copies of a 32-character sentence are far wider than the 600-unit wrap width, so the
    // text must break into at least three lines.
    for (int i = 0; i < 8; ++i)
        text += L"Several words of a long message ";
    ContextMessageBox* b = box(text, L"Yes", L"No");
    BoxParts parts(b);
    ASSERT_GE(parts.labels.size(), 3u);

    float widest = 0.0f;
    for (size_t i = 0; i < parts.labels.size(); ++i)
    {
        const TextLabel* label = parts.labels[i];
        const float w = runWidth(label->text);
        widest = std::max(widest, w);
        EXPECT_LE(w, 600.0f) << i;
        EXPECT_EQ(3, label->alignFlags) << i;
        EXPECT_FALSE(label->bShadow) << i;
        EXPECT_EQ(WHITE, *reinterpret_cast<const uint32_t*>(label->color)) << i;
        // Centred on the box, at whole units.
        EXPECT_FLOAT_EQ(std::trunc(-w / 2.0f), label->position.x) << i;
        // Truncating -w/2 can move a line by less than one unit, so centring is only checked to
        // within one unit.
        EXPECT_NEAR(0.0f, label->position.x + w / 2.0f, 1.0f) << i;
        if (i > 0)
        {
            EXPECT_FLOAT_EQ(parts.labels[i - 1]->position.y - L, label->position.y) << i;
        }
    }
    // Because the widest line beats the 330 minimum of the button row, the panel width follows the
    // text instead of the minimum.
    EXPECT_GT(widest, 330.0f);
    EXPECT_FLOAT_EQ(widest + 100.0f, parts.panels[0]->pSkin->width);
    const float lines = static_cast<float>(parts.labels.size());
    // There are n - 1 line steps down to the last line, then that line's own font height, then L +
    // 50 for the row. With 3 lines, L 25 and height 20, that is 50 + 20 + 75 = 145.
    const float height = (lines - 1.0f) * L + static_cast<float>(medium->fontHeight) + L + 50.0f;
    EXPECT_FLOAT_EQ(height + 100.0f, parts.panels[0]->pSkin->height);
    EXPECT_FLOAT_EQ(height / 2.0f, parts.labels[0]->position.y);
    // The button row sits one line step and 25 units below the last line.
    EXPECT_FLOAT_EQ(parts.labels.back()->position.y - L - L - 25.0f, b->firstButton->position.y);
}

TEST_F(MessageBoxLayout, ColourRunsFollowEachOtherOnTheirLine)
{
    // A marker character followed by a braced code starts a new colour run on the same line. Three
    // runs are expected, the middle one coloured and the last one back in white.
    const std::wstring marker(1, wchar_t(30));
    ContextMessageBox* b =
        box(L"Press " + marker + L"{FF2000}the red key" + marker + L"{000001} now", L"", L"");
    BoxParts parts(b);
    ASSERT_EQ(3u, parts.labels.size());
    const std::wstring runs[] = {L"Press ", L"the red key", L" now"};
    const uint32_t colours[] = {WHITE, 0xff0020ffu, WHITE};
    const float lineWidth = runWidth(runs[0]) + runWidth(runs[1]) + runWidth(runs[2]);
    float x = -lineWidth / 2.0f;
    for (int i = 0; i < 3; ++i)
    {
        const TextLabel* label = parts.labels[i];
        EXPECT_EQ(runs[i], label->text) << i;
        EXPECT_EQ(colours[i], *reinterpret_cast<const uint32_t*>(label->color)) << i;
        EXPECT_FLOAT_EQ(std::trunc(x), label->position.x) << i;
        EXPECT_FLOAT_EQ(parts.labels[0]->position.y, label->position.y) << i;
        // Each run starts where the previous truncated start plus its measured width ends, so only
        // the start of each run is rounded, never the sum.
        x = std::trunc(x) + runWidth(runs[i]);
    }
}

TEST_F(MessageBoxLayout, TitleAndMinimumWidths)
{
    // A title wider than the button row, narrower than the wrap width.
    std::wstring wide = L"Title";
    // The title grows one letter at a time until the large font measures it over 340. That makes
    // it wider than the 330 button row but still short of the 600 wrap width.
    while (large->getTextExtents(wide, true, nullptr).x <= 340.0f)
        wide += L"e";
    const float wideWidth = large->getTextExtents(wide, true, nullptr).x;
    ASSERT_GT(wideWidth, 330.0f);
    ASSERT_LT(wideWidth, 600.0f);
    const float fH = static_cast<float>(medium->fontHeight);
    const float titleHeight = static_cast<float>(large->fontHeight) + L;
    struct Case
    {
        const char* what;
        std::wstring title;
        const wchar_t* first;
        float contentWidth;
        float contentHeight;
    };
    // A title adds the large font's height and one line step above the text. Without a row,
    // content keeps the 192 minimum unless the title is wider.
    const Case cases[] = {
        {"wide title over buttons", wide, nullptr, wideWidth, fH + titleHeight + L + 50.0f},
        {"wide title alone", wide, L"", wideWidth, fH + titleHeight},
        {"short title, no buttons", L"Hm", L"", 192.0f, fH + titleHeight},
        {"no title, no buttons", L"", L"", 192.0f, fH},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        ContextMessageBox* b = box(L"Hi", test.first, L"", test.title);
        BoxParts parts(b);
        EXPECT_FLOAT_EQ(test.contentWidth + 100.0f, parts.panels[0]->pSkin->width);
        EXPECT_FLOAT_EQ(test.contentHeight + 100.0f, parts.panels[0]->pSkin->height);
        // With a title, the title takes the top position, centred on x 0, and the text's first
        // line drops by the title's height.
        const float top = test.contentHeight / 2.0f;
        if (test.title.empty())
        {
            ASSERT_EQ(1u, parts.labels.size());
            EXPECT_FLOAT_EQ(top, parts.labels[0]->position.y);
            continue;
        }
        ASSERT_EQ(2u, parts.labels.size());
        const TextLabel* title = parts.labels[0];
        EXPECT_EQ(test.title, title->text);
        EXPECT_EQ(large, title->pFont);
        EXPECT_EQ(Vector3(0.0f, top, 0.0f), title->position);
        EXPECT_EQ(5, title->alignFlags); // centred
        EXPECT_FALSE(title->bShadow);
        EXPECT_EQ(medium, parts.labels[1]->pFont);
        EXPECT_FLOAT_EQ(top - titleHeight, parts.labels[1]->position.y);
    }
}

TEST_F(MessageBoxLayout, NeverNarrowerThanTall)
{
    std::wstring text = L"1";
    // The text "1|2|…|20" yields twenty labels, one per number, separated by the bars.
    for (int i = 2; i <= 20; ++i)
        text += L"|" + std::to_wstring(i);
    ContextMessageBox* b = box(text, L"", L"");
    BoxParts parts(b);
    ASSERT_EQ(20u, parts.labels.size());
    const float height = 19.0f * L + static_cast<float>(medium->fontHeight);
    // Nineteen steps plus one font height make the content taller than the 192 minimum width. The
    // width is therefore raised to equal the height, keeping the panel square.
    ASSERT_GT(height, 192.0f);
    EXPECT_FLOAT_EQ(height + 100.0f, parts.panels[0]->pSkin->width);
    EXPECT_FLOAT_EQ(height + 100.0f, parts.panels[0]->pSkin->height);
}

TEST_F(MessageBoxLayout, EverythingStandsAroundTheBoxCentre)
{
    // Built by hand so that boxCentre can be set before build. firstLabel is left as constructed,
    // matching the reference box that passes nullptr.
    ContextMessageBox* b = new ContextMessageBox();
    boxes.push_back(b);
    b->boxCentre = Vector3(30.0f, -20.0f, 0.0f);
    b->title = L"Title";
    b->text = L"Text";
    b->secondLabel = L"No";
    b->build();
    BoxParts parts(b);
    ContextMessageBox* reference = box(L"Text", nullptr, L"No", L"Title");
    BoxParts expected(reference);
    ASSERT_EQ(expected.labels.size(), parts.labels.size());
    // Every part of the box must be its reference position at the origin moved by exactly
    // boxCentre, with no rounding or scaling.
    EXPECT_EQ(expected.panels[0]->position + b->boxCentre, parts.panels[0]->position);
    for (size_t i = 0; i < parts.labels.size(); ++i)
        EXPECT_EQ(expected.labels[i]->position + b->boxCentre, parts.labels[i]->position) << i;
    EXPECT_EQ(reference->firstButton->position + b->boxCentre, b->firstButton->position);
    EXPECT_EQ(reference->secondButton->position + b->boxCentre, b->secondButton->position);
}

} // namespace
