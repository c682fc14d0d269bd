/*
 * Plays the whole game as a player would, with one call of step per frame. It reads which screen
 * is on top of the context manager, times how long that screen and the run's state and wave have
 * stayed unchanged, and answers each screen with key taps or mouse clicks through BotKeys. During
 * a run, playRun lets the two BotPilots choose the ship keys and records waves, lost lives, game
 * overs and the run's end in events. The bot is done once a complete run's scores are found in the
 * Hall of Fame and the main menu returns. A stall, a message box or an unreachable button sets
 * failure, after which step returns false.
 */
#include "GameBot.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "ContextCutscene.h"
#include "ContextEnterName.h"
#include "ContextHighscores.h"
#include "ContextIntro.h"
#include "ContextLogo.h"
#include "ContextMain.h"
#include "ContextManager.h"
#include "ContextMessageBox.h"
#include "ContextMission.h"
#include "ContextPause.h"
#include "ContextEnding.h"
#include "ContextResults.h"
#include "ContextStart.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "InputCodes.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "Camera.h"
#include "MenuButton.h"
#include "PlanetFlyby.h"
#include "PlayerData.h"
#include "WideString.h"

namespace
{

// All these counts are calls of step; the wave report divides by 30 to get seconds, so SCENE_LOOK
// is two thirds of a second at that rate.
const int64_t SCENE_LOOK = 20;          // frames a scene is watched before fire skips it
const int64_t RESULTS_LOOK = 150;       // frames the results are watched
const int64_t MENU_SETTLE = 10;         // frames a menu is left to settle before a key
const int NAVIGATION_LIMIT = 40;        // pointer moves before a button counts as unreachable
const char* const PROFILE_NAME = "Bot"; // typed on a name entry

// DirectInput codes of the letters, by letter.
int32_t letterCode(char letter)
{
    static const int32_t CODES[26] = {DIK_A, DIK_B, DIK_C, DIK_D, DIK_E, DIK_F, DIK_G, DIK_H, DIK_I,
                                      DIK_J, DIK_K, DIK_L, DIK_M, DIK_N, DIK_O, DIK_P, DIK_Q, DIK_R,
                                      DIK_S, DIK_T, DIK_U, DIK_V, DIK_W, DIK_X, DIK_Y, DIK_Z};
    // Letters are matched case-insensitively, e.g. 'B' gives 'b' - 'a' = 1 and so DIK_B; anything
    // that is not a letter gives 0.
    const int index = std::tolower(static_cast<unsigned char>(letter)) - 'a';
    return index >= 0 && index < 26 ? CODES[index] : 0;
}

int32_t fireKey(int player)
{
    // The key table is indexed by action first, then by player.
    return getGameGlobal()->configuration.keys[GameConfiguration::KEY_FIRE][player];
}

} // namespace

// The bot that reportExit speaks for; at most one at a time.
GameBot* GameBot::active = nullptr;

GameBot::GameBot(int players, uint32_t seed) : playerCount(players), seed(seed)
{
    // Both pilots always exist, because playRun has both decide every run frame; only the first
    // playerCount of them send keys.
    for (int index = 0; index < 2; ++index)
        pilots[index] = std::make_unique<BotPilot>(index);
    // The static local makes the handler register only once per process, however many bots are
    // built; reportExit finds the current bot through active.
    static const bool bHandlerSet = std::atexit(reportExit) == 0;
    (void)bHandlerSet;
    active = this;
}

GameBot::~GameBot()
{
    // A newer bot may already have taken active, so only its own pointer is cleared.
    if (active == this)
        active = nullptr;
}

void GameBot::reportExit()
{
    // The situation is the text checkBounds built at the last change, so an exit during a run
    // names the screen, wave, state and seed.
    if (active && !active->bDone)
        std::printf("[bot] the process ended during %s\n", active->situation.c_str());
}

void GameBot::note(const std::string& line)
{
    // events and eventFrames grow in step, so entry i was noted at frame eventFrames[i].
    events.push_back(line);
    eventFrames.push_back(frame);
    if (bEcho)
    {
        std::printf("[bot %lld] %s\n", static_cast<long long>(frame), line.c_str());
        std::fflush(stdout);
    }
}

std::string GameBot::describe(Context* top, const GameController* game) const
{
    if (!top)
        return "no screen";
    if (dynamic_cast<GameController*>(top))
        return "run";
    if (dynamic_cast<ContextStart*>(top))
        return "start scene";
    if (dynamic_cast<ContextResults*>(top))
        return "results";
    if (dynamic_cast<ContextEnding*>(top))
        return "ending";
    if (dynamic_cast<ContextCutscene*>(top))
        return "cutscene of system " + std::to_string(game ? game->system + 1 : 0);
    if (PlanetFlyby* flyby = dynamic_cast<PlanetFlyby*>(top))
        return "fly-by of system " + std::to_string(flyby->system + 1);
    if (dynamic_cast<ContextHighscores*>(top))
        return "Hall of Fame";
    if (dynamic_cast<ContextMission*>(top))
        return "mission page";
    if (dynamic_cast<ContextMain*>(top))
        return "main menu";
    if (dynamic_cast<ContextEnterName*>(top))
        return "name entry";
    if (dynamic_cast<ContextPause*>(top))
        return "pause menu";
    if (dynamic_cast<ContextMessageBox*>(top))
        return "message box";
    if (dynamic_cast<ContextIntro*>(top))
        return "intro";
    if (dynamic_cast<ContextLogo*>(top))
        return "logo";
    // Fallback for any other screen: leading digits are stripped from the type name, as in mangled
    // names such as "11ContextDemo" that begin with a length.
    std::string name = typeid(*top).name();
    while (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0])))
        name.erase(0, 1);
    return name;
}

bool GameBot::checkBounds(Context* top, const GameController* game)
{
    // Off the run, state and wave are -1, so moving between the run and another screen always
    // counts as a change.
    const bool bRun = game && top == game;
    const int state = bRun ? game->state : -1;
    const int wave = bRun ? game->wave : -1;
    if (top != lastTop || state != lastState || wave != lastWave)
    {
        // Leaving a running wave reports its length at 30 frames a second, e.g. sinceChange 450
        // prints 15.0 s, and keeps the slowest wave seen.
        if (lastState == GameController::STATE_WAVE_RUNNING)
        {
            char text[64];
            std::snprintf(text, sizeof text, "wave %d over after %.1f s", lastWave, sinceChange / 30.0);
            note(text);
            if (sinceChange > longestWaveSeen)
            {
                longestWaveSeen = sinceChange;
                slowestWave = lastWave;
            }
        }
        // waitedOnScreen and navigationTries restart only when the screen changes; a new state or
        // wave on the run keeps them.
        if (top != lastTop)
        {
            waitedOnScreen = 0;
            navigationTries = 0;
            note("screen " + describe(top, getGameGlobal()->gameController));
        }
        lastTop = top;
        lastState = state;
        lastWave = wave;
        // The frame of a change returns true without being counted, so the frame after a change
        // has sinceChange 1.
        sinceChange = 0;
        situation = describe(top, getGameGlobal()->gameController) + ", wave " + std::to_string(wave) +
                    ", state " + std::to_string(state) + ", seed " + std::to_string(seed) + ", " +
                    std::to_string(playerCount) + " player(s), from frame " + std::to_string(frame);
        return true;
    }
    ++sinceChange;
    ++waitedOnScreen;
    // Running waves are bounded by longestWaveFrames and everything else by longestStepFrames;
    // going one frame past the bound, e.g. 301 against 300, fails.
    const int64_t bound = state == GameController::STATE_WAVE_RUNNING ? longestWaveFrames : longestStepFrames;
    if (sinceChange <= bound)
        return true;
    failure = "stuck for " + std::to_string(sinceChange) + " frames (bound " + std::to_string(bound) +
              "): " + situation;
    note(failure);
    return false;
}

bool GameBot::step()
{
    // frame advances even after the bot is done or has failed, so it counts every call.
    ++frame;
    if (bDone || !failure.empty())
        return false;
    GameGlobal* global = getGameGlobal();
    Context* top = global->contextManager->top();
    GameController* game = global->gameController;
    if (!checkBounds(top, game))
    {
        // Keys are released on a stall so that nothing stays held down after the bot stops.
        keys.releaseAll();
        return false;
    }

    if (game && top == game)
    {
        playRun(game);
        return true;
    }
    // Off the run, every held key is released each frame; screens get only taps and mouse events.
    keys.releaseAll();
    if (!top)
        return true;

    if (dynamic_cast<ContextStart*>(top))
    {
        // Each player strikes fire to launch.
        if (waitedOnScreen == SCENE_LOOK)
            for (int player = 0; player < playerCount; ++player)
                keys.tap(fireKey(player));
    }
    else if (dynamic_cast<ContextResults*>(top) || dynamic_cast<ContextEnding*>(top))
    {
        // The run ends as its state 9 opens these screens over it, before the bot sees the run
        // on top again.
        if (currentRun)
            noteRunOver(currentRun);
        // Taps begin after RESULTS_LOOK frames and fall on multiples of SCENE_LOOK: 160, 180, 200
        // and so on, because 150 itself is not a multiple of 20.
        if (waitedOnScreen >= RESULTS_LOOK && waitedOnScreen % SCENE_LOOK == 0)
            keys.tap(fireKey(0));
    }
    else if (dynamic_cast<ContextCutscene*>(top) || dynamic_cast<PlanetFlyby*>(top) ||
             dynamic_cast<ContextIntro*>(top) || dynamic_cast<ContextLogo*>(top))
    {
        // One fire tap every SCENE_LOOK frames (at 20, 40, 60...) until the scene gives way.
        if (waitedOnScreen >= SCENE_LOOK && waitedOnScreen % SCENE_LOOK == 0)
            keys.tap(fireKey(0));
    }
    else if (dynamic_cast<ContextHighscores*>(top))
    {
        useHallOfFame();
    }
    else if (dynamic_cast<ContextEnterName*>(top))
    {
        // The name is loaded on the settle frame, then one letter is tapped every other frame:
        // "Bot" goes in at 12, 14 and 16, and Return follows at 30 and every 30 frames after that.
        if (waitedOnScreen == MENU_SETTLE)
            typedName = PROFILE_NAME;
        if (waitedOnScreen > MENU_SETTLE && waitedOnScreen % 2 == 0)
        {
            if (!typedName.empty())
            {
                keys.tap(letterCode(typedName[0]), typedName[0]);
                typedName.erase(0, 1);
            }
            else if (waitedOnScreen % 30 == 0)
            {
                keys.tap(DIK_RETURN, ContextEnterName::RETURN);
            }
        }
    }
    else if (dynamic_cast<ContextPause*>(top))
    {
        // One Escape tap, only once, on the settle frame.
        if (waitedOnScreen == MENU_SETTLE)
            keys.tap(DIK_ESCAPE);
    }
    else if (dynamic_cast<ContextMessageBox*>(top))
    {
        // Any message box counts as a failure; highestWave tells how far the bot had come.
        failure = "an unexpected question box, after wave " + std::to_string(highestWave) + ", seed " +
                  std::to_string(seed);
        note(failure);
        return false;
    }
    else if (dynamic_cast<ContextMission*>(top))
    {
        useMissionPage(top);
    }
    else if (dynamic_cast<ContextMain*>(top))
    {
        useMainMenu(top);
    }
    return !bDone;
}

void GameBot::noteRunOver(const GameController* game)
{
    // Only one report per run: playRun clears the flag when a new GameController appears, while
    // both the results screens and STATE_RUN_OVER call this.
    if (bRunOverNoted)
        return;
    bRunOverNoted = true;
    finalScores.clear();
    std::string scores;
    for (PlayerData* player : game->players)
        if (player->hasJoined())
        {
            finalScores.push_back(player->score.get());
            scores += " " + std::to_string(player->score.get());
        }
    // An earlier game over in the same run object turns reaching WAVE_COUNT into a plain run over.
    const bool bCleared = game->wave >= GameController::WAVE_COUNT && !bGameOverThisRun;
    if (bCleared)
        bRunComplete = true;
    note(std::string(bCleared ? "run complete" : "run over") + " after wave " + std::to_string(game->wave) +
         ", score" + scores);
}

void GameBot::playRun(GameController* game)
{
    bRunStarted = true;
    // Runs are told apart by their GameController pointer; menus reset currentRun, so a continued
    // run starts its counts afresh here.
    if (game != currentRun)
    {
        // A new run, or one continued: its lives are counted from here.
        currentRun = game;
        bGameOverThisRun = false;
        bRunOverNoted = false;
        for (int index = 0; index < 2; ++index)
            lastLives[index] = game->players[index]->lives.get();
    }

    // The record of the run: waves, lives, the end. A state counts when the run enters it, not
    // when the run comes back on top of the pause menu.
    const bool bEntered = game->state != runState || game->wave != runWave;
    runState = game->state;
    runWave = game->wave;
    if (game->state == GameController::STATE_WAVE_RUNNING && bEntered)
    {
        wavesBegun.push_back(game->wave);
        if (game->wave > highestWave)
            highestWave = game->wave;
        note("wave " + std::to_string(game->wave));
    }
    for (int index = 0; index < 2; ++index)
    {
        const int lives = game->players[index]->lives.get();
        // Only a drop in lives counts, and only for a joined player; a gain just updates
        // lastLives.
        if (lives < lastLives[index] && game->players[index]->hasJoined())
        {
            ++livesLost;
            note("player " + std::to_string(index + 1) + " lost a life in wave " +
                 std::to_string(game->wave) + " (" + std::to_string(lives) + " left)");
        }
        lastLives[index] = lives;
    }
    if (bEntered && game->state == GameController::STATE_GAME_OVER)
    {
        ++gameOvers;
        bGameOverThisRun = true;
        note("game over in wave " + std::to_string(game->wave));
    }
    if (bEntered && game->state == GameController::STATE_RUN_OVER)
        noteRunOver(game);

    // The ships: each pilot's keys together, then the taps.
    const bool bCareless =
        carelessFromWave > 0 && game->wave >= carelessFromWave && gameOvers < carelessUntilGameOvers;
    std::vector<int32_t> held;
    std::vector<int32_t> taps;
    for (int index = 0; index < 2; ++index)
    {
        pilots[index]->bCareless = bCareless;
        const BotPilot::Controls controls = pilots[index]->decide(game, frame);
        // Pilots past playerCount still decide, which keeps their record of what moved, but their
        // keys are dropped.
        if (index >= playerCount)
            continue;
        held.insert(held.end(), controls.held.begin(), controls.held.end());
        if (controls.bFire)
            taps.push_back(fireKey(index));
        if (controls.bMissile)
        {
            taps.push_back(getGameGlobal()->configuration.keys[GameConfiguration::KEY_MISSILE][index]);
            note("player " + std::to_string(index + 1) + " launches a missile in wave " +
                 std::to_string(game->wave));
        }
    }
    // All ships' keys go into one hold call, because hold releases every code not in its list; one
    // call per ship would release the other ship's keys.
    keys.hold(held);
    for (int32_t code : taps)
        keys.tap(code);
}

void GameBot::pressButton(MenuButton* button)
{
    // Nothing happens until the menu has stood for MENU_SETTLE frames.
    if (waitedOnScreen < MENU_SETTLE)
        return;
    // Where the button is on the window: its world point through the screen's camera.
    Context* screen = getGameGlobal()->contextManager->top();
    // Camera world-to-screen gives design coordinates, the graphics maps those to window pixels,
    // and the result is truncated to int.
    const Vector3 design = screen->pCamera->worldToScreen(button->position.x, button->position.y, 0.0f);
    const Vector3 window = getIXO()->graphics->designToWindow(design.x, design.y, 0.0f);
    const int x = static_cast<int>(window.x);
    const int y = static_cast<int>(window.y);
    // A click takes several calls: moves until the button is hovered, a press, then a release on
    // the next call.
    if (bMouseDown)
    {
        keys.leftButton(x, y, false);
        bMouseDown = false;
        return;
    }
    if (button->bHovered)
    {
        keys.leftButton(x, y, true);
        bMouseDown = true;
        return;
    }
    // Only pointer moves count: 40 moves are allowed, and the 41st attempt fails instead of
    // moving.
    if (++navigationTries > NAVIGATION_LIMIT)
    {
        failure = "the pointer does not reach a menu button, seed " + std::to_string(seed);
        note(failure);
        return;
    }
    keys.moveMouse(x, y);
}

void GameBot::useMainMenu(Context* menu)
{
    ContextMain* main = static_cast<ContextMain*>(menu);
    // Any menu means no run is current, so the next run, new or continued, is recorded as fresh.
    currentRun = nullptr;
    // A complete run first goes to the Hall of Fame to check its scores; only with them found is
    // the bot done here.
    if (bRunComplete && bScoreInHallOfFame)
    {
        bDone = true;
        note("done");
        return;
    }
    if (bRunComplete)
    {
        // The run's score, where a player looks for it.
        pressButton(main->highscoresButton);
        return;
    }
    pressButton(main->startButton);
}

void GameBot::useMissionPage(Context* page)
{
    ContextMission* mission = static_cast<ContextMission*>(page);
    currentRun = nullptr;
    // Continue wins whenever a run has been played and the button is active; it is counted and
    // noted once, on the frame when pressButton will press it.
    if (bRunStarted && !mission->continueButton->bInactive)
    {
        if (mission->continueButton->bHovered && !bMouseDown && waitedOnScreen >= MENU_SETTLE)
        {
            ++continues;
            note("continue: " + wideToUtf8(mission->continueButton->hint));
        }
        pressButton(mission->continueButton);
        return;
    }
    if (bRunStarted && mission->newMissionButton->bHovered && !bMouseDown && waitedOnScreen >= MENU_SETTLE)
        note("new mission: nothing to continue");
    pressButton(mission->newMissionButton);
}

void GameBot::useHallOfFame()
{
    // Acts exactly once, on the settle frame.
    if (waitedOnScreen != MENU_SETTLE)
        return;
    if (bRunComplete)
    {
        const GameConfiguration& table = getGameGlobal()->configuration;
        // bAll starts false when there are no scores, and each score must equal some entry's score
        // exactly.
        bool bAll = !finalScores.empty();
        for (int32_t score : finalScores)
        {
            bool bFound = false;
            for (const HIGHSCOREENTRY& entry : table.highscores)
                bFound = bFound || entry.score == score;
            bAll = bAll && bFound;
            note("Hall of Fame: score " + std::to_string(score) + (bFound ? " listed" : " not listed"));
        }
        bScoreInHallOfFame = bAll;
        if (!bAll)
        {
            // On a miss, failure is set and no Escape is sent; step then stops on its next call.
            failure = "the run's score is not in the Hall of Fame, seed " + std::to_string(seed);
            return;
        }
    }
    // Escape follows a passed check, or at once when no complete run is waiting to be checked.
    keys.tap(DIK_ESCAPE);
}
