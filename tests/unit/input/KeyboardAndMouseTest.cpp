// The input state as readers see it: keyboard codes in DirectInput numbering published once per
// frame, modifiers, the typed character, key repeat, mouse buttons, the pointer and input modes.

#include "InputFixture.h"

#include <vector>

#include "InputCodes.h"
#include "IxoBase.h"

namespace
{
// Counts onInputModeChange calls. The mode test below expects every live instance to be told, with
// nothing done beyond constructing it.
class InputModeRecorder : public IxoBase
{
public:
    void onInputModeChange() override { ++changes; }
    int changes = 0;
};
}

class KeyboardTest : public InputFixture
{
};

// Each case looks up sdlKeyToCode by SDL symbol. A code of 0 means the symbol publishes nothing.
TEST_F(KeyboardTest, SymbolsMapToTheirCodes)
{
    // clang-format off
    const struct { int symbol; int code; } cases[] = {
        { SDLK_a, DIK_A }, { SDLK_q, DIK_Q }, { SDLK_z, DIK_Z }, { SDLK_0, DIK_0 }, { SDLK_1, DIK_1 },
        { SDLK_9, DIK_9 }, { SDLK_F1, DIK_F1 }, { SDLK_F10, DIK_F10 }, { SDLK_F11, DIK_F11 },
        { SDLK_F15, DIK_F15 }, { SDLK_KP0, DIK_NUMPAD0 }, { SDLK_KP7, DIK_NUMPAD7 },
        { SDLK_KP_ENTER, DIK_NUMPADENTER }, { SDLK_KP_PERIOD, DIK_DECIMAL }, { SDLK_UP, DIK_UP },
        { SDLK_LEFT, DIK_LEFT }, { SDLK_PAGEUP, DIK_PRIOR }, { SDLK_PAGEDOWN, DIK_NEXT },
        { SDLK_BACKSPACE, DIK_BACK }, { SDLK_ESCAPE, DIK_ESCAPE }, { SDLK_SPACE, DIK_SPACE },
        { SDLK_RETURN, DIK_RETURN }, { SDLK_BACKQUOTE, DIK_GRAVE }, { SDLK_QUOTE, DIK_APOSTROPHE },
        { SDLK_LALT, DIK_LMENU }, { SDLK_RALT, DIK_RMENU }, { SDLK_LSUPER, DIK_LWIN },
        { SDLK_PRINT, DIK_SYSRQ }, { SDLK_SYSREQ, DIK_SYSRQ },
        // Shifted symbols land on the key that carries them.
        { SDLK_EXCLAIM, DIK_1 }, { SDLK_QUOTEDBL, DIK_2 }, { SDLK_AT, DIK_2 }, { SDLK_ASTERISK, DIK_8 },
        { SDLK_RIGHTPAREN, DIK_0 }, { SDLK_UNDERSCORE, DIK_MINUS }, { SDLK_PLUS, DIK_EQUALS },
        { SDLK_COLON, DIK_SEMICOLON }, { SDLK_LESS, DIK_COMMA }, { SDLK_QUESTION, DIK_SLASH },
        // The odd ones.
        { SDLK_RMETA, DIK_RMENU }, { SDLK_MODE, DIK_RMENU }, { SDLK_LMETA, DIK_LMENU },
        { SDLK_RSUPER, DIK_APPS }, { SDLK_BREAK, DIK_PAUSE },
        // Unmapped.
        { SDLK_CLEAR, 0 }, { SDLK_WORLD_0, 0 }, { SDLK_WORLD_95, 0 }, { SDLK_COMPOSE, 0 },
        { SDLK_HELP, 0 }, { SDLK_MENU, 0 }, { SDLK_POWER, 0 }, { SDLK_EURO, 0 }, { SDLK_UNDO, 0 },
        { 0, 0 }, { 200, 0 }
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(input->sdlKeyToCode[c.symbol], c.code) << "symbol " << c.symbol;

    // Exactly 128 symbols carry a code, so adding or removing a mapping must change this count
    // too. The table spans every symbol up to SDLK_LAST.
    int mapped = 0;
    for (int symbol = 0; symbol < IxoInput::SDL_KEY_COUNT; ++symbol)
        if (input->sdlKeyToCode[symbol] != 0)
            ++mapped;
    EXPECT_EQ(mapped, 128);
    EXPECT_EQ(IxoInput::SDL_KEY_COUNT, static_cast<int>(SDLK_LAST));
}

// keyDown and keyUp only record the key; the update publishes it. keyDownPrevious holds the
// previous frame's table, and getNewKeyPress reports a code that is down now but was not down
// before.
TEST_F(KeyboardTest, AKeyIsNewlyPressedOnlyInItsFirstFrame)
{
    keyDown(SDLK_RIGHT);
    EXPECT_EQ(input->keyDown[DIK_RIGHT], 0) << "nothing is seen before the update";
    update();
    EXPECT_EQ(input->keyDown[DIK_RIGHT], 1);
    EXPECT_EQ(input->keyDownPrevious[DIK_RIGHT], 0);
    EXPECT_EQ(input->getNewKeyPress(), DIK_RIGHT);
    update();
    EXPECT_EQ(input->keyDown[DIK_RIGHT], 1);
    EXPECT_EQ(input->getNewKeyPress(), 0);
    keyUp(SDLK_RIGHT);
    update();
    EXPECT_EQ(input->keyDown[DIK_RIGHT], 0);
    EXPECT_EQ(input->keyDownPrevious[DIK_RIGHT], 1);
}

// When several keys are new in one frame, the smallest code wins; DIK_X is the lowest of the three
// here.
TEST_F(KeyboardTest, SeveralNewKeysReportTheLowestCode)
{
    keyDown(SDLK_SPACE);
    keyDown(SDLK_x);
    keyDown(SDLK_UP);
    update();
    EXPECT_EQ(input->getNewKeyPress(), DIK_X);
}

TEST_F(KeyboardTest, AKeyPressedAndReleasedBetweenUpdatesIsDownForExactlyOneFrame)
{
    // A quick tap of Escape, Return or fire must be seen, as a mouse click in the same case is.
    keyDown(SDLK_ESCAPE, 27);
    keyUp(SDLK_ESCAPE);
    update();
    EXPECT_EQ(input->keyDown[DIK_ESCAPE], 1);
    EXPECT_EQ(input->getNewKeyPress(), DIK_ESCAPE);
    EXPECT_EQ(input->typedChar, 27) << "the typed character is kept for the frame";
    update();
    EXPECT_EQ(input->keyDown[DIK_ESCAPE], 0);
    EXPECT_EQ(input->keyDownPrevious[DIK_ESCAPE], 1);
    update();
    EXPECT_EQ(input->keyDownPrevious[DIK_ESCAPE], 0);

    // A tap followed by a new hold within the same frame stays held.
    keyDown(SDLK_RETURN);
    keyUp(SDLK_RETURN);
    keyDown(SDLK_RETURN);
    update();
    update();
    EXPECT_EQ(input->keyDown[DIK_RETURN], 1);

    // Releasing a key already seen down releases it in the next frame, as before.
    keyUp(SDLK_RETURN);
    update();
    EXPECT_EQ(input->keyDown[DIK_RETURN], 0);
}

// Characters go into a queue and come out one per update. A key with character 0 adds nothing,
// backspace's 127 becomes 8, and once the queue is empty the character is 0.
TEST_F(KeyboardTest, CharactersStruckWithinOneFrameArriveOnePerFrameInOrder)
{
    keyDown(SDLK_a, 'a');
    keyUp(SDLK_a);
    keyDown(SDLK_b, 'b');
    keyDown(SDLK_RIGHT, 0); // no character: takes no turn
    keyDown(SDLK_BACKSPACE, 127);
    update();
    std::vector<int> typed;
    for (int frame = 0; frame < 5; ++frame)
    {
        typed.push_back(input->typedChar);
        endFrame();
        update();
    }
    EXPECT_EQ(typed, (std::vector<int>{'a', 'b', 8, 0, 0}));

    // A stalled loop does not let the queue grow without bound.
    for (int i = 0; i < 1000; ++i)
        input->typeCharacter('x');
    EXPECT_LE(input->typedQueue.size(), 64u);
    // A zero character adds nothing, and the current character stays the 'x' already taken from
    // the queue.
    input->typeCharacter(0);
    EXPECT_EQ(input->typedChar, 'x');
}

// Expected codes: shift 1, ctrl 2, alt 3, ctrl with alt 4, ctrl with shift 5, alt with shift 6.
// Left and right keys are equal. All three together give 4, so ctrl with alt outranks shift, and a
// letter held with shift changes nothing.
TEST_F(KeyboardTest, ModifiersFollowTheHeldKeys)
{
    // clang-format off
    const struct { std::vector<int> symbols; int modifiers; } cases[] = {
        { {}, 0 },
        { { SDLK_LSHIFT }, 1 }, { { SDLK_RSHIFT }, 1 },
        { { SDLK_LCTRL }, 2 }, { { SDLK_RCTRL }, 2 },
        { { SDLK_LALT }, 3 }, { { SDLK_RALT }, 3 },
        { { SDLK_LCTRL, SDLK_RALT }, 4 }, { { SDLK_LCTRL, SDLK_LALT, SDLK_LSHIFT }, 4 },
        { { SDLK_RCTRL, SDLK_LSHIFT }, 5 }, { { SDLK_LALT, SDLK_RSHIFT }, 6 },
        { { SDLK_LSHIFT, SDLK_a }, 1 },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        // Each case is pressed, checked, then fully released and checked at 0, so no case leaves a
        // modifier behind for the next.
        for (int symbol : c.symbols)
            keyDown(symbol);
        update();
        EXPECT_EQ(input->modifiers, c.modifiers) << "case with " << c.symbols.size() << " keys";
        for (int symbol : c.symbols)
            keyUp(symbol);
        update();
        EXPECT_EQ(input->modifiers, 0);
    }
}

TEST_F(KeyboardTest, ShiftAGivesTheCapitalAndTheCodeOfA)
{
    keyDown(SDLK_LSHIFT);
    // The key code comes from the symbol (DIK_A), while the typed character comes from the event's
    // own character ('A').
    keyDown(SDLK_a, 'A');
    update();
    EXPECT_EQ(input->keyDown[DIK_A], 1);
    EXPECT_EQ(input->typedChar, 'A');
    EXPECT_EQ(input->modifiers, 1);
}

TEST_F(KeyboardTest, BackspaceTypesEightAndUnmappedKeysAreIgnored)
{
    // The typed character is set at keyDown itself, before any update, and 127 is turned into 8.
    keyDown(SDLK_BACKSPACE, 127);
    EXPECT_EQ(input->typedChar, 8);
    endFrame();
    // These symbols have no code, so neither key is published and their characters are not typed
    // either.
    keyDown(SDLK_WORLD_5, 0xe9);
    keyDown(SDLK_EURO, 0x20ac);
    update();
    EXPECT_EQ(input->typedChar, 0);
    EXPECT_EQ(input->getNewKeyPress(), DIK_BACK);
}

// Each update advances 1/16 s. The first report comes at frame 1 when the key is new. The delay of
// 4 frames gives frame 5, then the rate of 2 frames gives frames 7, 9, 11 and 13.
TEST_F(KeyboardTest, KeyRepeatFollowsDelayThenRate)
{
    // Frame steps of 1/16 s, delay 1/4 s, rate 1/8 s: exact in binary, so the frames are exact.
    input->repeatDelay = 0.25;
    input->repeatRate = 0.125;
    keyDown(SDLK_DOWN);
    std::vector<int> reported;
    for (int frame = 1; frame <= 14; ++frame)
    {
        update();
        if (input->getRepeatedKeyPress() == DIK_DOWN)
            reported.push_back(frame);
    }
    EXPECT_EQ(reported, (std::vector<int>{1, 5, 7, 9, 11, 13}));

    keyUp(SDLK_DOWN);
    update();
    EXPECT_EQ(input->getRepeatedKeyPress(), 0);
}

// b, new at frame 6, takes over repeating from a; b's first repeat would fall at frame 10, past
// the loop.
TEST_F(KeyboardTest, ANewKeyRestartsTheRepeatDelay)
{
    input->repeatDelay = 0.25;
    input->repeatRate = 0.125;
    keyDown(SDLK_a);
    std::vector<int> reported;
    for (int frame = 1; frame <= 8; ++frame)
    {
        if (frame == 6)
            keyDown(SDLK_b);
        update();
        if (int code = input->getRepeatedKeyPress())
            reported.push_back(frame * 1000 + code);
    }
    // a at 1 and 5; b new at 6, so a stops repeating and b waits its own delay.
    EXPECT_EQ(reported, (std::vector<int>{1000 + DIK_A, 5000 + DIK_A, 6000 + DIK_B}));
}

class KeyboardOffTest : public InputFixture
{
protected:
    // The constructor's text is read as the configuration, so both tracking settings start off.
    KeyboardOffTest() : InputFixture("[IxoInput]\nbTrackKeyboard=No\nbTrackJoystick=No\n") {}
};

TEST_F(KeyboardOffTest, NoCodeIsPublishedButTypedCharactersArrive)
{
    EXPECT_FALSE(input->bTrackKeyboard);
    // With joystick tracking on but keyboard tracking off, the button must still publish nothing,
    // which shows that keyboard tracking gates all published codes.
    input->bTrackJoystick = true; // joystick codes go through the same publishing
    SDL_Event button;
    std::memset(&button, 0, sizeof button);
    button.type = SDL_JOYBUTTONDOWN;
    button.jbutton.which = 0;
    button.jbutton.button = 0;
    input->handleEvent(button);
    keyDown(SDLK_LSHIFT);
    keyDown(SDLK_BACKSPACE);
    update();
    update();
    for (int code = 0; code < IxoInput::CODE_COUNT; ++code)
        ASSERT_EQ(input->keyDown[code], 0) << "code " << code;
    EXPECT_EQ(input->modifiers, 0);
    // Backspace still reaches the typed character as 8 while no code, not even a modifier, is
    // published.
    EXPECT_EQ(input->typedChar, 8);
}

// Loading the input writes each setting back with its default, and the value read back into
// repeatDelay matches.
TEST_F(KeyboardTest, SettingsAreWrittenWithTheirDefaults)
{
    MemoryIniFile* config = engine->userConfig;
    EXPECT_EQ(config->getString(L"IxoInput", L"bTrackKeyboard"), L"Yes");
    EXPECT_EQ(config->getString(L"IxoInput", L"bTrackJoystick"), L"No");
    EXPECT_DOUBLE_EQ(config->getDouble(L"IxoInput", L"joystickDeadZone"), 0.2);
    EXPECT_DOUBLE_EQ(config->getDouble(L"IxoInput", L"repeatRate"), 0.1);
    EXPECT_DOUBLE_EQ(config->getDouble(L"IxoInput", L"repeatDelay"), 0.25);
    EXPECT_DOUBLE_EQ(input->repeatDelay, 0.25);
}

class MouseTest : public InputFixture
{
};

// mouseButtonState 2 marks a press and release within one frame. The update shows down and
// pressed, the next shows released, and the third shows nothing.
TEST_F(MouseTest, AClickBetweenTwoUpdatesIsDownForExactlyOneFrame)
{
    for (int button : {0, 1, 2, 3})
    {
        input->onMouseButtonDown(button);
        input->onMouseButtonUp(button);
        EXPECT_EQ(input->mouseButtonState[button], 2);
        update();
        EXPECT_TRUE(input->isMouseButtonDown(button));
        EXPECT_TRUE(input->isMouseButtonPressed(button));
        EXPECT_FALSE(input->isMouseButtonReleased(button));
        update();
        EXPECT_FALSE(input->isMouseButtonDown(button));
        EXPECT_TRUE(input->isMouseButtonReleased(button));
        update();
        EXPECT_FALSE(input->isMouseButtonReleased(button));
    }
}

// A release of a button pressed in an earlier frame sets the pending state to 0. The next update
// then reports the release.
TEST_F(MouseTest, AHeldButtonStaysDownUntilItsRelease)
{
    input->onMouseButtonDown(1);
    update();
    update();
    EXPECT_TRUE(input->isMouseButtonDown(1));
    EXPECT_FALSE(input->isMouseButtonPressed(1));
    EXPECT_FALSE(input->isMouseButtonDown(0));
    input->onMouseButtonUp(1);
    EXPECT_EQ(input->mouseButtonState[1], 0) << "pressed in an earlier frame";
    update();
    EXPECT_TRUE(input->isMouseButtonReleased(1));
}

// Only buttons 0 to 3 exist. Other numbers change nothing, and queries for them answer false.
TEST_F(MouseTest, ButtonsOutsideTheRangeAreIgnored)
{
    input->onMouseButtonDown(4);
    input->onMouseButtonDown(-1);
    input->onMouseButtonUp(7);
    update();
    for (int button : {-1, 0, 1, 2, 3, 4, 100})
    {
        EXPECT_FALSE(input->isMouseButtonDown(button));
        EXPECT_FALSE(input->isMouseButtonPressed(button));
        EXPECT_FALSE(input->isMouseButtonReleased(button));
    }
}

// Wheel steps add up into z: 120 + 120 - 120 = 120. The position is clamped to 800 x 480, but the
// delta is computed from the raw positions: 1000 - 120 = 880 and -30 - 200 = -230. z does not
// change between the two updates, so its delta is 0.
TEST_F(MouseTest, InMouseModeThePointerFollowsTheMouseAndTheWheelIsItsDepth)
{
    input->setInputMode(IxoInput::INPUT_MODE_MOUSE);
    input->setMousePosition(120, 200);
    input->addMouseWheel(120);
    input->addMouseWheel(120);
    input->addMouseWheel(-120);
    update();
    EXPECT_EQ(input->pointerPosition, Vector3(120.0f, 200.0f, 120.0f));
    input->setMousePosition(1000, -30);
    update();
    EXPECT_EQ(input->pointerPosition, Vector3(800.0f, 0.0f, 120.0f)) << "clamped to the design screen";
    EXPECT_EQ(input->pointerDelta, Vector3(880.0f, -230.0f, 0.0f)) << "the delta is not clamped";
}

// The mode starts at 0. setInputMode() with no argument selects touch and centres the pointer at
// (400, 240). setPointerPosition stores the value as given, and only the update clamps x and y,
// leaving z alone.
TEST_F(MouseTest, APointerSetOutsideIsStoredAndClampedByTheNextUpdate)
{
    EXPECT_EQ(input->inputMode, 0);
    input->setInputMode();
    EXPECT_EQ(input->inputMode, IxoInput::INPUT_MODE_TOUCH);
    EXPECT_EQ(input->pointerPosition, Vector3(400.0f, 240.0f, 0.0f));
    input->setPointerPosition(-20.0f, 900.0f, 3.0f);
    EXPECT_EQ(input->pointerPosition, Vector3(-20.0f, 900.0f, 3.0f));
    update();
    EXPECT_EQ(input->pointerPosition, Vector3(0.0f, 480.0f, 3.0f));
    EXPECT_EQ(input->pointerDelta, Vector3()) << "touch mode without a record keeps the pointer";
}

// Setting the same mode twice notifies once. A real change also resets pointerDelta.
TEST_F(MouseTest, OnlyARealInputModeChangeNotifiesObjects)
{
    InputModeRecorder a;
    InputModeRecorder b;
    input->setInputMode(IxoInput::INPUT_MODE_MOUSE);
    input->setInputMode(IxoInput::INPUT_MODE_MOUSE);
    EXPECT_EQ(a.changes, 1);
    EXPECT_EQ(b.changes, 1);
    input->pointerDelta = Vector3(1.0f, 2.0f, 3.0f);
    input->setInputMode(IxoInput::INPUT_MODE_TOUCH);
    EXPECT_EQ(a.changes, 2);
    EXPECT_EQ(input->pointerDelta, Vector3());
}

// Only the second call, with IXO_MODE_OK and IXO_MODE_INACTIVE, drops touches and the published
// mouse flags. Published keys and the pending mouse state (1: pressed, not released) are left
// untouched.
TEST_F(MouseTest, LosingTheFocusDropsTouchesAndMouseFlagsOnly)
{
    keyDown(SDLK_a);
    mousePress(10, 10);
    update();
    ASSERT_TRUE(input->isMouseButtonDown(0));
    ASSERT_NE(input->getTouch(0), nullptr);

    input->onIXOmodeChange(IXO_MODE_INACTIVE, IXO_MODE_PRESENTATION_LOST);
    EXPECT_NE(input->getTouch(0), nullptr) << "only running -> inactive drops them";

    input->onIXOmodeChange(IXO_MODE_OK, IXO_MODE_INACTIVE);
    EXPECT_EQ(input->getTouch(0), nullptr);
    EXPECT_EQ(input->touches.countChildren(), 0);
    for (int button = 0; button < IxoInput::MOUSE_BUTTONS; ++button)
    {
        EXPECT_FALSE(input->mouseButtonDown[button]);
        EXPECT_FALSE(input->mouseButtonDownPrevious[button]);
    }
    EXPECT_EQ(input->keyDown[DIK_A], 1) << "key flags stay";
    EXPECT_EQ(input->mouseButtonState[0], 1) << "pending mouse states stay";
}

// Touch indices outside the records give null or false, and setting a handler when no record
// exists changes none of the queries.
TEST_F(MouseTest, QueriesOutOfRangeAnswerNothing)
{
    EXPECT_EQ(input->getTouch(-1), nullptr);
    EXPECT_EQ(input->getTouch(3), nullptr);
    EXPECT_FALSE(input->isTouchPressed(0));
    EXPECT_FALSE(input->isTouchDown(5));
    EXPECT_EQ(input->getTouchHandler(0), nullptr);
    input->setTouchHandler(0, router);
    EXPECT_FALSE(input->isAnyTouchPressed());
    EXPECT_EQ(input->countTouchesByUsage(0), 0);
    EXPECT_EQ(input->findTouchByTag(-1), nullptr);
}
