// The planet fly-by on the program's own data: the row of planets, the fighter's flight for every
// star system from the planet it comes from to the new system's, the view that follows it and
// never scrolls back, the screen closing 2 s after the arrival, and the keys that skip it (and
// the ones that do not), leaving the screen below with its own scroll and no sound behind.
//
// With VK_FLYBY_SHOTS set to a folder, the flights of systems 0, 4 and 10 are also saved there
// as JPEG pictures, halfway through the flight and on arrival, for a person to look at.
#include "../gamebase/GameDataFixture.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ContextGameBase.h"
#include "ContextManager.h"
#include "FixedStepClock.h"
#include "GameConfiguration.h"
#include "IxoAudio.h"
#include "IxoGraphics.h"
#include "IxoInput.h"
#include "Mixer.h"
#include "MixerChannel.h"
#include "PlanetFlyby.h"
#include "PlanetRow.h"
#include "SharedRandom.h"
#include "MemoryImageFile.h"
#include "Surface.h"
#include "SurfaceChain.h"
#include "WideString.h"

namespace
{

const double FRAME_PERIOD = 1.0 / 30.0;
const int FRAME_LIMIT = 2000;
const int PARKED_FRAMES = 60; // 2 s at 30 frames a second
const int FRAME_SLACK = 2;    // where a delay's end falls against the frames
const int ESCAPE = 1;         // input code

TEST(PlanetRowTest, PlacesTheBodiesByTheLogarithmOfTheirDistanceFromTheSun)
{
    // Pluto, Neptune, Uranus, Saturn, Jupiter, the belt, Mars, Earth, Venus, Mercury, the Sun.
    const int expected[PlanetRow::COUNT] = {-1630, -1498, -1282, -955, -692, -473, -238, -126, -36, 55, 320};
    for (int i = 0; i < PlanetRow::COUNT; ++i)
        EXPECT_EQ(PlanetRow::planetX(i), expected[i]) << "body " << i;
}

// One frame of a fly-by as the test saw it after the frame had run.
struct Seen
{
    int state;
    double x; // the fighter's path position
    double y;
    double scrollX;
};

// The screen a fly-by is pushed over: the new system's cutscene to the game, a game screen with
// a scroll of its own here.
class SceneBelow : public ContextGameBase
{
public:
    SceneBelow()
    {
        bDeleteWhenClosed = true;
        savedScrollX = 77.0;
        savedScrollY = 0.0;
    }
};

class PlanetFlybyTest : public gametest::GameDataTest
{
protected:
    PlanetFlybyTest() : audioDriverScope("SDL_AUDIODRIVER", "dummy") {}

    void SetUp() override
    {
        GameDataTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        menuapp::openDummyAudio(engine);
        engine->bHasFocus = true;
        stack = global->contextManager;
        FixedStepClock::install(10.0);
        engine->frameTimer.reset(FRAME_PERIOD);
        seedSharedRandom(23);
        below = new SceneBelow();
        stack->push(below);
        frame();
    }

    void closeEngine() override
    {
        if (FixedStepClock::isInstalled())
            FixedStepClock::uninstall();
        menuapp::deleteApplicationThenAudio(engine, global);
        GameDataTest::closeEngine();
    }

    void frame() { engine->frame(stack); }

    PlanetFlyby* push(int system)
    {
        PlanetFlyby* flyby = new PlanetFlyby(system);
        stack->push(flyby);
        return flyby;
    }

    // Runs the fly-by of a system to its end, frame by frame; what each frame left behind.
    std::vector<Seen> fly(int system, const char* shots)
    {
        PlanetFlyby* flyby = push(system);
        std::vector<Seen> seen;
        bool bHalfwayShot = false;
        for (int i = 0; i < FRAME_LIMIT && stack->top() != below; ++i)
        {
            frame();
            // A finished fly-by stays on top until the next frame removes and deletes it.
            if (stack->top() != flyby || flyby->bFinished)
                continue;
            seen.push_back({flyby->state, flyby->PathMover::x, flyby->PathMover::y, global->scrollX});
            const bool bArrival = flyby->state == PlanetFlyby::STATE_ARRIVED && seen.size() >= 2 &&
                                  seen[seen.size() - 2].state != flyby->state;
            if (bArrival)
                checkArrivalPicture(flyby);
            if (!shots)
                continue;
            const double halfway = (flyby->startX + flyby->endX) / 2.0;
            if (flyby->state == PlanetFlyby::STATE_FLIGHT && !bHalfwayShot && flyby->PathMover::x >= halfway)
            {
                bHalfwayShot = true;
                shoot(shots, system, "halfway");
            }
            if (bArrival)
                shoot(shots, system, "arrived");
        }
        return seen;
    }

    // The arrival as the player sees it: the new system's body in the middle of the view and
    // the fighter's white hull below it, over the dark sky.
    void checkArrivalPicture(const PlanetFlyby* flyby)
    {
        engine->graphics->setInitialFrameRenderState();
        stack->renderFrame();
        std::unique_ptr<MemoryImageFile> image(engine->graphics->getBackBufferAsImage());
        ASSERT_TRUE(image);
        const double planetX = PlanetRow::planetX(flyby->system) - global->scrollX;
        std::vector<int> body;
        for (int dy = -4; dy <= 4; dy += 2)
            for (int dx = -4; dx <= 4; dx += 2)
                body.push_back(brightnessAt(image.get(), planetX + dx, PlanetRow::PLANET_Y + dy));
        std::sort(body.begin(), body.end());
        int hull = 0;
        const double shipX = flyby->PathMover::x - global->scrollX;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -16; dx <= 16; ++dx)
                if (minimumAt(image.get(), shipX + dx, flyby->PathMover::y + dy) > 200)
                    ++hull;
        // The sky, nebulae and stars included, sums to less than 200 on nine pixels in ten; the
        // belt's rocks with their gaps, the darkest body here, to over 270.
        EXPECT_GT(body[body.size() / 2], 220) << "the body in the middle of the view";
        EXPECT_GT(hull, 20) << "the fighter below it";
    }

    static const uint8_t* pixelAt(const MemoryImageFile* image, double gameX, double gameY)
    {
        const int wx = static_cast<int>(gameX * image->width / 640.0);
        const int wy = static_cast<int>(gameY * image->height / 480.0);
        return image->pImageData + (static_cast<size_t>(wy) * image->width + wx) * 4;
    }

    static int brightnessAt(const MemoryImageFile* image, double gameX, double gameY)
    {
        const uint8_t* p = pixelAt(image, gameX, gameY);
        return p[0] + p[1] + p[2];
    }

    static int minimumAt(const MemoryImageFile* image, double gameX, double gameY)
    {
        const uint8_t* p = pixelAt(image, gameX, gameY);
        return std::min({p[0], p[1], p[2]});
    }

    void shoot(const char* folder, int system, const char* moment)
    {
        engine->graphics->setInitialFrameRenderState();
        stack->renderFrame();
        const std::string path =
            std::string(folder) + "/flyby-" + std::to_string(system) + "-" + moment + ".jpg";
        EXPECT_TRUE(engine->graphics->saveScreenshot(utf8ToWide(path))) << path;
    }

    int soundChannels() const
    {
        int count = 0;
        for (BasicLink* link = engine->audio->mixer->firstChild; link; link = link->next)
        {
            const MixerChannel* channel = static_cast<const MixerChannel*>(link);
            if (!channel->bMusic && !channel->isFinished())
                ++count;
        }
        return count;
    }

    static int countState(const std::vector<Seen>& seen, int state)
    {
        return static_cast<int>(
            std::count_if(seen.begin(), seen.end(), [state](const Seen& s) { return s.state == state; }));
    }

    EnvironmentScope audioDriverScope;
    ContextManager* stack = nullptr;
    SceneBelow* below = nullptr; // owned by the stack
};

TEST_F(PlanetFlybyTest, TheFighterFliesFromThePlanetItClearedToTheNewSystemsAndTheScreenCloses)
{
    const char* shots = std::getenv("VK_FLYBY_SHOTS");
    const SurfaceChain* bodies = global->bmpPlanets;
    for (int system = 0; system <= PlanetRow::SUN; ++system)
    {
        SCOPED_TRACE("system " + std::to_string(system));
        const bool bShots = shots && (system == 0 || system == 4 || system == PlanetRow::SUN);
        const std::vector<Seen> seen = fly(system, bShots ? shots : nullptr);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(stack->top(), below) << "closed by itself";

        // Parked below the planet it comes from (the first system's fighter comes from outside
        // the view), the engine idling, for 2 s.
        const double startX = system == 0 ? -2370.0 : PlanetRow::planetX(system - 1);
        const double startY = system == 0 ? 240.0 : bodies->getSurf(system - 1)->height / 2 + 240;
        EXPECT_EQ(seen.front().state, PlanetFlyby::STATE_START);
        EXPECT_NEAR(countState(seen, PlanetFlyby::STATE_START), PARKED_FRAMES, FRAME_SLACK);
        for (const Seen& s : seen)
            if (s.state == PlanetFlyby::STATE_START)
            {
                EXPECT_EQ(s.x, startX);
                EXPECT_EQ(s.y, startY);
            }

        // Then straight to the new system's planet, half its height below its centre (a
        // quarter below the Sun's), where it idles 2 s before the screen closes.
        const int height = bodies->getSurf(system)->height;
        const double endX = PlanetRow::planetX(system);
        const double endY = (system == PlanetRow::SUN ? height / 4 : height / 2) + 240;
        EXPECT_GT(countState(seen, PlanetFlyby::STATE_FLIGHT), 10);
        EXPECT_NEAR(countState(seen, PlanetFlyby::STATE_ARRIVED), PARKED_FRAMES, FRAME_SLACK);
        EXPECT_EQ(seen.back().state, PlanetFlyby::STATE_ARRIVED);
        EXPECT_EQ(seen.back().x, endX);
        EXPECT_EQ(seen.back().y, endY);
        double lastX = startX;
        for (const Seen& s : seen)
        {
            EXPECT_GE(s.x, lastX) << "never back";
            lastX = s.x;
        }

        // The view: from its start left of Pluto it keeps the fighter at its middle once the
        // fighter gets there, and never scrolls back to the left.
        EXPECT_EQ(seen.front().scrollX, std::max(-2320.0, startX - 320.0));
        EXPECT_EQ(seen.back().scrollX, endX - 320.0);
        for (size_t i = 1; i < seen.size(); ++i)
        {
            EXPECT_GE(seen[i].scrollX, seen[i - 1].scrollX) << "frame " << i;
            EXPECT_EQ(seen[i].scrollX, std::max(seen[i - 1].scrollX, seen[i].x - 320.0)) << "frame " << i;
        }
        EXPECT_EQ(global->scrollX, 77.0) << "the screen below has its own scroll back";
    }
}

TEST_F(PlanetFlybyTest, TheFirstSystemsViewWaitsLeftOfPlutoUntilTheFighterReachesItsMiddle)
{
    const std::vector<Seen> seen = fly(0, nullptr);
    ASSERT_FALSE(seen.empty());
    size_t firstScroll = seen.size();
    for (size_t i = 0; i < seen.size() && firstScroll == seen.size(); ++i)
        if (seen[i].scrollX != -2320.0)
            firstScroll = i;
    ASSERT_LT(firstScroll, seen.size());
    EXPECT_EQ(seen[firstScroll].state, PlanetFlyby::STATE_FLIGHT);
    EXPECT_GT(seen[firstScroll].x, -2000.0);
    EXPECT_LE(seen[firstScroll - 1].x, -2000.0);
}

TEST_F(PlanetFlybyTest, FireKeysClicksAndEscapeSkipItOtherKeysDoNot)
{
    const GameConfiguration& config = global->configuration;
    struct Case
    {
        const char* what;
        int code; // 0: a click
        bool bSkips;
    };
    const Case cases[] = {
        {"player 1's fire key", config.keys[GameConfiguration::KEY_FIRE][0], true},
        {"player 2's fire key", config.keys[GameConfiguration::KEY_FIRE][1], true},
        {"a click", 0, true},
        {"Escape", ESCAPE, true},
        {"player 1's left key", config.keys[GameConfiguration::KEY_LEFT][0], false},
    };
    const int soundsBefore = soundChannels();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlanetFlyby* flyby = push(3);
        for (int i = 0; i < 70; ++i)
            frame();
        ASSERT_EQ(stack->top(), flyby);
        ASSERT_EQ(flyby->state, PlanetFlyby::STATE_FLIGHT) << "skipped in mid-flight";
        if (c.code)
            menuapp::holdKey(engine->input, c.code);
        else
            engine->input->addTouchAtPointer();
        frame();
        if (c.code)
            menuapp::releaseKey(engine->input, c.code);
        frame();
        frame();
        if (c.bSkips)
        {
            EXPECT_EQ(stack->top(), below) << "the scene pushed below plays next";
            EXPECT_EQ(global->scrollX, 77.0) << "with its own scroll";
        }
        else
        {
            EXPECT_EQ(stack->top(), flyby);
            flyby->bFinished = true;
            frame();
        }
        EXPECT_EQ(soundChannels(), soundsBefore) << "the fly-by leaves no sound behind";
    }
}

} // namespace
