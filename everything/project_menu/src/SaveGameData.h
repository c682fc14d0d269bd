#ifndef SAVEGAMEDATA_H
#define SAVEGAMEDATA_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "MaskedInt.h"

// The saved state of a run: where it stood and both players' counters. Every player profile
// holds two (ProfileData::savedGames: 0 the continue point after every cleared wave, 1 the
// checkpoint after every cleared star system), so the record is part of the profiles file and
// its layout is a file format: 4268 bytes, little-endian.
//
//   offset  size  field
//   0       1     bValidData          1: the record holds a run; 0: empty, nothing else is read
//   1       3     reserved
//   4       4     wave                the wave just cleared, 1..110
//   8       4     stage               (wave - 1) mod 10
//   12      4     system              star system 0 (Pluto) .. 10 (the Sun)
//   16      1     bMissileThisSystem
//   17      1     bMissileEver
//   18      2     reserved
//   20      264   unverifiedRun       masked integer
//   284     264   difficulty          masked integer: 0 rookie, 1 veteran
//   548     1860  players[0]          player block (below)
//   2408    1860  players[1]
//
//   player block:
//   0       1     bJoined             the rest of the block is read only when set
//   1       3     reserved
//   4       264   lives               seven masked integers of 264 bytes each:
//   268     264   score
//   532     264   food
//   796     264   missiles
//   1060    264   nextExtraLife
//   1324    264   extraLifeStep
//   1588    264   treasure
//   1852    4     weaponIndex         the current gun, 0..2
//   1856    4     weaponLevel         that gun's firepower level, 0 upwards
//
// A masked integer is a MaskedInt copied byte for byte; its value is word 32 XOR word 65, and the
// other words are filler (MaskedInt.h).
//
// The record is header-only on purpose: the menus' ProfileData embeds it, constructs it and
// checks it after loading, and the menus do not link the game.
class SaveGameData
{
public:
    // One player's part of the record.
    struct Player
    {
        bool bJoined = false;
        uint8_t reserved1[3] = {};
        MaskedInt lives;
        MaskedInt score;
        MaskedInt food; // towards the next missile
        MaskedInt missiles;
        MaskedInt nextExtraLife; // score of the next extra life
        MaskedInt extraLifeStep; // added to nextExtraLife at each extra life
        MaskedInt treasure;      // coins towards the Treasure bonus
        int32_t weaponIndex = 0; // 0..2
        int32_t weaponLevel = 0; // 0 upwards
    };

    static constexpr int32_t WAVES = 110;
    static constexpr int32_t STAGES = 10; // waves per star system
    static constexpr int32_t WEAPONS = 3;
    // The extra-life step of every run, and the first threshold (PlayerData).
    static constexpr int32_t EXTRA_LIFE_STEP = 1000000;

    // An empty record: bValidData 0, every masked counter 0 under a fresh mask (the shared
    // generator draws for each, in declaration order), every other byte 0.
    SaveGameData() = default;

    // The record holds a run that can be continued: it is marked valid and every number that
    // picks from a table lies inside it. A record read from a file could hold anything the digest
    // let through, and one saved after the last wave has nothing left to continue, so the mission
    // page offers and loads only records that pass. Checked: the wave is 1..109, its stage and
    // system are the ones of that wave, the difficulty is Rookie or Veteran, and every joined
    // player's gun index is 0..2 and its level not negative (a level is a row of the gun's
    // pattern table, counted from 0), and its extra-life step is the game's (a step of 1 with the
    // next threshold at 0 made every point an extra life, with its popup and sound, thousands of
    // them a credit). A player block that has not joined is not read.
    // The other counters are not checked: the game itself writes lives that the stored score does
    // not explain (a lost life patches the lives of the moment beside the score of the last
    // cleared wave) and, with shared lives, lives below 0 that the mother egg's end bonus turns
    // into points taken off. What any value could break is guarded where the game adds and
    // multiplies them (PlayerData, the bonuses).
    bool isUsable() const
    {
        if (!bValidData || wave < 1 || wave >= WAVES)
            return false;
        if (stage != (wave - 1) % STAGES || system != (wave - 1) / STAGES)
            return false;
        const int32_t storedDifficulty = difficulty.peek();
        if (storedDifficulty < 0 || storedDifficulty > 1)
            return false;
        for (const Player& player : players)
        {
            if (player.bJoined && (player.weaponIndex < 0 || player.weaponIndex >= WEAPONS ||
                                   player.weaponLevel < 0 || player.extraLifeStep.peek() != EXTRA_LIFE_STEP))
                return false;
        }
        return true;
    }

    // After the record was read from a file: its flag bytes become 0 or 1, and a record that
    // fails isUsable is treated as empty from then on (its valid flag cleared; nothing else of
    // the record or the profile changes).
    void forgetIfUnusable()
    {
        normaliseFlag(bValidData);
        normaliseFlag(bMissileThisSystem);
        normaliseFlag(bMissileEver);
        for (Player& player : players)
            normaliseFlag(player.bJoined);
        if (!isUsable())
            bValidData = false;
    }

    bool bValidData = false;
    uint8_t reserved1[3] = {};
    int32_t wave = 0;
    int32_t stage = 0;
    int32_t system = 0;
    bool bMissileThisSystem = false; // a missile was fired in the current star system
    bool bMissileEver = false;       // a missile was fired in this run
    uint8_t reserved18[2] = {};
    MaskedInt unverifiedRun;
    MaskedInt difficulty;
    Player players[2];

private:
    // A flag byte from a file may hold any value; a bool must hold 0 or 1.
    static void normaliseFlag(bool& flag)
    {
        uint8_t raw;
        std::memcpy(&raw, &flag, 1);
        raw = raw != 0 ? 1 : 0;
        std::memcpy(&flag, &raw, 1);
    }
};

static_assert(sizeof(SaveGameData::Player) == 1860, "a player block is 1860 bytes");
static_assert(sizeof(SaveGameData) == 4268, "SaveGameData is a 4268-byte stored record");
static_assert(std::is_standard_layout<SaveGameData>::value, "stored record");
static_assert(std::is_trivially_copyable<SaveGameData>::value, "stored record, copied as bytes");
static_assert(offsetof(SaveGameData, bValidData) == 0, "layout");
static_assert(offsetof(SaveGameData, wave) == 4, "layout");
static_assert(offsetof(SaveGameData, stage) == 8, "layout");
static_assert(offsetof(SaveGameData, system) == 12, "layout");
static_assert(offsetof(SaveGameData, bMissileThisSystem) == 16, "layout");
static_assert(offsetof(SaveGameData, bMissileEver) == 17, "layout");
static_assert(offsetof(SaveGameData, unverifiedRun) == 20, "layout");
static_assert(offsetof(SaveGameData, difficulty) == 284, "layout");
static_assert(offsetof(SaveGameData, players) == 548, "player 0's block at 548");
static_assert(offsetof(SaveGameData, players) + sizeof(SaveGameData::Player) == 2408,
              "player 1's block at 2408");
static_assert(offsetof(SaveGameData::Player, bJoined) == 0, "layout");
static_assert(offsetof(SaveGameData::Player, lives) == 4, "lives at 552 and 2412");
static_assert(offsetof(SaveGameData::Player, score) == 268, "score at 816 and 2676");
static_assert(offsetof(SaveGameData::Player, food) == 532, "food at 1080 and 2940");
static_assert(offsetof(SaveGameData::Player, missiles) == 796, "missiles at 1344 and 3204");
static_assert(offsetof(SaveGameData::Player, nextExtraLife) == 1060, "nextExtraLife at 1608 and 3468");
static_assert(offsetof(SaveGameData::Player, extraLifeStep) == 1324, "extraLifeStep at 1872 and 3732");
static_assert(offsetof(SaveGameData::Player, treasure) == 1588, "treasure at 2136 and 3996");
static_assert(offsetof(SaveGameData::Player, weaponIndex) == 1852, "weaponIndex at 2400 and 4260");
static_assert(offsetof(SaveGameData::Player, weaponLevel) == 1856, "weaponLevel at 2404 and 4264");

#endif
