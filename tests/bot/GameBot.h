#ifndef GAMEBOT_H
#define GAMEBOT_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BotKeys.h"
#include "BotPilot.h"

class Context;
class GameController;
class MenuButton;

// A player at the keyboard for a whole game: before every engine frame it looks at the screen
// on top of the stack and strikes the keys a player would -- through the menus to a run, fire in
// the start scene, the scenes and the results, the ships' keys in a run (one BotPilot a player),
// Escape out of the Hall of Fame -- and after a game over it goes back through the main menu and
// continues from the mission page. It writes down what it met on the way: every wave begun, every
// screen opened, lives lost, continues and the scores, and stops with a reason as soon as a screen
// or a state of the run outlasts its bound.
class GameBot
{
public:
    // players: 1 or 2 (the second with its own keys); seed: only named in the reports.
    GameBot(int players, uint32_t seed);
    ~GameBot();

    // The keys for the next frame. False once the bot is done (the run played out and its score
    // looked up in the Hall of Fame) or stuck (failure says why).
    bool step();

    // What the bot met, one line an event, in order ("wave 12", "screen cutscene", ...).
    std::vector<std::string> events;
    std::vector<int64_t> eventFrames; // the frame of each event
    std::vector<int> wavesBegun;      // every wave seen running, in order (again after a continue)
    std::vector<int32_t> finalScores; // each joined player's score when the last run ended
    int livesLost = 0;
    int gameOvers = 0;
    int continues = 0;
    bool bRunComplete = false;       // the last wave was cleared and the run ended
    bool bScoreInHallOfFame = false; // every final score shown in the Hall of Fame afterwards
    bool bDone = false;
    std::string failure; // why the bot stopped early; empty otherwise

    // Bounds, in frames: a wave that runs longer, or any other state or screen that lasts longer,
    // stops the bot.
    int64_t longestWaveFrames = 240 * 30;
    int64_t longestStepFrames = 120 * 30;
    bool bEcho = false; // events also go to stdout as they happen
    // From this wave on, until the bot has seen this many game overs, its pilots stop caring
    // (BotPilot::bCareless): the way to a game over and a continue, for the tests. 0: never.
    int carelessFromWave = 0;
    int carelessUntilGameOvers = 0;
    int64_t frame = 0;           // frames stepped
    int64_t longestWaveSeen = 0; // frames of the slowest wave
    int slowestWave = 0;

private:
    void note(const std::string& line);
    void playRun(GameController* game);
    // The end of a run, seen once: whether it was played to its last wave, and the scores.
    void noteRunOver(const GameController* game);
    void useMainMenu(Context* menu);
    void useMissionPage(Context* page);
    void useHallOfFame();
    // The mouse onto a button, and a click once the button shows it is under the pointer.
    void pressButton(MenuButton* button);
    std::string describe(Context* top, const GameController* game) const;
    bool checkBounds(Context* top, const GameController* game);

    int playerCount;
    uint32_t seed;
    BotKeys keys;
    std::unique_ptr<BotPilot> pilots[2];
    Context* lastTop = nullptr;
    int lastState = -1;
    int lastWave = -1;
    int64_t sinceChange = 0;    // frames in the current screen, state and wave
    int64_t waitedOnScreen = 0; // frames on the current screen, for the scenes' pauses
    int lastLives[2] = {0, 0};
    int highestWave = 0;      // the furthest wave begun over every run
    bool bRunStarted = false; // the bot has begun a run (the next mission page continues it)
    const GameController* currentRun = nullptr; // the run last played (compared, never used)
    bool bGameOverThisRun = false;
    bool bRunOverNoted = false; // of the current run
    int runState = -1;          // the run's state and wave when the bot last played it
    int runWave = -1;
    int navigationTries = 0; // pointer moves spent on reaching a button on this screen
    bool bMouseDown = false; // the left button is held over a menu button
    std::string typedName;   // the name still to type on a name entry
    // Where the bot is (screen, wave, state, seed), kept for a process that ends under it: a
    // fatal error exits from inside a frame, and the exit handler prints this.
    std::string situation;
    static GameBot* active;
    static void reportExit();
};

#endif
