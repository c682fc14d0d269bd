// Joysticks cannot be plugged in here: their mapping and dead zone are tested by feeding the
// input the SDL joystick events a device would send. joystickCount is set by hand to stand for
// the devices SDL would have reported.

#include "InputFixture.h"

#include "InputCodes.h"

namespace
{
// Builds an axis event as SDL delivers it. The memset zeroes every field the helper does not set,
// so handleEvent never reads leftover stack bytes. The casts do not range-check: a joystick past
// 255 or a value outside the Sint16 range arrives changed, not rejected.
SDL_Event axisEvent(int joystick, int axis, int value)
{
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = SDL_JOYAXISMOTION;
    event.jaxis.which = static_cast<Uint8>(joystick);
    event.jaxis.axis = static_cast<Uint8>(axis);
    event.jaxis.value = static_cast<Sint16>(value);
    return event;
}

// bits are SDL_HAT_* flags ORed together. jhat.hat stays 0 from the memset, so every hat event in
// these tests addresses the first hat.
SDL_Event hatEvent(int joystick, int bits)
{
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = SDL_JOYHATMOTION;
    event.jhat.which = static_cast<Uint8>(joystick);
    event.jhat.value = static_cast<Uint8>(bits);
    return event;
}

SDL_Event buttonEvent(int joystick, int button, bool down)
{
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.which = static_cast<Uint8>(joystick);
    event.jbutton.button = static_cast<Uint8>(button);
    return event;
}
}

// Two reported joysticks means numbers 0 and 1 count as present, while 2 and 3 stand for slots SDL
// did not report.
class JoystickTest : public InputFixture
{
protected:
    JoystickTest()
    {
        input->bTrackJoystick = true;
        input->joystickCount = 2;
    }

    // The four direction codes of joystick j as pending: up, down, left, right.
    std::string directions(int j) const
    {
        // Reads keyDownPending, not keyDown, so a test sees what handleEvent wrote without running
        // an update. For example, "1001" means up and right are pending.
        std::string text;
        for (int offset = 0; offset < 4; ++offset)
            text += input->keyDownPending[joystickCodeBase(j) + offset] ? '1' : '0';
        return text;
    }
};

// With the default dead zone of 0.2, the stick value is v = value / 32768. A value with |v| at or
// under 0.2 gives 0; any other value gives sign(v) * (|v| - 0.2) / 0.8. For example, 6553 gives a
// v just under 0.2, so 0, and -32768 gives v = -1, so -0.8 / 0.8 = -1.
TEST_F(JoystickTest, DeadZoneRescalesTheStick)
{
    const struct
    {
        int value;
        float expected;
    } cases[] = {
        {0, 0.0f},         {6553, 0.0f},    // inside the zone
        {16384, 0.375f},                    // half deflection: (0.5 - 0.2) / 0.8
        {-16384, -0.375f}, {-32768, -1.0f}, // exactly -1, also after the clamp
    };
    // Every case writes axis 0 of joystick 0, so each event replaces the stored value of the one
    // before.
    for (const auto& c : cases)
    {
        input->handleEvent(axisEvent(0, 0, c.value));
        EXPECT_FLOAT_EQ(input->getStick(0).x, c.expected) << "axis value " << c.value;
    }
    // 32767 / 32768 is just under 1, so (0.99997 - 0.2) / 0.8 is about 0.99996: the positive end
    // never reaches 1.
    input->handleEvent(axisEvent(0, 0, 32767));
    EXPECT_LT(input->getStick(0).x, 1.0f);
    EXPECT_GT(input->getStick(0).x, 0.9999f);
}

// The dead-zone test is inclusive: a value exactly at the zone still gives 0. 8193 / 32768 =
// 0.25003 is past it and gives a small positive value.
TEST_F(JoystickTest, AValueExactlyAtTheDeadZoneGivesZero)
{
    input->joystickDeadZone = 0.25;
    input->handleEvent(axisEvent(1, 0, 8192)); // 8192 / 32768 = 0.25 exactly
    EXPECT_EQ(input->getStick(1).x, 0.0f);
    input->handleEvent(axisEvent(1, 0, 8193));
    EXPECT_GT(input->getStick(1).x, 0.0f);
}

// A direction code is set only when the rescaled value is past 0.5, so half deflection, which
// rescales to 0.375, sets none. Positive x sets right and negative x sets left. Positive axis 1
// sets down and gives a negative stick y.
TEST_F(JoystickTest, DirectionCodesNeedMoreThanHalfTheRescaledRange)
{
    input->handleEvent(axisEvent(0, 0, 16384));
    EXPECT_EQ(directions(0), "0000") << "0.375 is not past 0.5";
    input->handleEvent(axisEvent(0, 0, 32767));
    EXPECT_EQ(directions(0), "0001");
    input->handleEvent(axisEvent(0, 0, -32768));
    EXPECT_EQ(directions(0), "0010");
    // x goes back to centre first, because every stick event recomputes all four codes from both
    // stored axes; otherwise the left code would stay on.
    input->handleEvent(axisEvent(0, 0, 0));
    input->handleEvent(axisEvent(0, 1, 32767));
    EXPECT_EQ(directions(0), "0100") << "axis 1 grows downward";
    EXPECT_LT(input->getStick(0).y, -0.99f);
    input->handleEvent(axisEvent(0, 1, -32768));
    EXPECT_EQ(directions(0), "1000");
    input->handleEvent(axisEvent(0, 2, 32767));
    EXPECT_EQ(directions(0), "1000") << "other axes store nothing but recompute the codes";
}

// The hat and the stick write the same four pending codes, and the latest event of either kind
// decides. In getHat, left and right together cancel to x 0, and z is always 0.
TEST_F(JoystickTest, HatAndStickShareTheDirectionCodes)
{
    input->handleEvent(hatEvent(1, SDL_HAT_UP | SDL_HAT_RIGHT));
    EXPECT_EQ(directions(1), "1001");
    EXPECT_EQ(input->getHat(1), Vector3(1.0f, 1.0f, 0.0f));
    input->handleEvent(hatEvent(1, SDL_HAT_LEFT | SDL_HAT_RIGHT | SDL_HAT_DOWN));
    EXPECT_EQ(input->getHat(1), Vector3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(directions(1), "0100");
    // A centred stick recomputes the codes from the axes alone, so it clears the down code that
    // the hat's still-stored bits had set.
    input->handleEvent(axisEvent(1, 0, 0));
    EXPECT_EQ(directions(1), "0000") << "the latest stick event replaces all four";
    EXPECT_EQ(input->getHat(1), Vector3(0.0f, -1.0f, 0.0f)) << "the hat keeps its bits";
    update();
    EXPECT_EQ(input->keyDown[joystickCodeBase(1) + DIK_JOYDOWN], 0);
}

// getStickAndHat adds stick and hat per axis, then clamps each sum to [-1, 1]. For x, about 1 + 1
// clamps to 1. For y, axis 1 at -16384 points up (+0.375) and the hat's down adds -1, giving
// -0.625.
TEST_F(JoystickTest, StickAndHatAddUpClamped)
{
    input->handleEvent(axisEvent(0, 0, 32767));
    input->handleEvent(axisEvent(0, 1, -16384));
    input->handleEvent(hatEvent(0, SDL_HAT_RIGHT | SDL_HAT_DOWN));
    Vector3 sum = input->getStickAndHat(0);
    EXPECT_EQ(sum.x, 1.0f);
    EXPECT_FLOAT_EQ(sum.y, 0.375f - 1.0f);
    EXPECT_EQ(sum.z, 0.0f);
}

// The expected numbers imply codes from 256, with 48 per joystick: 16 for the directions, then 32
// buttons. So joystick 1, button 0 is 256 + 48 + 16 = 320, and joystick 0, button 31 is 256 + 16 +
// 31.
TEST_F(JoystickTest, ButtonsSetTheirCodesInTheNextUpdate)
{
    input->handleEvent(buttonEvent(1, 0, true));
    update();
    EXPECT_EQ(input->keyDown[320], 1) << "joystick 2 button 0";
    EXPECT_EQ(input->getNewKeyPress(), 320);
    input->handleEvent(buttonEvent(0, 31, true));
    update();
    EXPECT_EQ(input->keyDown[256 + 16 + 31], 1);
    input->handleEvent(buttonEvent(1, 0, false));
    update();
    EXPECT_EQ(input->keyDown[320], 0);
    // Buttons of joysticks SDL did not report still count; numbers past the table do not.
    input->handleEvent(buttonEvent(3, 5, true));
    // Joystick 4 is past the four slots and button 32 is past the 32 buttons; both are dropped,
    // while unreported joystick 3 still counts.
    input->handleEvent(buttonEvent(0, 32, true));
    input->handleEvent(buttonEvent(4, 0, true));
    update();
    EXPECT_EQ(input->keyDown[joystickCodeBase(3) + 16 + 5], 1);
    EXPECT_EQ(input->keyDown[joystickCodeBase(1)], 0)
        << "button 32 is ignored (it would land on joystick 2's up)";
}

// A button pressed and released before the update is still published down for that one update,
// then up in the next.
TEST_F(JoystickTest, AButtonTappedBetweenTwoUpdatesIsDownForOneFrame)
{
    input->handleEvent(buttonEvent(0, 2, true));
    input->handleEvent(buttonEvent(0, 2, false));
    update();
    EXPECT_EQ(input->keyDown[256 + 16 + 2], 1);
    EXPECT_EQ(input->getNewKeyPress(), 256 + 16 + 2);
    update();
    EXPECT_EQ(input->keyDown[256 + 16 + 2], 0);
}

// Joysticks 2 and 3 lie past joystickCount: their raw axis and hat values are stored, but getStick
// and getHat give zero, and their direction codes are cleared, including a code set by hand
// beforehand. Negative and too-large indices also give a zero vector.
TEST_F(JoystickTest, UnreportedJoysticksHaveNoStickAndClearTheirDirections)
{
    input->keyDownPending[joystickCodeBase(2) + DIK_JOYRIGHT] = 1;
    input->handleEvent(axisEvent(2, 0, 32767));
    EXPECT_EQ(input->joystickAxisX[2], 32767);
    EXPECT_EQ(input->getStick(2), Vector3());
    EXPECT_EQ(directions(2), "0000");
    input->handleEvent(hatEvent(3, SDL_HAT_UP));
    EXPECT_EQ(input->joystickHat[3], SDL_HAT_UP);
    EXPECT_EQ(directions(3), "0000");
    EXPECT_EQ(input->getHat(3), Vector3());
    EXPECT_EQ(input->getStick(-1), Vector3());
    EXPECT_EQ(input->getStickAndHat(7), Vector3());
}

// The whole pending table is snapshotted, so any write by an event for joystick 4 or 5 would show
// up as a difference.
TEST_F(JoystickTest, JoystickNumbersPastFourAreIgnored)
{
    input->joystickCount = 4;
    uint8_t before[IxoInput::CODE_COUNT];
    std::memcpy(before, input->keyDownPending, sizeof before);
    input->handleEvent(axisEvent(4, 0, 32767));
    input->handleEvent(hatEvent(5, SDL_HAT_UP));
    input->handleEvent(buttonEvent(4, 1, true));
    EXPECT_EQ(std::memcmp(before, input->keyDownPending, sizeof before), 0);
}

TEST_F(JoystickTest, WithTrackingOffNothingIsUsed)
{
    input->bTrackJoystick = false;
    input->handleEvent(buttonEvent(0, 0, true));
    input->handleEvent(axisEvent(0, 0, 32767));
    update();
    // 272 is joystick 0, button 0 (256 + 16).
    EXPECT_EQ(input->keyDown[272], 0);
    EXPECT_EQ(input->joystickAxisX[0], 0);
}

// No constructor setup here, so the defaults hold: tracking is off and no joystick is counted.
class JoystickOffTest : public InputFixture
{
};

TEST_F(JoystickOffTest, NoJoystickIsOpenedAndTheNamesStayPlaceholders)
{
    EXPECT_EQ(input->joystickCount, 0);
    for (int j = 0; j < 4; ++j)
    {
        // The placeholder names are numbered from 1, as in "(1) --".
        EXPECT_EQ(input->joystickNames[j], L"(" + std::to_wstring(j + 1) + L") --");
        EXPECT_EQ(input->getStick(j), Vector3());
        EXPECT_EQ(input->getHat(j), Vector3());
    }
}
