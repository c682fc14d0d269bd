#ifndef PROFILEDATA_H
#define PROFILEDATA_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "SaveGameData.h"

// One player profile: a name, a random id and the game's two saved-game slots. Ten of them make
// up the profiles file (ProfileManager), byte for byte, so the layout is a file format:
// 8796 bytes, little-endian.
//
//   offset  size  field
//   0       256   name            fixed text (GameConfiguration::storeFixedText); empty = free
//   256     4     id              random, drawn whenever the record is reset
//   260     4268  savedGames[0]   the continue point, saved after every cleared wave
//   4528    4268  savedGames[1]   the checkpoint, saved after every finished star system
//
// Whether a record is used depends on its name alone.
class ProfileData
{
public:
    // Empty name, id 0, both slots freshly constructed, then reset.
    ProfileData();

    // Empty name, a new random id, both slots replaced by fresh records (slot 0 first).
    void reset();
    // Either slot holds a run that can be continued (SaveGameData::isUsable).
    bool hasSavedGame() const;
    // Both slots empty.
    void clearSavedGames();
    // Slot 0 empty.
    void clearContinuePoint();
    // After loading from a file: a slot that cannot be continued counts as empty
    // (SaveGameData::forgetIfUnusable).
    void bringIntoRange();

    char name[256];             // fixed text, UTF-8, at most 255 bytes
    uint32_t id;                // random
    SaveGameData savedGames[2]; // 0 continue point, 1 checkpoint
};

static_assert(sizeof(ProfileData) == 8796, "ProfileData is an 8796-byte stored record");
static_assert(std::is_standard_layout<ProfileData>::value, "stored record");
static_assert(std::is_trivially_copyable<ProfileData>::value, "stored record, copied as bytes");
static_assert(offsetof(ProfileData, name) == 0, "name at byte 0");
static_assert(offsetof(ProfileData, id) == 256, "id at byte 256");
static_assert(offsetof(ProfileData, savedGames) == 260, "savedGames[0] at byte 260");
static_assert(offsetof(ProfileData, savedGames) + sizeof(SaveGameData) == 4528, "savedGames[1] at byte 4528");

#endif
