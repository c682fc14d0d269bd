/*
 * Keeps one profile record in its stored form. reset gives it an empty name, a fresh random id and
 * two new slots. The slot helpers work through each slot's bValidData flag and SaveGameData's
 * usability checks.
 */
#include "ProfileData.h"

#include <cstring>

#include "GameConfiguration.h"

ProfileData::ProfileData() : id(0)
{
    std::memset(name, 0, sizeof(name));
    reset();
}

void ProfileData::reset()
{
    GameConfiguration::storeFixedText(name, sizeof(name), L"");
    id = GameConfiguration::drawRandom32();
    savedGames[0] = SaveGameData();
    savedGames[1] = SaveGameData();
    savedGames[0].bValidData = false;
}

bool ProfileData::hasSavedGame() const
{
    return savedGames[0].isUsable() || savedGames[1].isUsable();
}

void ProfileData::clearSavedGames()
{
    savedGames[0].bValidData = false;
    savedGames[1].bValidData = false;
}

void ProfileData::clearContinuePoint()
{
    savedGames[0].bValidData = false;
}

void ProfileData::bringIntoRange()
{
    savedGames[0].forgetIfUnusable();
    savedGames[1].forgetIfUnusable();
}
