// The title logo: its subtitle timeline, the grow-stand-shrink of each subtitle image, the parts
// following the logo's transform and colour, and where the subtitle shows at the main menu's
// scale.

#include "MainMenuFixture.h"

#include <functional>

#include "MenuLogo.h"
#include "ResourceManager.h"
#include "Skin.h"
#include "PackedColour.h"

using namespace mainmenutest;

namespace
{

// A plain screen whose drawing is given, with the camera every menu screen has.
class DrawingContext : public Context
{
public:
    explicit DrawingContext(std::function<void()> what) : draw(std::move(what)) {}
    void renderContents() override { draw(); }
    std::function<void()> draw;
};

// The lit box of the window rows top..bottom (inclusive).
fonttest::Picture::Box litRows(const fonttest::Picture& picture, int top, int bottom)
{
    return picture.litBoxIn(0, top, picture.width, bottom + 1);
}

} // namespace

class MenuLogoTest : public MainMenuTest
{
protected:
    Skin* skin(const wchar_t* name) { return static_cast<Skin*>(engine->resourceManager->find(name, true)); }

    // Ticks the logo for a number of quarter seconds.
    void run(MenuLogo& logo, int quarters)
    {
        for (int i = 0; i < quarters; ++i)
        {
            clock += 0.25;
            logo.tick(clock, 0.25);
        }
    }

    double clock = 0.0;
};

TEST(MenuLogoGrowth, EasesOutGrowsStandsAndEasesInWithinTheFourSeconds)
{
    const struct
    {
        double t;
        float g;
    } cases[] = {
        {0.0, 0.0f}, {0.25, 0.4375f}, {0.5, 0.75f},    {1.0, 1.0f}, {2.0, 1.0f},
        {3.0, 1.0f}, {3.5, 0.75f},    {3.75, 0.4375f}, {4.0, 0.0f}, {4.5, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(MenuLogo::subtitleGrowth(c.t), c.g) << "t = " << c.t;
}

TEST_F(MenuLogoTest, SubtitleIsEmptyForTwoSecondsThenTheTwoImagesAlternateEveryFour)
{
    MenuLogo logo(true);
    EXPECT_EQ(logo.state, MenuLogo::STATE_WAITING);
    EXPECT_EQ(logo.title.pSkin, skin(L"logo:0"));
    EXPECT_EQ(logo.subtitle.pSkin, nullptr);
    EXPECT_EQ(logo.pSkin, nullptr) << "the logo itself draws nothing";

    run(logo, 7); // 1.75 s
    EXPECT_EQ(logo.state, MenuLogo::STATE_WAITING);
    EXPECT_EQ(logo.subtitle.pSkin, nullptr);

    run(logo, 1); // 2 s: the first image, not grown yet
    EXPECT_EQ(logo.state, MenuLogo::STATE_FIRST);
    EXPECT_EQ(logo.subtitle.pSkin, skin(L"logo:1"));
    EXPECT_FLOAT_EQ(logo.subtitle.postScale.y, 0.0f);

    const struct
    {
        int quarters; // further quarter seconds
        int state;
        const wchar_t* skinName;
        float growth; // the subtitle's vertical post-scale
    } timeline[] = {
        {2, MenuLogo::STATE_FIRST, L"logo:1", 0.75f},   // 2.5 s: growing in
        {2, MenuLogo::STATE_FIRST, L"logo:1", 1.0f},    // 3 s: grown
        {8, MenuLogo::STATE_FIRST, L"logo:1", 1.0f},    // 5 s: standing
        {2, MenuLogo::STATE_FIRST, L"logo:1", 0.75f},   // 5.5 s: shrinking
        {1, MenuLogo::STATE_FIRST, L"logo:1", 0.4375f}, // 5.75 s
        {1, MenuLogo::STATE_SECOND, L"logo:2", 0.0f},   // 6 s: the second image
        {4, MenuLogo::STATE_SECOND, L"logo:2", 1.0f},   // 7 s
        {12, MenuLogo::STATE_FIRST, L"logo:1", 0.0f},   // 10 s: the first again
        {16, MenuLogo::STATE_SECOND, L"logo:2", 0.0f},  // 14 s
    };
    for (const auto& step : timeline)
    {
        run(logo, step.quarters);
        SCOPED_TRACE(clock);
        EXPECT_EQ(logo.state, step.state);
        EXPECT_EQ(logo.subtitle.pSkin, skin(step.skinName));
        EXPECT_FLOAT_EQ(logo.subtitle.postScale.y, step.growth);
        EXPECT_FLOAT_EQ(logo.subtitle.postScale.x, 1.0f);
        EXPECT_EQ(logo.title.postScale.y, 1.0f) << "the title never grows";
    }
}

TEST_F(MenuLogoTest, PartsFollowTheLogosTransformAndColour)
{
    MenuLogo logo(true);
    logo.position = Vector3(0.0f, 160.0f, 0.0f);
    logo.setScale(0.75f);
    const Vector3 title = logo.title.position.transform(logo.title.postXform);
    const Vector3 subtitle = logo.subtitle.position.transform(logo.subtitle.postXform);
    EXPECT_FLOAT_EQ(title.x, 0.0f);
    EXPECT_FLOAT_EQ(title.y, 160.0f);
    EXPECT_FLOAT_EQ(subtitle.x, 0.0f);
    EXPECT_FLOAT_EQ(subtitle.y, 160.0f - 97.5f) << "130 units below at scale 0.75";

    logo.position = Vector3(-40.0f, 100.0f, 0.0f);
    logo.setScale(1.0f);
    const Vector3 moved = logo.subtitle.position.transform(logo.subtitle.postXform);
    EXPECT_FLOAT_EQ(moved.x, -40.0f);
    EXPECT_FLOAT_EQ(moved.y, -30.0f);

    // The whole colour reaches both parts, the sprite's alpha included.
    logo.setColor(rgba(10, 20, 30, 255));
    logo.fadeIn = 1.0;
    run(logo, 2);
    EXPECT_EQ(logo.title.getColor(), rgba(10, 20, 30, 127));
    EXPECT_EQ(logo.subtitle.getColor(), rgba(10, 20, 30, 127));
}

TEST_F(MenuLogoTest, AtTheMenusScaleTheSubtitleShowsBelowTheTitleAndGrowsAboutItsMiddle)
{
    MenuLogo logo(true);
    logo.position = Vector3(0.0f, 160.0f, 0.0f);
    logo.setScale(0.75f);
    DrawingContext screen([&] { logo.render(); });

    // Rows of the window (800 x 480, y down): the title spans world y 96..224, the subtitle
    // line 48 units high around y 62.5, that is row 177.5.
    const int subtitleTop = 150;
    const int subtitleBottom = 215;
    run(logo, 8); // 2 s: the first image at growth 0
    fonttest::Picture none = capture([&] { screen.renderFrame(); });
    EXPECT_TRUE(litRows(none, subtitleTop, subtitleBottom).empty());
    EXPECT_FALSE(litRows(none, 20, 140).empty()) << "the title";

    run(logo, 4); // grown
    fonttest::Picture full = capture([&] { screen.renderFrame(); });
    const fonttest::Picture::Box fullBox = litRows(full, subtitleTop, subtitleBottom);
    ASSERT_FALSE(fullBox.empty());
    EXPECT_NEAR((fullBox.top + fullBox.bottom) / 2.0, 177.5, 3.0);
    EXPECT_GT(fullBox.top, subtitleTop) << "the subtitle stands clear of the rows above";

    run(logo, 10); // 3.5 s into the state: 0.75
    fonttest::Picture shrinking = capture([&] { screen.renderFrame(); });
    const fonttest::Picture::Box box = litRows(shrinking, subtitleTop, subtitleBottom);
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR((box.top + box.bottom) / 2.0, 177.5, 3.0) << "it shrinks about its middle";
    const double fullHeight = fullBox.bottom - fullBox.top + 1;
    EXPECT_NEAR((box.bottom - box.top + 1) / fullHeight, 0.75, 0.08);

    logo.showSubtitle = false;
    fonttest::Picture hidden = capture([&] { screen.renderFrame(); });
    EXPECT_TRUE(litRows(hidden, subtitleTop, subtitleBottom).empty());
}
