// Menu items and buttons as a screen ticks them: construction, mirroring, hover and its fade,
// the press pulse, focus points, the caption fit, and the press, release and confirmation rules
// of buttons.

#include "MenuFixture.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "../effects/TestFont.h"
#include "ContextMessageBox.h"
#include "MenuButton.h"
#include "MenuButtonBack.h"
#include "MenuItem.h"
#include "SkinFrame.h"

using namespace menutest;

namespace
{
// Adds two helpers to the shared fixture: one that puts a widget on a freshly pushed screen, and
// one that fakes a finger on the touch list. Because the fixture has no video device, window
// pixels and design units are the same here.
class MenuItemTest : public MenuFixture
{
protected:
    // A pushed, entered menu with the widget at world (0, 0): design (400, 240).
    template <class Widget> Widget* onMenu(Widget* widget)
    {
        menu = pushMenu();
        menu->addNavigable(widget);
        // The one frame lets the stack enter the new screen and tick it once. Each test therefore
        // starts with the widget already laid out and ticked, and the test's own frames count from
        // there.
        frame();
        return widget;
    }

    // A touch record of touch input, pressed in the next frame at a design point.
    Touch* fingerDown(float x, float y)
    {
        // The record is built by hand as the input would build it for a finger. Setting tag to -1
        // and giving it a press frame makes it look like a fresh touch.
        Touch* touch = new Touch();
        touch->tag = -1;
        // Stamping the press one frame ahead means the next frame() is the one that sees the
        // finger go down, just as a press from the entry module would arrive.
        touch->pressFrame = engine->frameNumber + 1;
        touch->windowPosition = Vector3(x, y, 0.0f);
        // Start, previous and current positions are the same, so the record shows no movement and
        // so no drag.
        touch->startWindowPosition = touch->windowPosition;
        touch->previousWindowPosition = touch->windowPosition;
        input->touches.appendChild(touch);
        return touch;
    }

    // Copies the four channel bytes into a vector. One EXPECT_EQ then compares and prints all of
    // red, green, blue and alpha together.
    static std::vector<int> colour(const uint8_t c[4]) { return {c[0], c[1], c[2], c[3]}; }

    // Set by every onMenu call. In the looping tests it points at that iteration's screen, and the
    // loop closes the screen before building the next one.
    TestMenu* menu = nullptr;
};
}

TEST_F(MenuItemTest, ConstructionMakesOwnedNineSliceFramesAndTheDefaults)
{
    MeasuringFont medium;
    // The font is set before construction, so the check that follows shows the item takes the
    // global medium font when it is built.
    global->fontMedium = &medium.font;
    MenuItem item(10.0f, 20.0f, 0.0f, L"Caption", L"Hint");
    EXPECT_EQ(item.font, &medium.font);
    EXPECT_POINT(item.position, 10, 20);
    EXPECT_POINT(item.highlight.position, 10, 20);
    EXPECT_TRUE(item.bHasInvXform);
    EXPECT_EQ(item.caption, L"Caption");
    EXPECT_EQ(item.hint, L"Hint");
    EXPECT_TRUE(item.inactiveHint.empty());
    EXPECT_FLOAT_EQ(item.baseScale, 1.0f);
    EXPECT_EQ(item.captionLocation, 4);
    EXPECT_FALSE(item.bInactive);
    EXPECT_TRUE(item.bShadow);
    EXPECT_FALSE(item.bFocusable);
    EXPECT_EQ(colour(item.normalColour), (std::vector<int>{255, 128, 128, 255}));
    EXPECT_EQ(colour(item.hoverColour), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ(colour(item.currentColour), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(colour(item.inactiveColour), (std::vector<int>{128, 0, 0, 128}));

    const struct
    {
        Renderable* owner;
        const wchar_t* source;
    } frames[] = {{&item, L"gui-game-editbox:0"}, {&item.highlight, L"gui-game-editbox:1"}};
    // The fixture's editbox texture has skin 0 as the frame and skin 1 as the highlight, both 40
    // high. Each one is wrapped in its own nine-slice frame with side margins of 25 and none at
    // the top or bottom.
    for (const auto& f : frames)
    {
        SCOPED_TRACE(testing::Message() << wideToUtf8(f.source));
        SkinFrame* frame = dynamic_cast<SkinFrame*>(f.owner->pSkin);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(f.owner->bOwnsSkin);
        EXPECT_EQ(static_cast<Skin*>(frame->pSource), engine->resourceManager->find(f.source, true));
        EXPECT_EQ(frame->marginLeft, 25);
        EXPECT_EQ(frame->marginTop, 0);
        EXPECT_EQ(frame->marginBottom, 0);
        EXPECT_EQ(frame->marginRight, 25);
        EXPECT_FLOAT_EQ(frame->width, 256.0f);
        EXPECT_FLOAT_EQ(frame->height, 40.0f);
    }

    MenuButton button(0.0f, 0.0f, 0.0f, L"B", L"");
    SkinFrame* buttonFrame = dynamic_cast<SkinFrame*>(button.pSkin);
    ASSERT_NE(buttonFrame, nullptr);
    EXPECT_EQ(static_cast<Skin*>(buttonFrame->pSource),
              engine->resourceManager->find(L"gui-game-button:0", true));
    EXPECT_EQ(static_cast<Skin*>(dynamic_cast<SkinFrame*>(button.highlight.pSkin)->pSource),
              engine->resourceManager->find(L"gui-game-button:1", true));
    EXPECT_FLOAT_EQ(buttonFrame->width, 256.0f);
    EXPECT_FLOAT_EQ(buttonFrame->height, 48.0f);
    EXPECT_EQ(button.captionLocation, 5);
    EXPECT_EQ(button.confirmAnswer, -1);
    EXPECT_TRUE(button.confirmTitle.empty());
    EXPECT_TRUE(button.confirmText.empty());

    // setWidth widens both the frame and the highlight to the new width and leaves their height at
    // 40.
    item.setWidth(300);
    EXPECT_FLOAT_EQ(item.pSkin->width, 300.0f);
    EXPECT_FLOAT_EQ(item.highlight.pSkin->width, 300.0f);
    EXPECT_FLOAT_EQ(item.pSkin->height, 40.0f);
    item.setPosition(-30.0f, 5.0f, 1.0f);
    EXPECT_POINT(item.position, -30, 5);
    EXPECT_POINT(item.highlight.position, -30, 5);
}

TEST_F(MenuItemTest, ItemsBuiltInARightToLeftLanguageMirrorThemselves)
{
    // The flag is raised before anything is built because the mirroring is done at construction.
    // An item at x 100 lands at -100, and its caption moves from location 4 to 6. The button keeps
    // caption location 5 in either direction.
    language->bRightToLeft = 1;
    MenuContext screen;
    MenuItem item(100.0f, 20.0f, 0.0f, L"C", L"");
    EXPECT_POINT(item.position, -100, 20);
    EXPECT_POINT(item.highlight.position, -100, 20);
    EXPECT_EQ(item.captionLocation, 6);
    MenuButton button(100.0f, 0.0f, 0.0f, L"B", L"");
    EXPECT_POINT(button.position, -100, 0);
    EXPECT_EQ(button.captionLocation, 5);
    // setPosition takes the point as given.
    item.setPosition(100.0f, 0.0f, 0.0f);
    EXPECT_POINT(item.position, 100, 0);
}

TEST_F(MenuItemTest, HoverFollowsTheFrameAndBaseScaleWidensIt)
{
    MenuItem* item = onMenu(new MenuItem(0.0f, 0.0f, 0.0f, L"", L""));
    // Each case moves the mouse and ticks once. With baseScale 1 the frame reaches 128 to each
    // side and 20 up and down, so 127 and 19 are inside while 129 and 21 are outside. With
    // baseScale 2 the frame is 512 x 80: +200 and +30 are inside, and +260 is past the 256 edge.
    const struct
    {
        float baseScale;
        int x, y;
        bool hovered;
    } cases[] = {
        // The frame is 256 x 40 around the item's position (world (0, 0) = design (400, 240)).
        {1.0f, 400, 240, true},       {1.0f, 400 + 127, 240, true},  {1.0f, 400 + 129, 240, false},
        {1.0f, 400 - 127, 240, true}, {1.0f, 400 - 129, 240, false}, {1.0f, 400, 240 + 19, true},
        {1.0f, 400, 240 + 21, false}, {1.0f, 400, 240 - 19, true},   {1.0f, 400, 240 - 21, false},
        {2.0f, 400 + 200, 240, true}, {2.0f, 400, 240 + 30, true},   {2.0f, 400 + 260, 240, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ") base scale " << c.baseScale);
        // baseScale is set before the move and the frame, so the very tick that decides bHovered
        // already uses the scaled frame.
        item->baseScale = c.baseScale;
        mouseMove(c.x, c.y);
        frame();
        EXPECT_EQ(item->bHovered, c.hovered);
    }
}

TEST_F(MenuItemTest, MouseHoverFadesInAndOutOverAQuarterSecond)
{
    MenuItem* item = onMenu(new MenuItem(0.0f, 0.0f, 0.0f, L"", L""));
    EXPECT_EQ(item->hoverAmount, 0.0);
    mouseMove(400, 240);
    // hoverAmount moves 1/8 per frame of 1/32 s, so after four frames it is 0.5. At that point
    // green and blue sit half way between 128 and 255, which comes out as 191. The value is
    // clamped at 1 and at 0, which is why the extra frames change nothing.
    frames(4);
    EXPECT_NEAR(item->hoverAmount, 0.5, 1e-9);
    EXPECT_EQ(colour(item->currentColour), (std::vector<int>{255, 191, 191, 255}));
    frames(4);
    EXPECT_NEAR(item->hoverAmount, 1.0, 1e-9);
    frames(4);
    EXPECT_NEAR(item->hoverAmount, 1.0, 1e-9);
    EXPECT_EQ(colour(item->currentColour), (std::vector<int>{255, 255, 255, 255}));

    mouseMove(400, 400);
    // Fading out runs at the same rate, so two frames take 1.0 down to 0.75 and six more reach 0.
    frames(2);
    EXPECT_NEAR(item->hoverAmount, 0.75, 1e-9);
    frames(6);
    EXPECT_NEAR(item->hoverAmount, 0.0, 1e-9);
    frames(2);
    EXPECT_NEAR(item->hoverAmount, 0.0, 1e-9);
    EXPECT_EQ(colour(item->currentColour), (std::vector<int>{255, 128, 128, 255}));

    // An inactive item shows the inactive colour even while the mouse is over it and the hover has
    // had a full quarter second.
    item->bInactive = true;
    mouseMove(400, 240);
    frames(8);
    EXPECT_EQ(colour(item->currentColour), (std::vector<int>{128, 0, 0, 128}));
}

TEST_F(MenuItemTest, TouchHoverShowsOnlyWhileTheFingerIsDownOnTheItem)
{
    MenuItem* item = onMenu(new MenuItem(0.0f, 0.0f, 0.0f, L"", L""));
    // In touch mode the pointer alone marks the item as hovered, but hoverAmount stays 0 until a
    // finger is down on it. It then jumps straight to 1 with no fade, and drops back to 0 in the
    // frame the finger is released.
    input->setInputMode(IxoInput::INPUT_MODE_TOUCH);
    input->setPointerPosition(400.0f, 240.0f, 0.0f);
    frame();
    EXPECT_TRUE(item->bHovered);
    EXPECT_EQ(item->hoverAmount, 0.0);

    Touch* finger = fingerDown(410.0f, 245.0f);
    frame();
    EXPECT_EQ(item->hoverAmount, 1.0);
    frame();
    EXPECT_EQ(item->hoverAmount, 1.0);
    // The release is stamped one frame ahead, just like the press, so it is the next frame that
    // sees the finger leave.
    finger->releaseFrame = engine->frameNumber + 1;
    frame();
    EXPECT_EQ(item->hoverAmount, 0.0);

    // Down elsewhere: nothing.
    fingerDown(100.0f, 100.0f);
    frames(2);
    EXPECT_FALSE(item->bHovered);
    EXPECT_EQ(item->hoverAmount, 0.0);
}

TEST_F(MenuItemTest, APressOverTheItemPulsesOneDampedSinePeriod)
{
    MenuItem* item = onMenu(new MenuItem(0.0f, 0.0f, 0.0f, L"", L""));
    mouseDown(400, 240);
    frame();
    // In the press frame the pulse is 1, and sin(-2π) is 0, so the item's scale is still 1.
    EXPECT_FLOAT_EQ(item->clickPulse, 1.0f);
    EXPECT_FLOAT_EQ(item->scale.x, 1.0f);
    EXPECT_FLOAT_EQ(item->scale.y, 1.0f);
    frame();
    // The pulse falls by 4/32 each frame, so it lasts eight frames. At 0.875 the sine is about
    // 0.707, which gives x about 1.093. y is the reciprocal, so the area stays the same.
    const float pulse = 1.0f - 4.0f / 32.0f;
    const float f = 1.0f + 0.15f * pulse * std::sin(-2.0f * 3.14159265f * pulse);
    EXPECT_FLOAT_EQ(item->clickPulse, pulse);
    EXPECT_NEAR(item->scale.x, f, 1e-5f);
    EXPECT_NEAR(item->scale.y, 1.0f / f, 1e-5f);
    EXPECT_GT(item->scale.x, 1.09f); // wider while flatter
    // Seven more frames take 0.875 down by 7 × 0.125 to exactly 0, and the scale returns to 1.
    frames(7);
    EXPECT_FLOAT_EQ(item->clickPulse, 0.0f);
    EXPECT_FLOAT_EQ(item->scale.x, 1.0f);
    EXPECT_FLOAT_EQ(item->scale.y, 1.0f);

    // The pulse works around baseScale.
    item->baseScale = 2.0f;
    frame();
    EXPECT_FLOAT_EQ(item->scale.x, 2.0f);
    EXPECT_FLOAT_EQ(item->scale.y, 2.0f);
    item->baseScale = 1.0f;
    frame();

    // Inactive, or pressed elsewhere: no pulse.
    item->bInactive = true;
    clickAt(400, 240);
    EXPECT_FLOAT_EQ(item->clickPulse, 0.0f);
    item->bInactive = false;
    clickAt(100, 100);
    EXPECT_FLOAT_EQ(item->clickPulse, 0.0f);
    // A plain item never clicks by itself.
    clickAt(400, 240);
    EXPECT_GT(item->clickPulse, 0.0f);
    EXPECT_FALSE(item->wasClicked());
}

TEST_F(MenuItemTest, FocusPointIsAQuarterFrameBelowTheCentreWhetherFocusableOrNot)
{
    MenuContext screen;
    MenuItem* item = new MenuItem(10.0f, 20.0f, 0.0f, L"", L"");
    screen.addNavigable(item);
    EXPECT_FALSE(item->bFocusable);
    // World (10, 20) is design (410, 260). The focus point is 10 less in y, a quarter of the
    // 40-high frame, which gives 250. Any other index returns the (-1, -1, -1) end mark.
    EXPECT_POINT(item->focusPoint(0), 410, 250);
    EXPECT_POINT(item->focusPoint(1), -1, -1);
    EXPECT_FLOAT_EQ(item->focusPoint(1).z, -1.0f);
    // Searching upward from (400, 100) still finds the item's point, even though bFocusable is
    // false.
    EXPECT_POINT(screen.findNavigable(Vector3(400, 100, 0), MenuContext::NAV_UP), 410, 250);
}

TEST_F(MenuItemTest, FitTextScaleShrinksOnlyTextWiderThanTheFrameLessItsHeight)
{
    MeasuringFont font;
    MenuItem item(0.0f, 0.0f, 0.0f, L"", L"");
    item.font = &font.font;
    // A 10-high frame with 25-unit side margins. fitTextScale leaves out one frame height, so a
    // width of 266 leaves 256 for the text.
    item.setSkins(addFrameTexture(L"thin", 10), 25, 0, 0, 25);
    item.setWidth(266); // w = 266 - 10 = 256
    ASSERT_FLOAT_EQ(item.pSkin->height, 10.0f);

    auto width = [&](const std::wstring& text) { return font.font.getTextExtents(text, false, nullptr).x; };
    // The longest run of letters that fits in 256, and one letter more.
    std::wstring fits = L"A";
    // Grows a run of A's one letter at a time for as long as it still fits in 256 units with
    // MeasuringFont's widths. That gives the widest string that needs no shrinking, and one letter
    // more gives the narrowest that does.
    while (width(fits + L"A") <= 256.0f)
        fits += L"A";
    const std::wstring over = fits + L"A";
    const std::wstring doubled = over + over;
    ASSERT_GT(width(over), 256.0f);

    EXPECT_FLOAT_EQ(item.fitTextScale(fits), 1.0f);
    EXPECT_FLOAT_EQ(item.fitTextScale(L"AB"), 1.0f);
    // Text that is too wide is scaled to exactly fill the space. For example, doubling the
    // over-long string gives a scale a little under one half.
    EXPECT_FLOAT_EQ(item.fitTextScale(over), 256.0f / width(over));
    EXPECT_FLOAT_EQ(item.fitTextScale(doubled), 256.0f / width(doubled));
    EXPECT_LT(item.fitTextScale(doubled), 0.51f);

    // width - height of 10 or less: never shrunk.
    item.setWidth(20);
    EXPECT_FLOAT_EQ(item.fitTextScale(doubled), 1.0f);
    item.setWidth(21);
    EXPECT_FLOAT_EQ(item.fitTextScale(doubled), 11.0f / width(doubled));
}

TEST_F(MenuItemTest, OnClickRaisesTheFlagAndPlaysTheClickUntilPolled)
{
    MenuItem item(0.0f, 0.0f, 0.0f, L"", L"");
    // Called once first to move the mark past anything earlier, so the next call reports only what
    // onClick itself plays.
    soundPlayed();
    item.onClick();
    EXPECT_TRUE(soundPlayed());
    EXPECT_TRUE(item.bClicked);
    // wasClicked reports the flag once and then clears it, so the second poll is false and does
    // not play the sound again.
    EXPECT_TRUE(item.wasClicked());
    EXPECT_FALSE(item.wasClicked());
    EXPECT_FALSE(soundPlayed());
}

namespace
{
// A press, the mouse position during the two held frames, and the release point, together with
// whether that sequence should click the button.
struct PressCase
{
    const char* what;
    int pressX, pressY; // design point of the press
    int moveX, moveY;   // where the mouse is in the held frames
    int releaseX, releaseY;
    bool clicks;
};
}

TEST_F(MenuItemTest, ButtonsClickOnAReleaseOfAPressThatBeganOnThem)
{
    // The button spans design x 272..527 and y 216..263; a drag is a move of more than 20 units.
    const PressCase cases[] = {
        {"press and release on it", 400, 240, 400, 240, 400, 240, true},
        {"released off it without a drag", 400, 255, 400, 255, 400, 270, true},
        {"dragged off and released off it", 400, 240, 400, 300, 400, 300, false},
        {"dragged off and back, released on it", 400, 240, 400, 300, 410, 240, true},
        {"pressed off it, released on it", 400, 300, 400, 300, 400, 240, false},
    };
    for (const PressCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        MenuButton* button = onMenu(new MenuButton(0.0f, 0.0f, 0.0f, L"B", L""));
        soundPlayed();
        mouseDown(c.pressX, c.pressY);
        frame();
        // Two held frames: the record sees the drag in the second.
        mouseMove(c.moveX, c.moveY);
        frames(2);
        mouseUp(c.releaseX, c.releaseY);
        frame();
        EXPECT_EQ(button->wasClicked(), c.clicks);
        EXPECT_EQ(soundPlayed(), c.clicks);
        // The poll above has already cleared the flag. This frame checks that the finished press
        // does not click a second time.
        frame();
        EXPECT_FALSE(button->wasClicked());
        // Finishing the screen and ticking once clears it away, so the next case gets a fresh
        // screen and button.
        menu->bFinished = true;
        frame();
    }
}

TEST_F(MenuItemTest, InactiveHiddenOrAlreadyClaimedButtonsDoNotClick)
{
    MenuButton* button = onMenu(new MenuButton(0.0f, 0.0f, 0.0f, L"B", L""));
    button->bInactive = true;
    clickAt(400, 240);
    EXPECT_FALSE(button->wasClicked());
    EXPECT_FLOAT_EQ(button->clickPulse, 0.0f);
    button->bInactive = false;

    button->bHidden = true;
    clickAt(400, 240);
    EXPECT_FALSE(button->wasClicked());
    button->bHidden = false;

    // Another consumer took the record first.
    IxoBase other;
    mouseDown(400, 240);
    // The record is handed to another handler after the press but before the frame, so when the
    // button ticks it finds the record taken.
    input->setTouchHandler(0, &other);
    frame();
    EXPECT_EQ(input->getTouchHandler(0), &other);
    mouseUp(400, 240);
    frames(2);
    EXPECT_FALSE(button->wasClicked());

    // With nothing changed the same click works, which shows the earlier failures came from the
    // states being tested.
    clickAt(400, 240);
    EXPECT_TRUE(button->wasClicked());
}

TEST_F(MenuItemTest, AConfirmingButtonAsksAndClicksInItsFirstTickAfterYes)
{
    const struct
    {
        const wchar_t* title;
        const wchar_t* text;
    } askers[] = {{L"", L"Really?"}, {L"Sure", L""}, {L"Sure", L"Really?"}};
    for (const auto& a : askers)
    {
        SCOPED_TRACE(testing::Message()
                     << "title '" << wideToUtf8(a.title) << "' text '" << wideToUtf8(a.text) << "'");
        MenuButton* button = onMenu(new MenuButton(0.0f, 0.0f, 0.0f, L"B", L""));
        button->confirmTitle = a.title;
        button->confirmText = a.text;
        soundPlayed();
        // A title, a text, or both makes the click push a Yes/No box instead of clicking, and no
        // sound plays. The box writes its answer into the button's confirmAnswer, which is still
        // -1 while the question is open.
        clickAt(400, 240);
        EXPECT_FALSE(button->wasClicked());
        EXPECT_FALSE(soundPlayed());
        ContextMessageBox* box = dynamic_cast<ContextMessageBox*>(stack->top());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->title, a.title);
        EXPECT_EQ(box->text, a.text);
        EXPECT_EQ(box->firstLabel, language->getText(TXT_YES));
        EXPECT_EQ(box->secondLabel, language->getText(TXT_NO));
        EXPECT_EQ(box->pAnswer, &button->confirmAnswer);
        EXPECT_EQ(button->confirmAnswer, -1);

        // NO: the answer stays and nothing happens.
        box->answer(1);
        frames(3);
        EXPECT_EQ(stack->top(), menu);
        EXPECT_EQ(button->confirmAnswer, 1);
        EXPECT_FALSE(button->wasClicked());

        // Asked again: the box resets the cell; YES clicks in the next tick of the button's screen.
        clickAt(400, 240);
        box = dynamic_cast<ContextMessageBox*>(stack->top());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(button->confirmAnswer, -1);
        // The answer is written at once. The click, its sound and the reset of the cell to -1
        // happen only in the next tick of the button's screen, which is the top again by then.
        box->answer(0);
        EXPECT_EQ(button->confirmAnswer, 0);
        frame();
        EXPECT_EQ(stack->top(), menu);
        EXPECT_TRUE(button->wasClicked());
        EXPECT_TRUE(soundPlayed());
        EXPECT_EQ(button->confirmAnswer, -1);
        frame();
        EXPECT_FALSE(button->wasClicked());

        menu->bFinished = true;
        frame();
    }
}

TEST_F(MenuItemTest, AButtonWithoutQuestionClicksAtOnce)
{
    // With both title and text empty no box is pushed, and the release clicks straight away on the
    // same screen.
    MenuButton* button = onMenu(new MenuButton(0.0f, 0.0f, 0.0f, L"B", L""));
    clickAt(400, 240);
    EXPECT_EQ(stack->top(), menu);
    EXPECT_TRUE(button->wasClicked());
}

TEST_F(MenuItemTest, BackButtonClicksAndClosesTheTopScreen)
{
    MenuButtonBack* back = onMenu(new MenuButtonBack(0.0f, 0.0f, 0.0f, L"Back", L""));
    TestMenu* own = menu;
    EXPECT_EQ(back->captionLocation, 5);
    soundPlayed();
    mouseDown(400, 240);
    frame();
    mouseUp(400, 240);
    // In the release frame the back button plays the click, raises its flag and finishes its
    // screen. The next frame removes that screen from the stack, leaving it empty.
    frame();
    EXPECT_TRUE(soundPlayed());
    EXPECT_TRUE(own->bFinished);
    EXPECT_TRUE(back->bClicked);
    frame();
    EXPECT_EQ(stack->top(), nullptr);

    // It is the top screen that goes, whoever owns the button.
    TestMenu* lower = pushMenu();
    MenuButtonBack* lowerBack = new MenuButtonBack(0.0f, 0.0f, 0.0f, L"Back", L"");
    lower->addNavigable(lowerBack);
    TestMenu* upper = pushMenu();
    frame();
    // The button belongs to the lower screen, yet its click finishes the upper one, the screen on
    // top of the stack.
    lowerBack->onClick();
    EXPECT_TRUE(upper->bFinished);
    EXPECT_FALSE(lower->bFinished);
}

TEST_F(MenuItemTest, AnUnknownCaptionLocationIsFatalOnTheFirstRender)
{
    // Off screen, so that nothing reaches the (absent) video device before the caption is placed.
    TestMenu screen;
    MenuItem* item = new MenuItem(5000.0f, 0.0f, 0.0f, L"C", L"");
    screen.addNavigable(item);
    // Location 7 is past the values the constructors use, which are 4, 5 and 6, and rendering
    // treats it as fatal.
    item->captionLocation = 7;
    // The fatal message goes to standard output; the death test reads standard error.
    EXPECT_EXIT(
        {
            std::fflush(stdout);
            dup2(2, 1);
            screen.render();
        },
        ::testing::ExitedWithCode(255), "Error: Invalid caption location\\.");
}
