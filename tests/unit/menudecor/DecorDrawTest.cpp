// What the menu decorations draw, in a real window (800 x 480: one design unit is one pixel):
// the background tile covers the whole view for any camera position on a grid fixed in the
// world, Right Shift + F9 blanks it for one frame, the flakes show where they are, and the built
// data fit together when the application object creates the decorations at the end of start-up.

#include "../widgets/WidgetFixture.h"

#include <cmath>

#include "CameraBlender.h"
#include "ContextLogo.h"
#include "ContextManager.h"
#include "ContextMenuBackground.h"
#include "GUIbackgroundTile.h"
#include "Global.h"
#include "IxoInput.h"
#include "Loader.h"
#include "PointerRouter.h"
#include "SharedRandom.h"
#include "Skin.h"
#include "SnowLayer.h"
#include "Snowfall.h"
#include "SnowfallFlake.h"

using namespace widgettest;
using fonttest::Picture;

namespace
{
const Colour SENTINEL{255, 0, 255}; // cleared before drawing: any left over is uncovered
const Colour FIELD{200, 100, 50};   // the test starfield
const Colour MARKER{50, 220, 50};   // its lower-left corner, 8 x 8

// Records what exists when the game's hook runs.
class RecordingGlobal : public Global
{
public:
    void loadResources() override
    {
        bCalled = true;
        bDecorationsExisted = menuBackground && snowLayer && standardTheme && minimalTheme;
    }
    bool bCalled = false;
    bool bDecorationsExisted = false;
};

class DecorDrawTest : public WidgetDrawTest
{
protected:
    void SetUp() override
    {
        WidgetDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        engine->bReleaseMode = true;
        engine->input = new IxoInput();
        engine->pointerRouter = new PointerRouter();
        // Steps of 0: the scenes place their cameras without moving anything.
        engine->frameTimer.previousDeadline = 0.0;
        engine->frameTimer.nextDeadline = 0.0;
    }

    // A 256 x 100 starfield skin, its origin at the lower-left corner as the loader sets it.
    void makeStarfield()
    {
        Texture* texture =
            makeTexture(256, 100, {{0, 0, 256, 100, 200, 100, 50}, {0, 92, 8, 100, 50, 220, 50}},
                        {rect(0, 0, 256, 100)}, L"starfield");
        texture->skins[0]->setOriginByAnchor(1);
    }

    // Places the background's camera on (x, y) as its own tick does, without drifting.
    void placeCamera(ContextMenuBackground& background, float x, float y)
    {
        background.getBlender()->jumpTo(x, y, background.pCamera->position.z);
        background.tick(0.0, 0.0);
    }

    Picture drawOnSentinel(const std::function<void()>& draw)
    {
        return capture(
            [&]()
            {
                glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT);
                draw();
            });
    }

    static Colour pixel(const Picture& picture, int x, int yFromTop)
    {
        const uint8_t* p = picture.at(x, yFromTop);
        return Colour{p[0], p[1], p[2]};
    }

    static int countPixels(const Picture& picture, const Colour& colour)
    {
        int n = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (near(pixel(picture, x, y), colour))
                    ++n;
        return n;
    }
};
}

TEST_F(DecorDrawTest, TheTileGridStartsBelowAndLeftOfTheView)
{
    makeStarfield();
    ContextMenuBackground background;
    GUIbackgroundTile* tile = static_cast<GUIbackgroundTile*>(static_cast<IxoBase*>(background.firstChild));
    const struct
    {
        float x, y; // camera target; the view is x +- 400, y +- 240
        int columns, rows;
        float lastX, lastY; // the last cell drawn
    } cases[] = {
        {0, 0, 4, 6, 256, 200},       // left -400: first column -512; bottom -240: first row -300
        {-112, 0, 5, 6, 256, 200},    // left exactly -512: the first column is still one further, -768
        {0, 40, 4, 6, 256, 200},      // bottom exactly -200: first row -300
        {1000, 500, 4, 6, 1280, 700}, // positive edges: trunc alone (512 and 200)
        {128, -60, 5, 6, 512, 100},   // left -272: -512 to 512; bottom -300 on the grid: -400
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "camera (" << c.x << ", " << c.y << ")");
        placeCamera(background, c.x, c.y);
        engine->statRenderablesConsidered = 0;
        capture([&]() { background.render(); });
        EXPECT_EQ(engine->statRenderablesConsidered, c.columns * c.rows);
        EXPECT_FLOAT_EQ(tile->position.x, c.lastX);
        EXPECT_FLOAT_EQ(tile->position.y, c.lastY);
        EXPECT_FLOAT_EQ(tile->position.z, 0.0f);
    }
}

TEST_F(DecorDrawTest, TheTilesCoverTheViewOnAGridFixedInTheWorld)
{
    makeStarfield();
    ContextMenuBackground background;
    const float positions[][2] = {{0, 0}, {-112, 40}, {1000, 500}, {-3001, -777}, {37.5f, -12.25f}};
    for (const auto& p : positions)
    {
        SCOPED_TRACE(testing::Message() << "camera (" << p[0] << ", " << p[1] << ")");
        placeCamera(background, p[0], p[1]);
        const Picture picture = drawOnSentinel([&]() { background.render(); });
        EXPECT_EQ(countPixels(picture, SENTINEL), 0);

        // Every grid corner in view shows the marker; the middle of every cell the field.
        const float left = p[0] - 400.0f, bottom = p[1] - 240.0f;
        int corners = 0;
        for (float gx = std::floor(left / 256.0f) * 256.0f; gx < left + 800.0f; gx += 256.0f)
            for (float gy = std::floor(bottom / 100.0f) * 100.0f; gy < bottom + 480.0f; gy += 100.0f)
            {
                const int px = static_cast<int>(std::floor(gx + 4.0f - left));
                const int py = static_cast<int>(std::floor(480.0f - (gy + 4.0f - bottom)));
                if (px >= 0 && px < 800 && py >= 0 && py < 480)
                {
                    EXPECT_TRUE(near(pixel(picture, px, py), MARKER))
                        << "corner (" << gx << ", " << gy << ") " << pixel(picture, px, py);
                    ++corners;
                }
                const int cx = static_cast<int>(std::floor(gx + 128.0f - left));
                const int cy = static_cast<int>(std::floor(480.0f - (gy + 50.0f - bottom)));
                if (cx >= 0 && cx < 800 && cy >= 0 && cy < 480)
                {
                    EXPECT_TRUE(near(pixel(picture, cx, cy), FIELD)) << "cell (" << gx << ", " << gy << ")";
                }
            }
        EXPECT_GE(corners, 12);
    }
}

TEST_F(DecorDrawTest, RightShiftAndF9BlankTheBackgroundInTheFrameF9GoesDown)
{
    makeStarfield();
    ContextMenuBackground background;
    placeCamera(background, 0.0f, 0.0f);
    IxoInput* input = engine->input;
    const int F9 = 67, RIGHT_SHIFT = 54, LEFT_SHIFT = 42;
    const struct
    {
        std::vector<int> held; // codes down in this frame, in order of frames
        bool black;
    } frames[] = {
        {{}, false},
        {{RIGHT_SHIFT}, false},
        {{RIGHT_SHIFT, F9}, true},  // F9 goes down: the one black frame
        {{RIGHT_SHIFT, F9}, false}, // still held
        {{RIGHT_SHIFT}, false},
        {{F9}, false}, // without Right Shift
        {{}, false},
        {{LEFT_SHIFT, F9}, false}, // the left one does not count
        {{}, false},
        {{RIGHT_SHIFT, F9}, true},
    };
    int n = 0;
    for (const auto& f : frames)
    {
        SCOPED_TRACE(testing::Message() << "frame " << n++);
        for (int code = 0; code < IxoInput::CODE_COUNT; ++code)
            input->keyDownPending[code] = 0;
        for (int code : f.held)
            input->keyDownPending[code] = 1;
        input->update();
        const Picture picture = drawOnSentinel([&]() { background.render(); });
        EXPECT_EQ(countPixels(picture, SENTINEL), 0);
        EXPECT_EQ(countPixels(picture, Colour{0, 0, 0}) == 800 * 480, f.black);
        EXPECT_EQ(countPixels(picture, FIELD) > 0, !f.black);
    }
}

TEST_F(DecorDrawTest, TheFlakesShowWhereTheyAre)
{
    // 30 white flakes of 8 x 8 pixels.
    makeTexture(
        240, 8, {{0, 0, 240, 8, 255, 255, 255}},
        []
        {
            std::vector<PixelRect> skins;
            for (int i = 0; i < 30; ++i)
                skins.push_back(rect(i * 8, 0, i * 8 + 8, 8));
            return skins;
        }(),
        L"bmp_snowflake");
    seedSharedRandom(4242u);
    SnowLayer layer;
    Snowfall* snow = static_cast<Snowfall*>(static_cast<IxoBase*>(layer.firstChild));
    layer.tick(0.0, 0.0);

    const Picture picture = capture([&]() { layer.render(); });
    int inView = 0;
    for (int i = 0; i < snow->flakeCount; ++i)
    {
        const SnowfallFlake& flake = snow->flakes[i];
        // The perspective of the layer's camera: 400 units in front of the screen plane, so a
        // flake at depth z is seen (z + 400) / 400 times as far away.
        const float s = (flake.position.z + 400.0f) / 400.0f;
        const int px = static_cast<int>(std::floor(400.0f + flake.position.x / s));
        const int py = static_cast<int>(std::floor(240.0f - flake.position.y / s));
        if (px < 0 || px >= 800 || py < 0 || py >= 480)
            continue;
        ++inView;
        EXPECT_TRUE(picture.lit(px, py)) << "flake " << i << " at (" << px << ", " << py << ")";
    }
    // Nearer flakes spread wider than the view: about half of them are on screen.
    EXPECT_GT(inView, 40);
    // Small flakes on a dark screen: most of it stays dark.
    int lit = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x)
            lit += picture.lit(x, y) ? 1 : 0;
    EXPECT_GT(lit, 128 * 16);
    EXPECT_LT(lit, 800 * 480 / 10);
}

TEST_F(DecorDrawTest, TheBuiltDataMakeTheDecorationsAtTheEndOfStartUp)
{
    const std::string archive = fonttest::binDir() + "BrenqWelkodemo.dat";
    if (FILE* file = fonttest::binDir().empty() ? nullptr : std::fopen(archive.c_str(), "rb"))
        std::fclose(file);
    else
        GTEST_SKIP() << "no built data archive (configure with -DVK_DATA=ON)";

    RecordingGlobal* global = new RecordingGlobal();
    setGlobal(global);
    global->resourceNode = new IxoBase();
    engine->fileManager->useWad(utf8ToWide(archive));
    // What the loading steps register and the decorations look up.
    registerTexture(L"mousePointer", new Texture(L"gfx/gui/game/mousepointer.tga", 0));
    registerTexture(L"tessaly", new Texture(L"gfx/system/tessaly.tga", 0));
    Texture* starfield = new Texture(L"gfx/brenq/salmonsky-tile.jpg", 0);
    registerTexture(L"starfield", starfield);
    starfield->skins[0]->setOriginByAnchor(1);
    registerTexture(L"bmp_snowflake", new Texture(L"welko-edition/gfx/brenq/snowflake.tga", 0));
    global->contextManager = new ContextManager();

    seedSharedRandom(1u);
    global->initPostLoader();
    EXPECT_TRUE(global->bCalled);
    EXPECT_TRUE(global->bDecorationsExisted);
    ASSERT_NE(global->menuBackground, nullptr);
    ASSERT_NE(global->snowLayer, nullptr);
    EXPECT_NE(dynamic_cast<ContextLogo*>(global->contextManager->top()), nullptr);
    EXPECT_EQ(sharedRandomState,
              []
              {
                  uint32_t state = 1u;
                  for (int i = 0; i < 640; ++i)
                      state = state * 214013u + 2531011u;
                  return state;
              }());

    // The real starfield joins itself on a grid of its own size: no gap anywhere.
    ContextMenuBackground* background = global->menuBackground;
    for (const auto& p : {std::pair<float, float>{0, 0}, {333, -250}, {-1000.5f, 777.25f}})
    {
        SCOPED_TRACE(testing::Message() << "camera (" << p.first << ", " << p.second << ")");
        placeCamera(*background, p.first, p.second);
        const Picture picture = drawOnSentinel([&]() { background->render(); });
        EXPECT_EQ(countPixels(picture, SENTINEL), 0);
    }

    // The real flakes over black.
    SnowLayer* snow = global->snowLayer;
    snow->tick(0.0, 0.0);
    const Picture flakes = capture([&]() { snow->render(); });
    EXPECT_GT(flakes.litBox().width(), 400);

    // The logo one second in: drawn in the middle of black.
    Context* logo = global->contextManager->top();
    engine->frameTimer.nextDeadline = 0.05;
    for (int i = 0; i < 20; ++i)
        logo->tick(0.0, 0.0);
    const Picture logoPicture = capture([&]() { logo->render(); });
    EXPECT_TRUE(logoPicture.lit(400, 240) || !logoPicture.litBox().empty());
    const Picture::Box box = logoPicture.litBox();
    ASSERT_FALSE(box.empty());
    EXPECT_LT(box.left, 400);
    EXPECT_GT(box.right, 400);

    delete global;
    EXPECT_EQ(getGlobal(), nullptr);
}
