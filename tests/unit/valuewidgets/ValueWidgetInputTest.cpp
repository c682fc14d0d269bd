// What a press does to the value widgets: the bound value changes once per press, arrows step
// it (mirrored for right-to-left), every press clamps it and clicks, inactive widgets ignore
// presses, and the apply variants hand the new value to the devices at once.

#include "ValueWidgetFixture.h"

#include <memory>
#include <vector>

#include "GUIcheckbox.h"
#include "GUIcheckboxApply.h"
#include "GUIoptionList.h"
#include "GUIslider.h"
#include "GUIspin.h"
#include "InputCodes.h"

using namespace valuewidgettest;

namespace
{
// A checkbox that notes the bound value each time it clicks.
class RecordingCheckbox : public GUIcheckbox
{
public:
    RecordingCheckbox(float x, float y, bool* value) : GUIcheckbox(x, y, 0.0f, L"Box", L"", value) {}
    void onClick() override
    {
        valuesAtClick.push_back(*pValue);
        GUIcheckbox::onClick();
    }
    std::vector<bool> valuesAtClick;
};

using ValueWidgetInputTest = ValueWidgetTest;

const float ARROW = 104.0f; // the arrow points of a 256-wide item, units from its centre
}

TEST_F(ValueWidgetInputTest, CheckboxTogglesOncePerPressAndClicksWithTheNewValue)
{
    bool value = false;
    RecordingCheckbox* box = add(new RecordingCheckbox(100.0f, 50.0f, &value));
    ASSERT_FLOAT_EQ(box->pSkin->width, 50.0f);

    moveTo(100.0f, 50.0f);
    frame();
    ASSERT_TRUE(box->bHovered);
    pressButton();
    frames(5); // held over five frames
    EXPECT_TRUE(value);
    EXPECT_EQ(box->valuesAtClick, std::vector<bool>{true});
    EXPECT_TRUE(box->wasClicked());
    EXPECT_FALSE(box->wasClicked());
    EXPECT_EQ(clickSounds(), 1);
    releaseButton();
    frame();
    EXPECT_TRUE(value) << "the release does nothing";

    pressButton();
    frame();
    releaseButton();
    frame();
    EXPECT_FALSE(value);
    EXPECT_EQ(box->valuesAtClick, (std::vector<bool>{true, false}));
    EXPECT_EQ(clickSounds(), 2);
    EXPECT_TRUE(box->wasClicked());

    // Just beside the 50-unit box; then a press that starts there and is released over it.
    clickAt(100.0f + 27.0f, 50.0f);
    pressButton();
    frame();
    moveTo(100.0f, 50.0f);
    frame();
    EXPECT_TRUE(box->bHovered);
    releaseButton();
    frame();
    EXPECT_FALSE(value);
    EXPECT_EQ(clickSounds(), 2);
    EXPECT_FALSE(box->wasClicked());
}

TEST_F(ValueWidgetInputTest, InactiveWidgetsIgnorePresses)
{
    bool flag = false;
    bool applyFlag = false;
    int32_t spinValue = 3;
    int32_t listValue = 1;
    int32_t sliderValue = 9; // outside the range: an inactive widget does not even clamp it
    const std::vector<std::wstring> labels = {L"a", L"b", L"c"};
    std::vector<MenuItem*> items = {
        add(new GUIcheckbox(0.0f, 150.0f, 0.0f, L"", L"", &flag)),
        add(new GUIcheckboxApply(0.0f, 90.0f, 0.0f, L"", L"", &applyFlag)),
        add(new GUIspin(0.0f, 30.0f, 0.0f, L"", L"", &spinValue, 0, 5, 1)),
        add(new GUIoptionList(0.0f, -30.0f, 0.0f, L"", L"", &listValue, 0, 2, &labels)),
        add(new GUIslider(0.0f, -90.0f, 0.0f, L"", L"", &sliderValue, 0, 5)),
    };
    engine->frameTimer.period = 0.0;
    for (MenuItem* item : items)
        item->bInactive = true;
    for (MenuItem* item : items)
        for (float dx : {-ARROW, 0.0f, ARROW})
        {
            clickAt(item->position.x + (item->pSkin->width > 100.0f ? dx : 0.0f), item->position.y);
            EXPECT_FALSE(item->wasClicked());
            EXPECT_FLOAT_EQ(item->clickPulse, 0.0f);
        }
    EXPECT_FALSE(flag);
    EXPECT_FALSE(applyFlag);
    EXPECT_EQ(spinValue, 3);
    EXPECT_EQ(listValue, 1);
    EXPECT_EQ(sliderValue, 9);
    EXPECT_EQ(clickSounds(), 0);
    EXPECT_EQ(engine->frameTimer.period, 0.0) << "no settings applied";
}

// The mute option: the toggle reaches the mixer at once, without a click sound or a flag for the
// screen to poll.
TEST_F(ValueWidgetInputTest, CheckboxApplyIsSilentButAppliesTheNewValue)
{
    GameConfiguration& settings = global->configuration;
    settings.bMuteAudio = false;
    settings.soundVolume = 24;
    settings.musicVolume = 12;
    settings.frameRate = 40;
    global->applySettings(-1, -1);
    Mixer* mixer = engine->audio->mixer;
    ASSERT_FLOAT_EQ(mixer->soundVolume.load(), 1.0f);

    GUIcheckboxApply* box = add(new GUIcheckboxApply(0.0f, 0.0f, 0.0f, L"Mute", L"", &settings.bMuteAudio));
    engine->frameTimer.period = 0.0;
    clickAt(0.0f, 0.0f);
    EXPECT_TRUE(settings.bMuteAudio);
    EXPECT_FLOAT_EQ(mixer->soundVolume.load(), 0.0f);
    EXPECT_FLOAT_EQ(mixer->musicVolume.load(), 0.0f);
    EXPECT_DOUBLE_EQ(engine->frameTimer.period, 1.0 / 40.0);
    EXPECT_FALSE(box->wasClicked());
    EXPECT_EQ(clickSounds(), 0);

    clickAt(0.0f, 0.0f);
    EXPECT_FALSE(settings.bMuteAudio);
    EXPECT_FLOAT_EQ(mixer->soundVolume.load(), 1.0f);
    EXPECT_FLOAT_EQ(mixer->musicVolume.load(), 0.5f);
    EXPECT_FALSE(box->wasClicked());
    EXPECT_EQ(clickSounds(), 0);
}

// A press anywhere on a spin, option list or slider: arrows step, then the value is clamped and
// the item clicks, whatever was hit.
TEST_F(ValueWidgetInputTest, PressStepsClampsAndAlwaysClicks)
{
    enum Kind
    {
        SPIN,
        OPTION_LIST,
        SLIDER
    };
    const struct
    {
        const char* what;
        bool rtl;
        int width; // 0: the default 256
        int32_t value, minValue, maxValue, step;
        float dx; // press point, units right of the item's centre
        int32_t expected;
    } cases[] = {
        {"right arrow raises", false, 0, 3, 0, 5, 1, ARROW, 4},
        {"left arrow lowers", false, 0, 3, 0, 5, 1, -ARROW, 2},
        {"arrow point reached 49 units off", false, 0, 3, 0, 5, 1, ARROW - 49.0f, 4},
        {"raising at the maximum stays", false, 0, 5, 0, 5, 1, ARROW, 5},
        {"lowering at the minimum stays", false, 0, 0, 0, 5, 1, -ARROW, 0},
        {"middle press changes nothing", false, 0, 3, 0, 5, 1, 0.0f, 3},
        {"middle press clamps a value above the range", false, 0, 9, 0, 5, 1, 0.0f, 5},
        {"middle press clamps a value below the range", false, 0, -4, 0, 5, 1, 0.0f, 0},
        {"right-to-left: left arrow raises", true, 0, 3, 0, 5, 1, -ARROW, 4},
        {"right-to-left: right arrow lowers", true, 0, 3, 0, 5, 1, ARROW, 2},
        {"right-to-left: raising at the maximum stays", true, 0, 5, 0, 5, 1, -ARROW, 5},
        {"step beyond the range jumps to the maximum", false, 0, 3, 0, 5, 10, ARROW, 5},
        {"step beyond the range jumps to the minimum", false, 0, 3, 0, 5, 10, -ARROW, 0},
        {"step at the int limit clamps instead of wrapping", false, 0, 2147483600, 0, 2147483647, 1000, ARROW,
         2147483647},
        // 100 wide: the arrow points stand 26 units from the centre, so both cover the middle.
        {"narrow item: a middle press hits both arrows", false, 100, 3, 0, 5, 1, 0.0f, 3},
        {"narrow item: right arrow alone", false, 100, 3, 0, 5, 1, 26.0f, 4},
    };
    const std::vector<std::wstring> labels = {L"0", L"1", L"2", L"3", L"4", L"5"};
    GameConfiguration& settings = global->configuration;
    settings.frameRate = 40;
    for (const auto& c : cases)
        for (Kind kind : {SPIN, OPTION_LIST, SLIDER})
        {
            if (kind != SPIN && (c.step != 1 || c.maxValue > 5))
                continue;
            SCOPED_TRACE(testing::Message() << c.what << ", kind " << kind);
            setRightToLeft(c.rtl);
            rebuildScreen();
            int32_t value = c.value;
            GUIspin* item = nullptr;
            switch (kind)
            {
            case SPIN:
                item = new GUIspin(60.0f, 20.0f, 0.0f, L"", L"", &value, c.minValue, c.maxValue, c.step);
                break;
            case OPTION_LIST:
                item =
                    new GUIoptionList(60.0f, 20.0f, 0.0f, L"", L"", &value, c.minValue, c.maxValue, &labels);
                break;
            case SLIDER:
                item = new GUIslider(60.0f, 20.0f, 0.0f, L"", L"", &value, c.minValue, c.maxValue);
                break;
            }
            add(item);
            if (c.width)
                item->setWidth(c.width);
            EXPECT_FLOAT_EQ(item->position.x, c.rtl ? -60.0f : 60.0f) << "items mirror themselves";
            const int soundsBefore = clickSounds();
            engine->frameTimer.period = 0.0;

            clickAt(item->position.x + c.dx, item->position.y);
            EXPECT_EQ(value, c.expected);
            EXPECT_TRUE(item->wasClicked());
            EXPECT_EQ(clickSounds(), soundsBefore + 1);
            if (kind == SLIDER)
                EXPECT_DOUBLE_EQ(engine->frameTimer.period, 1.0 / 40.0) << "a slider applies the settings";
            else
                EXPECT_EQ(engine->frameTimer.period, 0.0);
        }
}

// The volume slider: every press applies the settings, also one that leaves the value.
TEST_F(ValueWidgetInputTest, SliderAppliesTheVolumeOnEveryPress)
{
    GameConfiguration& settings = global->configuration;
    settings.bMuteAudio = false;
    settings.soundVolume = 12;
    GUIslider* slider = add(new GUIslider(0.0f, 0.0f, 0.0f, L"Sound", L"", &settings.soundVolume, 0, 24));
    Mixer* mixer = engine->audio->mixer;
    const struct
    {
        float dx;
        int32_t expected;
    } presses[] = {{ARROW, 13}, {0.0f, 13}, {-ARROW, 12}};
    for (const auto& p : presses)
    {
        SCOPED_TRACE(testing::Message() << "press at " << p.dx);
        mixer->soundVolume.store(-1.0f);
        clickAt(p.dx, 0.0f);
        EXPECT_EQ(settings.soundVolume, p.expected);
        EXPECT_FLOAT_EQ(mixer->soundVolume.load(), p.expected / 24.0f);
        EXPECT_TRUE(slider->wasClicked());
    }
    settings.soundVolume = 24;
    mixer->soundVolume.store(-1.0f);
    clickAt(ARROW, 0.0f);
    EXPECT_EQ(settings.soundVolume, 24);
    EXPECT_FLOAT_EQ(mixer->soundVolume.load(), 1.0f);
    EXPECT_EQ(clickSounds(), 4);
}

// Keys reach a spin's arrows: the navigation offers both arrow points, and Return clicks on the
// one the pointer was moved to.
TEST_F(ValueWidgetInputTest, NavigationClicksOnTheArrowItMovedTo)
{
    int32_t value = 3;
    GUIspin* spin = add(new GUIspin(0.0f, -30.0f, 0.0f, L"", L"", &value, 0, 5, 1));
    moveTo(-390.0f, -30.0f);
    frame();
    auto tap = [&](int code)
    {
        input->keyDownPending[code] = 1;
        frame();
        input->keyDownPending[code] = 0;
        frame();
    };

    tap(DIK_RIGHT);
    EXPECT_EQ(menuNavigationMode, MenuContext::NAVIGATION_KEYS);
    EXPECT_NEAR(input->pointerPosition.x, 400.0f - ARROW, 0.5f);
    EXPECT_NEAR(input->pointerPosition.y, 240.0f - 30.0f, 0.5f);
    tap(DIK_RETURN);
    frame();
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(spin->wasClicked());

    tap(DIK_RIGHT);
    EXPECT_NEAR(input->pointerPosition.x, 400.0f + ARROW, 0.5f);
    tap(DIK_RETURN);
    frame();
    tap(DIK_RETURN);
    frame();
    EXPECT_EQ(value, 4);
    EXPECT_EQ(clickSounds(), 3);
}
