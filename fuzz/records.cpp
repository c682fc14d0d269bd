// The range checks of the settings and highscores record (".hst") and the profiles record
// (".pro") on arbitrary payloads. A fuzzer cannot forge the container's digest, so this target
// starts where the container hands over: the input (padded with the defaults, cut at the record's
// size) is the accepted payload, as load copies it over the record, and bringIntoRange must then
// bring every value that indexes a table, selects from a list or divides into its range. The
// target then uses the record as the menus and the game do (highscore ranking and entry, key
// unbinding, fixed texts, profile queries), which must stay inside the record (the address
// sanitizer watches) and never overflow (the undefined-behaviour sanitizer stops on it).
//
// The first input byte chooses the record: even the settings record, odd the profiles record.
#include "FuzzSeeds.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>

#include "FileManager.h"
#include "GameConfiguration.h"
#include "Ixo.h"
#include "InputCodes.h"
#include "ProfileManager.h"

namespace
{
GameConfiguration* settings = nullptr;
ProfileManager* profiles = nullptr;

void checkSettings(GameConfiguration& c)
{
    auto inside = [](int32_t value, int32_t low, int32_t high) {
        if (value < low || value > high)
            __builtin_trap();
    };
    inside(c.mouseFire, 0, 2);
    inside(c.mouseMissile, 0, 2);
    inside(c.countryIndex, 0, GameConfiguration::COUNTRY_COUNT - 1);
    inside(c.difficulty, 0, 1);
    inside(c.joystickDeadZone, 0, GameConfiguration::MAX_SETTING_STEP);
    for (int32_t player = 0; player < GameConfiguration::PLAYERS; ++player)
    {
        inside(c.joystickIndex[player], 0, 3);
        for (int32_t action = 0; action < GameConfiguration::KEY_ACTIONS; ++action)
            inside(c.keys[action][player], 0, INPUT_CODE_COUNT - 1);
    }
    for (const HIGHSCOREENTRY& entry : c.highscores)
        GameConfiguration::readFixedText(entry.name, sizeof entry.name);
    c.highscoreRank(c.highscores[0].score);
    c.insertHighscore(L"Fuzz", c.highscores[9].score, c.highscores[9].wave, c.difficulty, true);
    c.unbindKey(c.keys[GameConfiguration::KEY_FIRE][0]);
}

void checkProfiles(ProfileManager& p)
{
    if (p.current < 0 || p.current >= ProfileManager::PROFILE_COUNT)
        __builtin_trap();
    p.countProfiles();
    for (int index = 0; index < ProfileManager::PROFILE_COUNT; ++index)
    {
        p.isUsed(index);
        // A saved game still marked valid is one the mission page may offer and the game load.
        for (const SaveGameData& game : p.profiles[index].savedGames)
            if (game.bValidData && !game.isUsable())
                __builtin_trap();
        p.profiles[index].hasSavedGame();
    }
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The records read and write their files in the per-user folder under HOME.
    makePrivateHome("records");
    Ixo* engine = new Ixo(Ixo::WithoutParts());
    engine->fileManager = new FileManager();
    settings = new GameConfiguration();
    profiles = new ProfileManager();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool bProfiles = (data[0] & 1) != 0;
    const uint8_t* payload = data + 1;
    const size_t length = size - 1;
    if (bProfiles)
    {
        profiles->clear();
        std::memcpy(static_cast<void*>(profiles), payload, std::min(length, sizeof(ProfileManager)));
        profiles->bringIntoRange();
        checkProfiles(*profiles);
    }
    else
    {
        settings->setDefaults();
        std::memcpy(static_cast<void*>(settings), payload, std::min(length, sizeof(GameConfiguration)));
        settings->bringIntoRange();
        checkSettings(*settings);
    }
    return 0;
}
