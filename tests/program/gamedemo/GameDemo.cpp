// The game demo: the real engine, menus and game libraries with the program's own data, showing
// the game's drawing primitives, entities, path mover and effects on one game screen, and
// writing screenshots of it at fixed frames. The program test test_game_demo.py runs it under
// Xvfb twice with one seed and once with another and compares the pictures.
//
// A run repeats exactly for a seed: the frame pacer runs on the fixed-step clock (no frame waits
// on the wall clock, every step is one period), the input mode is chosen, and the program's one
// generator is seeded when the demo screen first becomes active. Loading still takes as many
// frames as the machine needs (the loader budgets its steps by the engine clock), so the demo
// screen is pushed only on a frame number that is a multiple of 16: the banners blink and the
// flames flicker by the engine's frame count, and so stay in step from run to run.
//
// With VK_DEMO_RUN_TO set to a wave n there is no demo screen: the demo plays part of a real run
// instead, so that a later start of the program finds a saved run in the profiles file. It makes
// the profile "Ann" (current, no name asked for), starts a new run as the mission page does, moves
// it to wave n before its first wave begins and gives player 1 known counters and gun; then the
// run plays on its own, nobody steering, until the wave script has cleared wave n and saved the
// run after it (a wave whose enemies leave the screen by themselves, such as wave 37, clears
// without help). It ends as the next wave's banners appear, with a shot of that frame; the
// application object writes the profiles file as it goes. With VK_DEMO_HOLD set it does not end
// there: once the saves the game handed over are written, it logs "demo: holding", writes its log
// out and then waits, drawing no more frames, to be killed; it ends by itself (exit status 1) only
// after HOLD_SECONDS.
//
// With VK_DEMO_WAVE set, a wave of a real run takes the demo screen's place: a GameController
// started just before that wave, player 0 in play, and the wave's enemies acting on their own
// (the boss waves show the bosses in action). Its draws are counted from the wave's spawn, and
// with VK_DEMO_CRACKS the mother egg takes that many lethal hits at CRACK_DRAW, so its cracks and
// summoned chickens show in the later shots.
//
// Environment:
//   VK_DEMO_SEED    the generator's seed (decimal; 1 when unset)
//   VK_DEMO_SHOTS   the folder the screenshots go to, "demo-<draw>.ppm" (binary PPM of the whole
//                   window, lossless); none are written when unset; the run's shot is
//                   "demo-saved.ppm"
//   VK_DEMO_RUN_TO  the wave after which the run is saved (see above)
//   VK_DEMO_HOLD    with VK_DEMO_RUN_TO: wait to be killed once the run is saved (see above)
//   VK_DEMO_WAVE    a wave number 1..110: play that wave instead of the demo screen
//   VK_DEMO_CRACKS  lethal hits on every mother egg of the wave at CRACK_DRAW (0 when unset)
// Log lines (the program's log, written at exit): "demo: seed N at frame F", "demo: burst at
// X,Y" (game-screen pixels), "demo: shot <file>" and "demo: done after N draws"; a run logs
// "demo: run to wave N at frame F" and "demo: saved after wave N: score S, lives L, missiles M,
// gun G, level V" (the continue record of the profile, as stored); in a wave, "demo: wave N at
// frame F" instead of the seed line, "demo: cracked to C" after the hits and "demo: enemies N"
// before each shot. The exit status is 0 after a clean run, 1 when the demo was cut short or a
// screenshot not written.

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "Banner.h"
#include "ContextGameBase.h"
#include "ContextLogo.h"
#include "ContextManager.h"
#include "EngineFlame.h"
#include "EntityLayer.h"
#include "EntryEvents.h"
#include "Explosion.h"
#include "Feather.h"
#include "FileManager.h"
#include "FileStream.h"
#include "FixedStepClock.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "GameSound.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "IxoInput.h"
#include "Logger.h"
#include "MemoryImageFile.h"
#include "MotherEgg.h"
#include "PathMover.h"
#include "PlayerData.h"
#include "PlayerHud.h"
#include "PingPongCounter.h"
#include "ProfileData.h"
#include "SaveGameData.h"
#include "SharedRandom.h"
#include "SkyBackground.h"
#include "Smoke.h"
#include "Snowflake.h"
#include "Sprite.h"
#include "Surface.h"
#include "SurfaceChain.h"
#include "Weapon.h"
#include "WideString.h"

namespace
{

const double PI = 3.14159265358979323846;
const double A = PathMover::AUTOMATIC;

// The draws of the demo screen at which a screenshot is written; the demo ends after the last.
const int SHOT_DRAWS[] = {66, 86, 112, 150};
const int LAST_DRAW = 150;

// The engine frame numbers the demo screen may be pushed on (see the top of the file).
const int FRAME_ALIGNMENT = 16;

// The run of VK_DEMO_RUN_TO: player 1's counters and gun when the run is moved to its wave, and
// the frames it may take before it counts as stuck.
const int32_t RUN_LIVES = 4;
const int32_t RUN_SCORE = 123450;
const int32_t RUN_MISSILES = 2;
const int32_t RUN_FOOD = 7;
const int32_t RUN_GUN = 1;
const int32_t RUN_LEVEL = 5;
const int RUN_FRAME_LIMIT = 6000;

// A wave of a real run: the shots come later, once the mother egg has descended.
const int WAVE_SHOT_DRAWS[] = {60, 120, 200, 260};
const int WAVE_LAST_DRAW = 260;
const int CRACK_DRAW = 185;

// Game pixels from the ship's centre down to its flame's.
const double SHIP_FLAME_OFFSET = 22.0;

void logLine(const std::wstring& text)
{
    if (Ixo* ixo = getIXO())
        if (ixo->logger)
            ixo->logger->log(L"%s", text.c_str());
}

// Seconds VK_DEMO_HOLD waits to be killed before the demo gives up.
const int HOLD_SECONDS = 120;

// VK_DEMO_HOLD: what the game has handed to the save writer is written (a matter of milliseconds,
// waited for so that the moment of the kill does not decide the test) and the log so far goes out
// to its file (the logger writes it only at exit otherwise), so that whoever kills the demo can
// read it first; then no frame is drawn for a while.
void holdToBeKilled()
{
    Ixo* ixo = getIXO();
    ixo->fileManager->saveWriter().finish();
    logLine(L"demo: holding");
    if (ixo->logger && ixo->logger->stream)
        ixo->logger->stream->flush();
    SDL_Delay(HOLD_SECONDS * 1000);
    logLine(L"demo: was not killed");
}

// The kinds of flyer on the demo screen.
enum FlyerKind
{
    FIGHTER, // the cutscene fighter, turned to its heading, trailing smoke
    CHICKEN, // a roaming chicken flapping its wings, flying into the formation
    DIVER,   // the attacking chicken, turned to its heading, trailing smoke
    SHIP     // the player's fighter, banking as it moves, on its engine flame
};

// A sprite that flies a path: the game's enemies carry a PathMover the same way.
class Flyer : public Sprite, public PathMover
{
public:
    Flyer(FlyerKind kind, SurfaceChain* chain, EntityLayer* trails)
        : Sprite(0.0, 0.0, nullptr), kind(kind), chain(chain), trails(trails)
    {
        flap.init(0, 7, -1, 0);
        if (kind == SHIP)
        {
            flame.reset(new EngineFlame());
            flame->targetLevel = 3;
        }
    }

    void draw() override
    {
        PathMover::step();
        Sprite::x = PathMover::x;
        Sprite::y = PathMover::y;
        const double heading = std::atan2(moveY, moveX);
        const bool bMoving = moveX != 0.0 || moveY != 0.0;
        const int flapFrame = flap.step();
        switch (kind)
        {
        case FIGHTER:
            frame = GameGlobal::getSurfByAngle(heading, chain);
            break;
        case CHICKEN:
            frame = chain->getSurf(flapFrame);
            break;
        case DIVER:
            frame = chain->getSurf(GameGlobal::angleToFrame(heading, 32) * 8 + flapFrame);
            break;
        case SHIP:
        {
            // Frame 4 flies level; the frames either side bank left and right.
            const int bank = static_cast<int>(std::max(-4.0, std::min(4.0, moveX * 1.5)));
            frame = chain->getSurf(4 + bank);
            flame->x = Sprite::x;
            flame->y = Sprite::y + SHIP_FLAME_OFFSET;
            flame->draw();
            break;
        }
        }
        Sprite::draw();
        ++draws;
        // A puff behind every other draw while it flies (bursts take screen positions).
        if ((kind == FIGHTER || kind == DIVER) && bMoving && draws % 2 == 0)
        {
            const GameGlobal* global = getGameGlobal();
            trails->appendChild(new Smoke(Sprite::x - global->scrollX, Sprite::y - global->scrollY, 4, 1.2,
                                          heading + PI, 0.8));
        }
    }

    void onPathFinished() override
    {
        ++laps;
        if (kind == FIGHTER)
            flyLoop();
    }

    // The fighter's figure of eight over the screen, again and again.
    void flyLoop()
    {
        addSegment(520.0, 150.0, A, A, 150.0, -120.0, 0);
        addSegment(320.0, 260.0, A, A, -120.0, 90.0, 0);
        addSegment(120.0, 360.0, A, A, -150.0, 0.0, 0);
        addSegment(320.0, 260.0, A, A, 120.0, -110.0, 0);
    }

    FlyerKind kind;
    SurfaceChain* chain; // not owned
    EntityLayer* trails; // where its smoke goes; not owned
    PingPongCounter flap;
    std::unique_ptr<EngineFlame> flame; // the ship's only
    int draws = 0;
    int laps = 0;
};

// The demo screen: a drifting, shaking star sky with snow, a fighter flying loops, chickens
// flying into a swaying formation and divers swooping through, explosions with feathers, and
// three banners.
class DemoScreen : public ContextGameBase
{
public:
    DemoScreen(uint32_t seed, const std::string& shotFolder, std::wstring* pendingShot)
        : seed(seed), shotFolder(shotFolder), pendingShot(pendingShot)
    {
        bDeleteWhenClosed = true;
        bFadeIn = true;
        bEscapeCloses = false;
    }

    ~DemoScreen() override
    {
        delete backgroundLayer;
        delete foregroundLayer;
    }

    void onEnterHook(bool firstTime) override
    {
        ContextGameBase::onEnterHook(firstTime);
        if (!firstTime)
            return;
        seedSharedRandom(seed);
        getIXO()->input->setInputMode(IxoInput::INPUT_MODE_KEYBOARD);
        logLine(formatString(L"demo: seed %u at frame %d", seed, getIXO()->frameNumber));
        build();
    }

    void renderOverlay() override
    {
        ++drawCount;
        GameGlobal* global = getGameGlobal();
        global->idleFormationSway = sway.step() - 24;
        script(global);
        for (int shot : SHOT_DRAWS)
            if (drawCount == shot && !shotFolder.empty())
                *pendingShot = utf8ToWide(shotFolder) + formatString(L"/demo-%03d.ppm", drawCount);
        if (drawCount >= LAST_DRAW)
            bDone = true;
    }

    int drawCount = 0;
    bool bDone = false;

private:
    void build()
    {
        GameGlobal* global = getGameGlobal();
        EntityLayer* back = new EntityLayer();
        sky = new SkyBackground(false);
        sky->targetVy = -3.0;
        back->appendChild(sky);
        for (int i = 0; i < 36; ++i)
            back->appendChild(new Snowflake(i % 3));
        backgroundLayer = back;

        trails = new EntityLayer();
        flyers = new EntityLayer();
        blasts = new EntityLayer();
        appendChild(trails);
        appendChild(flyers);
        appendChild(blasts);

        // Five chickens, one of each colour, fly in from both sides to their places in a row
        // and join the sway there.
        SurfaceChain* colours[] = {global->bmpChicken0, global->bmpChicken1, global->bmpChicken2,
                                   global->bmpChicken3, global->bmpChicken4};
        for (int i = 0; i < 5; ++i)
        {
            Flyer* chicken = new Flyer(CHICKEN, colours[i], trails);
            const double fromLeft = i % 2 == 0 ? -1.0 : 1.0;
            chicken->speed = 7.0 + i;
            chicken->setStart(320.0 + fromLeft * 380.0, 60.0 + 30.0 * i);
            chicken->addSegment(320.0 - fromLeft * 120.0, 250.0, -fromLeft * 200.0, 60.0, A, A, 0);
            chicken->addSegment(160.0 + 80.0 * i, 140.0, A, A, 0.0, -100.0, PathMover::SWAY_JOIN);
            flyers->appendChild(chicken);
            chickens.push_back(chicken);
        }

        fighter = new Flyer(FIGHTER, global->bmpFighter360, trails);
        fighter->speed = 9.0;
        fighter->setStart(-60.0, 420.0);
        fighter->addSegment(120.0, 360.0, 200.0, -40.0, A, A, 0);
        fighter->flyLoop();
        flyers->appendChild(fighter);

        // The player's ship at the bottom, drifting from side to side on its engine flame.
        ship = new Flyer(SHIP, global->bmpFighter0, trails);
        ship->speed = 3.0;
        ship->setStart(320.0, 430.0);
        flyers->appendChild(ship);

        EntityLayer* front = new EntityLayer();
        title = new Banner(global->gameFontMedium, 24);
        title->setText(L"WAVE 1-1: THE FLOCK ARRIVES", 60.0, 0);
        warning = new Banner(global->gameFontLarge, 330);
        warning->setText(L"CHICKENS INBOUND!", 3.0, 8);
        footer = new Banner(global->gameFontSmall, 462);
        footer->setText(L"Smoke, sparks, feathers and a shaking sky", 60.0, 0);
        front->appendChild(title);
        front->appendChild(warning);
        front->appendChild(footer);
        foregroundLayer = front;
    }

    // The timeline, on the game clock.
    void script(GameGlobal* global)
    {
        // The ship drifts from side to side, easing in and out at each end.
        if (ship->t >= 1.0)
            ship->addSegment(ship->laps % 2 == 0 ? 420.0 : 220.0, 430.0, 0.0, 0.0, 0.0, 0.0, 0);

        if (timePassed(0.9))
            launchDivers(global);
        if (timePassed(2.4))
            blowUp(global, chickens[1], 6, false);
        if (timePassed(3.2))
            blowUp(global, chickens[3], 8, false);
        if (timePassed(4.2))
        {
            blowUp(global, chickens[2], 10, true);
            warning->setText(L"WAVE CLEARED", 60.0, 0);
        }
    }

    void launchDivers(GameGlobal* global)
    {
        for (int i = 0; i < 2; ++i)
        {
            Flyer* diver = new Flyer(DIVER, global->bmpChicken360, trails);
            const double side = i == 0 ? 1.0 : -1.0;
            diver->speed = 8.0;
            diver->setStart(320.0 + side * 360.0, -40.0);
            diver->addSegment(320.0 - side * 60.0, 330.0, -side * 80.0, 250.0, A, A, 0);
            diver->addSegment(320.0 - side * 420.0, 120.0, A, A, -side * 200.0, -150.0, 0);
            flyers->appendChild(diver);
        }
    }

    // A chicken bursts: sparks, smoke and feathers where it stood, the sky shakes, and its cry
    // pans to its place.
    void blowUp(GameGlobal* global, Flyer* chicken, int shake, bool bBig)
    {
        const double wx = chicken->Sprite::x;
        const double wy = chicken->Sprite::y;
        const double sx = wx - global->scrollX;
        const double sy = wy - global->scrollY;
        chicken->bDead = true;
        blasts->appendChild(new Explosion(sx, sy, bBig ? 160 : 120, bBig ? 5.0 : 4.0, 0.0, 2.0 * PI));
        blasts->appendChild(new Smoke(sx, sy, bBig ? 40 : 20, 1.5, -PI / 2.0, PI));
        for (int i = 0; i < (bBig ? 14 : 8); ++i)
            blasts->appendChild(new Feather(wx, wy));
        sky->shakeX = shake;
        sky->shakeY = shake / 2;
        logLine(formatString(L"demo: burst at %.0f,%.0f", sx, sy));
        global->wavChickenDie->playAt(wx);
        global->wavExplosion->playAt(wx);
    }

    uint32_t seed;
    std::string shotFolder;
    std::wstring* pendingShot;          // the director's; set when this draw is to be kept
    PingPongCounter sway{0, 48, 24, 1}; // the formation sway plus 24, pixels
    SkyBackground* sky = nullptr;
    EntityLayer* trails = nullptr;
    EntityLayer* flyers = nullptr;
    EntityLayer* blasts = nullptr;
    std::vector<Flyer*> chickens;
    Flyer* fighter = nullptr;
    Flyer* ship = nullptr;
    Banner* title = nullptr;
    Banner* warning = nullptr;
    Banner* footer = nullptr;
};

// Watches the screen stack from above it: pushes the demo screen once the start-up screens
// are gone, writes the screenshots after everything of a frame is drawn (the stack draws its
// foreground object last), and says when the demo is over.
class Director : public IxoBase
{
public:
    Director(uint32_t seed, const std::string& shotFolder, int runToWave)
        : seed(seed), shotFolder(shotFolder), runToWave(runToWave)
    {
    }

    void tick(double, double) override
    {
        GameGlobal* global = getGameGlobal();
        ContextManager* stack = global->contextManager;
        Context* top = stack->top();
        if (runToWave > 0)
            nameTheProfile(global);
        if (dynamic_cast<ContextLogo*>(top))
            bLogoSeen = true;
        const bool bStartUpDone = bLogoSeen && !dynamic_cast<ContextLogo*>(top);
        if (runToWave > 0)
        {
            if (!bRunStarted && bStartUpDone)
                startRun(global);
            else if (bRunStarted)
                followRun(global);
            return;
        }
        const bool bReady = bStartUpDone && getIXO()->frameNumber % FRAME_ALIGNMENT == 0;
        if (wave > 0)
        {
            if (!run && bReady)
                startWave();
            else if (run)
                followWave();
            return;
        }
        if (!demo && bReady)
        {
            demo = new DemoScreen(seed, shotFolder, &pendingShot);
            stack->push(demo);
        }
    }

    // The demo goes straight to its wave: the screens the run opened with (the fly-by, the start
    // scene or a system's cutscene) close before they are shown, and the run no longer waits for
    // a launch.
    static void skipOpeningScenes(GameController* game)
    {
        for (BasicLink* link = game->next; link; link = link->next)
            static_cast<Context*>(link)->bFinished = true;
        game->bFinished = false;
    }

    // A run put just before the wave, player 0 in play with its HUD shown.
    void startWave()
    {
        seedSharedRandom(seed);
        getIXO()->input->setInputMode(IxoInput::INPUT_MODE_KEYBOARD);
        logLine(formatString(L"demo: wave %d at frame %d", wave, getIXO()->frameNumber));
        run = new GameController();
        run->wave = wave - 1;
        run->start(GameController::START_NEW, nullptr);
        skipOpeningScenes(run);
        run->players[0]->setState(PlayerData::STATE_PLAYING, 0.0, true);
        run->huds[0]->bHidden = false;
    }

    // Counts the draws of the running wave, cracks the eggs and asks for the shots.
    void followWave()
    {
        if (run->state != GameController::STATE_WAVE_RUNNING && waveDraws == 0)
            return;
        ++waveDraws;
        if (waveDraws == CRACK_DRAW && cracks > 0)
            crackEggs();
        for (int shot : WAVE_SHOT_DRAWS)
            if (waveDraws == shot && !shotFolder.empty())
            {
                int enemies = 0;
                for (BasicLink* link = run->enemyLayer->firstChild; link; link = link->next)
                    enemies += static_cast<IxoBase*>(link)->bDead ? 0 : 1;
                logLine(formatString(L"demo: enemies %d", enemies));
                pendingShot = utf8ToWide(shotFolder) + formatString(L"/demo-%03d.ppm", waveDraws);
            }
    }

    void crackEggs()
    {
        for (BasicLink* link = run->enemyLayer->firstChild; link; link = link->next)
            if (MotherEgg* egg = dynamic_cast<MotherEgg*>(link))
            {
                for (int i = 0; i < cracks; ++i)
                    egg->damage(egg->hitPoints, 0);
                logLine(formatString(L"demo: cracked to %d", egg->crack));
            }
    }

    void render() override
    {
        if (pendingShot.empty())
            return;
        if (writeFrame(pendingShot))
            logLine(L"demo: shot " + pendingShot);
        else
        {
            logLine(L"demo: could not write " + pendingShot);
            bShotFailed = true;
        }
        pendingShot.clear();
    }

    // The back buffer as a binary PPM: lossless, so that two runs compare byte for byte.
    static bool writeFrame(const std::wstring& path)
    {
        bool bRead = false;
        std::unique_ptr<MemoryImageFile> image(getIXO()->graphics->getBackBufferAsImage(&bRead));
        if (!bRead)
            return false;
        FILE* file = std::fopen(wideToUtf8(path).c_str(), "wb");
        if (!file)
            return false;
        std::fprintf(file, "P6\n%d %d\n255\n", image->width, image->height);
        const size_t pixels = static_cast<size_t>(image->width) * image->height;
        std::vector<uint8_t> rgb(pixels * 3);
        for (size_t i = 0; i < pixels; ++i)
            std::memcpy(&rgb[i * 3], image->pImageData + i * 4, 3); // RGBA, top row first
        const bool bWritten = std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
        return std::fclose(file) == 0 && bWritten;
    }

    bool isDone() const
    {
        if (runToWave > 0)
            return bRunSaved && pendingShot.empty();
        if (wave > 0)
            return waveDraws >= WAVE_LAST_DRAW && pendingShot.empty();
        return demo && demo->bDone && pendingShot.empty();
    }

    int drawCount() const
    {
        if (runToWave > 0)
            return runFrames;
        return wave > 0 ? waveDraws : demo->drawCount;
    }

    uint32_t seed;
    std::string shotFolder;
    int runToWave;                 // 0: no saved run (see VK_DEMO_RUN_TO)
    int wave = 0;                  // the wave to play; 0 shows the demo screen
    int cracks = 0;                // lethal hits on the mother eggs at CRACK_DRAW
    DemoScreen* demo = nullptr;    // owned by the stack once pushed
    GameController* run = nullptr; // owned by the stack once pushed
    int waveDraws = 0;             // draws since the wave spawned
    std::wstring pendingShot;
    bool bLogoSeen = false;
    bool bShotFailed = false;
    bool bRunStarted = false;
    bool bRunSaved = false;
    bool bRunFailed = false;
    int runFrames = 0;

private:
    // The run belongs to the profile "Ann", made current before the main menu can ask for a name.
    static void nameTheProfile(GameGlobal* global)
    {
        ProfileManager& profiles = global->profiles;
        if (!profiles.isUsed(profiles.current))
            profiles.addProfile(L"Ann");
        global->configuration.bProfileNamePending = false;
    }

    // A new run as the mission page starts it, moved to the wave before its first one begins.
    void startRun(GameGlobal* global)
    {
        seedSharedRandom(seed);
        getIXO()->input->setInputMode(IxoInput::INPUT_MODE_KEYBOARD);
        logLine(formatString(L"demo: run to wave %d at frame %d", runToWave, getIXO()->frameNumber));
        // The files as the main menu writes them when it appears: Ann, with nothing to continue.
        global->saveUserData();
        global->profiles.currentProfile().clearSavedGames();
        GameController* game = new GameController();
        game->start(GameController::START_NEW, nullptr);
        skipOpeningScenes(game);
        // The skipped scenes drew from the generator (their snow): the run itself starts from the
        // seed, as a run does that is continued from the same point.
        seedSharedRandom(seed);
        game->players[0]->setState(PlayerData::STATE_ENTERING);
        game->wave = runToWave;
        game->stage = (runToWave - 1) % 10;
        game->system = (runToWave - 1) / 10;
        PlayerData* player = game->players[0];
        player->lives.set(RUN_LIVES);
        player->score.set(RUN_SCORE);
        player->missiles.set(RUN_MISSILES);
        player->food.set(RUN_FOOD);
        player->switchWeapon(RUN_GUN);
        player->currentWeapon->level = RUN_LEVEL;
        bRunStarted = true;
    }

    // Waits for the save after the wave and the next wave's banners; a run that ends or takes
    // too long has failed.
    void followRun(GameGlobal* global)
    {
        if (bRunSaved || bRunFailed)
            return;
        GameController* game = global->gameController;
        if (!game || game->state == GameController::STATE_GAME_OVER || ++runFrames > RUN_FRAME_LIMIT)
        {
            logLine(L"demo: the run ended before it was saved");
            bRunFailed = true;
            return;
        }
        // The next wave's banners: the frame a continued run should show first.
        if (game->wave <= runToWave || game->state != GameController::STATE_WAVE_INTRO)
            return;
        const SaveGameData& record = global->profiles.currentProfile().savedGames[0];
        const SaveGameData::Player& saved = record.players[0];
        logLine(formatString(L"demo: saved after wave %d: score %d, lives %d, missiles %d, gun %d, level %d",
                             record.wave, saved.score.peek(), saved.lives.peek(), saved.missiles.peek(),
                             saved.weaponIndex, saved.weaponLevel));
        if (!shotFolder.empty())
            pendingShot = utf8ToWide(shotFolder) + L"/demo-saved.ppm";
        bRunSaved = true;
    }
};

// The game's application object with the director over its screen stack.
class DemoGlobal : public GameGlobal
{
public:
    DemoGlobal(uint32_t seed, const std::string& shotFolder, int runToWave)
        : director(seed, shotFolder, runToWave)
    {
    }
    ~DemoGlobal() override
    {
        if (contextManager && contextManager->pForeground == &director)
            contextManager->pForeground = nullptr;
    }

    void loadResources() override
    {
        GameGlobal::loadResources();
        contextManager->pForeground = &director;
    }

    Director director;
};

uint32_t numberFromEnvironment(const char* name, uint32_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : fallback;
}

// VK_DEMO_RUN_TO as a wave that has a next one; 0 (the demo screen) when unset or outside.
int runToWaveFromEnvironment()
{
    const char* text = std::getenv("VK_DEMO_RUN_TO");
    const long wave = text && *text ? std::strtol(text, nullptr, 10) : 0;
    return wave >= 1 && wave < GameController::WAVE_COUNT ? static_cast<int>(wave) : 0;
}

} // namespace

int main(int, char**)
{
    setlocale(LC_CTYPE, "");
    const uint32_t seed = numberFromEnvironment("VK_DEMO_SEED", 1);
    const char* shots = std::getenv("VK_DEMO_SHOTS");
    const char* hold = std::getenv("VK_DEMO_HOLD");
    const bool bHold = hold && *hold;

    Ixo* ixo = new Ixo();
    setIXO(ixo);
    // The engine has seeded the generator from the wall clock; loading draws from it too.
    seedSharedRandom(seed);
    FixedStepClock::install();
    ixo->input->setInputMode(IxoInput::INPUT_MODE_KEYBOARD);
    DemoGlobal* global = new DemoGlobal(seed, shots ? shots : "", runToWaveFromEnvironment());
    setGlobal(global);
    // Outside the wave table: the demo screen.
    const uint32_t wave = numberFromEnvironment("VK_DEMO_WAVE", 0);
    global->director.wave = wave <= GameController::WAVE_COUNT ? static_cast<int>(wave) : 0;
    global->director.cracks = static_cast<int>(std::min(numberFromEnvironment("VK_DEMO_CRACKS", 0), 6u));
    global->initPreLoader();
    ContextManager* root = global->contextManager;

    int status = 0;
    for (;;)
    {
        bool bQuit = false;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (EntryEvents::handleEntryEvent(event))
                bQuit = true;
        ixo->frame(root);
        if (global->director.isDone())
        {
            logLine(formatString(L"demo: done after %d draws", global->director.drawCount()));
            if (bHold && global->director.runToWave > 0)
            {
                holdToBeKilled();
                status = 1;
            }
            break;
        }
        if (global->director.bRunFailed)
        {
            status = 1;
            break;
        }
        if (bQuit || root->bQuit)
        {
            logLine(L"demo: ended before its last draw");
            status = 1;
            break;
        }
    }
    if (global->director.bShotFailed)
        status = 1;

    SDL_PauseAudio(1);
    delete global;
    setGlobal(nullptr);
    delete ixo;
    setIXO(nullptr);
    FixedStepClock::uninstall();
    return status;
}
