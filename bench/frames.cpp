// CPU time per frame at the busiest moments of a run, on the renderer the program gets (under
// Xvfb, Mesa's software rasteriser), as a share of the 1/30-second frame budget. The program's own
// engine, game and data: the loader runs as at every start, then each moment is a real wave of a
// real run (a GameController put just before the wave, as tests/program/gamedemo does), played by
// the game's own code until it is in full swing and then timed frame by frame:
//
//   formation   wave 92: the largest diving formation (40 chickens) in place, dropping eggs
//   asteroids   wave 56: the asteroid belt, 40 rocks crossing the screen (timed as they cross)
//   motherEgg   wave 110: the mother egg cracked six times, roaming and firing its aimed bursts
//   missiles    wave 92: both players launch a missile into the formation (200 sparks each, and
//               every chicken bursts at once), and again every 1.5 s
//   lasers      wave 92: both players fire the laser at full power into the formation
//   lifeLost    wave 92: player 1 loses a life in the formation every two seconds, so that the
//               run's profile is saved on that frame (handed to the save writer as the game does
//               at every lost life, cleared wave and cleared system); its busiest frame is one of
//               those
//   floor       a bare frame, the cost every frame has whatever is on the screen: the clear,
//               the sky, both players' HUDs and the buffer swap, in the same window on the same
//               renderer (a screen that draws only those, over the run of wave 92); the moments
//               are compared with it
//
// The players take their input through the engine's input part (the fire and missile keys of
// their key bindings, held or tapped), and are shielded while timed so that the moment is not
// cut short by a lost life. The frame clock is the fixed-step one (no frame waits for the wall
// clock) and the generator is seeded, so every run times the same frames.
//
// Every iteration is one whole frame: input, ticks, drawing and the buffer swap, then glFinish so
// that the rasterising is inside the frame. Google Benchmark's "Time" is its wall time and "CPU"
// the process's CPU time per frame (every thread, the rasteriser's too). The counters:
//   cpu_ms, cpu_max_ms       process CPU time of the mean and of the busiest frame
//   share, share_max         the same as a share of 1/30 s (0.2 = 20% of the budget)
//   main_ms                  the main thread's CPU time per frame (the game and the GL calls)
//   enemies, objects         live enemies, and everything in the game's layers, at the end
//   lives_lost               lifeLost only: the lives lost while timed, each one a save
//   peak_rss_mb              the process's peak resident memory so far (VmHWM)
//   rss_anon_mb, rss_file_mb its resident memory at the end: its own (RssAnon), and mapped files
//                            (RssFile: the program's and the libraries' code, shared)
//
// Needs the program's data beside it and a display: run it through bench/run.py, which places it
// in a private program folder and starts Xvfb (python3 bench/run.py frames).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "BasicLink.h"
#include "ContextGameBase.h"
#include "ContextLogo.h"
#include "ContextManager.h"
#include "EntityLayer.h"
#include "EntryEvents.h"
#include "FixedStepClock.h"
#include "GameConfiguration.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "MotherEgg.h"
#include "PlayerData.h"
#include "PlayerHud.h"
#include "PlayerShip.h"
#include "SharedRandom.h"
#include "SkyBackground.h"
#include "Weapon.h"

namespace
{
const double FRAME_BUDGET = 1.0 / 30.0;
const int TIMED_FRAMES = 150;
const int START_UP_FRAME_LIMIT = 20000;
const int WAVE_FRAME_LIMIT = 2000;
const int LASER = 2;
const int FULL_POWER = 20;
const int MISSILE_PERIOD = 45; // frames between two missiles of one player
const int SHIELD = 100000;

double cpuSeconds(clockid_t clock)
{
    struct timespec now;
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A field of /proc/self/status given in kB ("VmHWM", "RssAnon"...), in megabytes (of 2^20
// bytes); 0 when it cannot be read.
double statusMegabytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024.0;
    return 0.0;
}

int countChildren(EntityLayer* layer)
{
    int count = 0;
    for (BasicLink* link = layer->firstChild; link; link = link->next)
        ++count;
    return count;
}

int countLiving(EntityLayer* layer)
{
    int count = 0;
    for (BasicLink* link = layer->firstChild; link; link = link->next)
        count += static_cast<IxoBase*>(link)->bDead ? 0 : 1;
    return count;
}

// One moment: the wave, how it is played before and while it is timed.
struct Moment
{
    int wave;
    int warmUpFrames; // frames of the running wave before the timing starts
    bool bTwoPlayers;
    bool bLasers;           // the players hold fire with the laser at full power
    bool bMissiles;         // the players launch missiles
    int cracks;             // lethal hits on the mother egg during the warm-up
    bool bBare;             // the timed frames are bare frames (BareFrame) instead of the run's
    int lifeLossPeriod = 0; // timed frames between two lives lost by player 1; 0: none lost
};

// The screen of a bare frame: the run's sky and HUDs, nothing else; the engine clears before it
// and swaps after it as for any screen.
class BareFrame : public ContextGameBase
{
public:
    explicit BareFrame(GameController* run) : run(run) {}

    void renderOverlay() override
    {
        run->sky->draw();
        run->huds[0]->draw();
        run->huds[1]->draw();
    }

private:
    GameController* run;
};

// The program as it runs: engine, application object and loader, on the fixed-step clock.
class Game
{
public:
    bool open()
    {
        setlocale(LC_CTYPE, "");
        ixo = new Ixo();
        setIXO(ixo);
        seedSharedRandom(1);
        FixedStepClock::install();
        ixo->input->setInputMode(IxoInput::INPUT_MODE_KEYBOARD);
        global = new GameGlobal();
        setGlobal(global);
        global->initPreLoader();
        // The start-up is over once the logo has come and gone.
        bool bLogoSeen = false;
        for (int i = 0; i < START_UP_FRAME_LIMIT; ++i)
        {
            if (!frame())
                return false;
            const bool bLogo = dynamic_cast<ContextLogo*>(global->contextManager->top()) != nullptr;
            if (bLogoSeen && !bLogo)
                return true;
            bLogoSeen = bLogoSeen || bLogo;
        }
        return false;
    }

    // One frame of the program's loop (of the screen `root` instead of the program's screens
    // when given); false when the program asked to quit.
    bool frame(Context* root = nullptr)
    {
        bool bQuit = false;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            bQuit = EntryEvents::handleEntryEvent(event) || bQuit;
        ixo->frame(root ? root : global->contextManager);
        glFinish();
        return !bQuit && !global->contextManager->bQuit;
    }

    // A run put just before the wave; the players in play with their HUDs shown.
    GameController* startWave(const Moment& moment)
    {
        seedSharedRandom(static_cast<uint32_t>(moment.wave));
        GameController* run = new GameController();
        run->wave = moment.wave - 1;
        run->start(GameController::START_NEW, nullptr);
        run->bFinished = false;
        for (int p = 0; p < (moment.bTwoPlayers ? 2 : 1); ++p)
        {
            run->players[p]->setState(PlayerData::STATE_PLAYING, 0.0, true);
            run->huds[p]->bHidden = false;
        }
        return run;
    }

    // Plays the wave until it runs and has run for the warm-up.
    bool warmUp(GameController* run, const Moment& moment)
    {
        int running = 0;
        for (int i = 0; i < WAVE_FRAME_LIMIT && running < moment.warmUpFrames; ++i)
        {
            prepareFrame(run, moment, i, false);
            if (!frame())
                return false;
            if (run->state != GameController::STATE_WAVE_RUNNING)
                continue;
            ++running;
            // The cracks come one by one, a second apart, so that each one's chickens and sparks
            // play out as in a real fight.
            if (moment.cracks > 0 && running % 30 == 0 && running / 30 <= moment.cracks)
                crackEggs(run);
        }
        return running >= moment.warmUpFrames;
    }

    // The players' keys and guns for the next frame; they fire only while the frames are timed,
    // so that the targets are all there when the timing starts.
    void prepareFrame(GameController* run, const Moment& moment, int frameIndex, bool bTimed)
    {
        const GameConfiguration& config = global->configuration;
        IxoInput* input = ixo->input;
        for (int p = 0; p < (moment.bTwoPlayers ? 2 : 1); ++p)
        {
            PlayerData* player = run->players[p];
            if (player->ship)
                player->ship->shieldFrames = SHIELD;
            if (moment.bLasers && player->currentWeapon != player->weapons[LASER])
                player->switchWeapon(LASER);
            if (moment.bLasers)
                player->currentWeapon->level = FULL_POWER;
            if (moment.bMissiles)
                player->missiles.set(99);
            if (moment.lifeLossPeriod > 0)
                player->lives.set(5); // never the game over
            press(input, config.keys[GameConfiguration::KEY_FIRE][p], bTimed && moment.bLasers);
            press(input, config.keys[GameConfiguration::KEY_MISSILE][p],
                  bTimed && moment.bMissiles && frameIndex % MISSILE_PERIOD == 0);
        }
    }

    static void press(IxoInput* input, int code, bool bDown)
    {
        if (code > 0 && code < IxoInput::CODE_COUNT)
            input->keyDownPending[code] = bDown ? 1 : 0;
    }

    static void crackEggs(GameController* run)
    {
        for (BasicLink* link = run->enemyLayer->firstChild; link; link = link->next)
            if (MotherEgg* egg = dynamic_cast<MotherEgg*>(link))
                egg->damage(egg->hitPoints, 0);
    }

    // Ends the run as the game does, and lets the stack drop it.
    void endRun(GameController* run)
    {
        for (int p = 0; p < 2; ++p)
        {
            press(ixo->input, global->configuration.keys[GameConfiguration::KEY_FIRE][p], false);
            press(ixo->input, global->configuration.keys[GameConfiguration::KEY_MISSILE][p], false);
        }
        run->bFinished = true;
        for (int i = 0; i < 10 && global->gameController; ++i)
            frame();
    }

    Ixo* ixo = nullptr;
    GameGlobal* global = nullptr;
};

Game* game()
{
    static Game* instance = nullptr;
    static bool bTried = false;
    if (!bTried)
    {
        bTried = true;
        instance = new Game();
        if (!instance->open())
            instance = nullptr;
    }
    return instance;
}

void BM_Moment(benchmark::State& state, Moment moment)
{
    Game* g = game();
    if (!g)
    {
        state.SkipWithError("the program did not start (data beside it? a display?)");
        return;
    }
    GameController* run = g->startWave(moment);
    if (!g->warmUp(run, moment))
    {
        state.SkipWithError("the wave did not get under way");
        return;
    }
    BareFrame bare(run);
    double cpuTotal = 0.0, cpuMax = 0.0, mainTotal = 0.0;
    int frames = 0, livesLost = 0;
    for (auto _ : state)
    {
        g->prepareFrame(run, moment, frames, !moment.bBare);
        const double cpu0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double main0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        // Where a hit would take it: the burst, the lost gun levels and the save of the profile.
        if (moment.lifeLossPeriod > 0 && frames % moment.lifeLossPeriod == 0 &&
            run->players[0]->state == PlayerData::STATE_PLAYING)
        {
            run->players[0]->loseLife();
            ++livesLost;
        }
        if (!g->frame(moment.bBare ? &bare : nullptr))
        {
            state.SkipWithError("the program quit");
            return;
        }
        const double cpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
        const double mainCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - main0;
        mainTotal += mainCpu;
        cpuTotal += cpu;
        cpuMax = std::max(cpuMax, cpu);
        ++frames;
    }
    const double mean = frames ? cpuTotal / frames : 0.0;
    state.counters["cpu_ms"] = mean * 1000.0;
    state.counters["cpu_max_ms"] = cpuMax * 1000.0;
    state.counters["share"] = mean / FRAME_BUDGET;
    state.counters["share_max"] = cpuMax / FRAME_BUDGET;
    state.counters["main_ms"] = frames ? mainTotal / frames * 1000.0 : 0.0;
    state.counters["enemies"] = countLiving(run->enemyLayer);
    if (moment.lifeLossPeriod > 0)
        state.counters["lives_lost"] = livesLost; // each one a save of the profiles file
    state.counters["objects"] =
        moment.bBare ? 0
                     : countChildren(run->enemyLayer) + countChildren(run->enemyProjectileLayer) +
                           countChildren(run->playerBulletLayer) + countChildren(run->backEffectLayer) +
                           countChildren(run->frontEffectLayer) + countChildren(run->explosionLayer) +
                           countChildren(run->pickupLayer);
    state.counters["peak_rss_mb"] = statusMegabytes("VmHWM");
    state.counters["rss_anon_mb"] = statusMegabytes("RssAnon");
    state.counters["rss_file_mb"] = statusMegabytes("RssFile");
    g->endRun(run);
}

#define MOMENT(name, ...)                                                                                    \
    BENCHMARK_CAPTURE(BM_Moment, name, Moment{__VA_ARGS__})                                                  \
        ->Iterations(TIMED_FRAMES)                                                                           \
        ->UseRealTime()                                                                                      \
        ->MeasureProcessCPUTime()                                                                            \
        ->Unit(benchmark::kMillisecond)

//     name       wave warm-up two    lasers missiles cracks bare  life lost every
MOMENT(floor, 92, 60, true, false, false, 0, true);
MOMENT(formation, 92, 240, false, false, false, 0, false);
MOMENT(asteroids, 56, 60, false, false, false, 0, false);
MOMENT(motherEgg, 110, 240, false, false, false, 6, false);
MOMENT(missiles, 92, 240, true, false, true, 0, false);
MOMENT(lasers, 92, 240, true, true, false, 0, false);
MOMENT(lifeLost, 92, 240, false, false, false, 0, false, 60);
} // namespace
