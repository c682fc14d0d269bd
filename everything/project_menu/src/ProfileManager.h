#ifndef PROFILEMANAGER_H
#define PROFILEMANAGER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "ProfileData.h"

// Up to ten player profiles and the index of the current one. The object itself, byte for byte,
// is the payload of the profiles file, so its layout is a file format: 87964 bytes,
// little-endian: the current index (int32) at 0, then ten ProfileData records at 4.
//
// The profiles file: save-data folder + "BrenqWelkodemo.pro", a save container (SaveContainer.h)
// with version "3.06" whose payload is exactly those 87964 bytes. Reading it behaves as the
// settings file does (GameConfiguration.h): missing leaves ten free records; unusable is first
// moved aside as "BrenqWelkodemo.pro.damaged" (".damaged.2" ... when taken) and leaves ten free
// records; accepted is brought into range once: `current` outside 0..9 becomes 0, and a saved
// game that could not be continued (SaveGameData::isUsable) counts as empty. Names are read only
// up to their 256 bytes.
//
// Main thread only. Free records may lie between used ones; every operation looks at all ten.
// init must run before the object is destroyed: the destructor writes the file.
class ProfileManager
{
public:
    static constexpr int32_t PROFILE_COUNT = 10;
    static constexpr int32_t NAME_CHARACTERS = 16; // names are cut to this many characters

    ProfileManager() : current(0) {}
    ~ProfileManager(); // save

    // clear, load, then onCurrentProfileChanged.
    void init();
    // All bytes zero: ten free records with id 0 and empty slots; current 0.
    void clear();
    // Reads the profiles file over the table (see above).
    void load();
    // Writes the profiles file; false when it could not be written (the old file stays, and the
    // log and standard error name it).
    bool save();
    // The same, handed to the engine's save writer: returns at once
    // (GameConfiguration::saveUserFileSoon). For every change to a saved run in play.
    void saveSoon();

    // The record's name is not empty. False for an index outside 0..9.
    bool isUsed(int index) const;
    int countProfiles() const;
    // The record's name; empty for an index outside 0..9.
    std::wstring getName(int index) const;
    // Resets the lowest free record, names it and makes it current (the name is then cut to 16
    // characters). Nothing happens when all ten are used.
    void addProfile(const std::wstring& name);
    // Moves the records after index up by one and frees record 9; when the deleted record was
    // current and its place is now free, current becomes 0. Nothing for an index outside 0..9.
    void deleteProfile(int index);
    // Makes a record current (a free one too), then onCurrentProfileChanged. Nothing for an
    // index outside 0..9.
    void setCurrent(int index);
    // The record becomes free: empty name, new random id, fresh slots.
    void resetProfile(int index);
    // Cuts the current name to 16 characters, logs the change and clears the Hall of Fame
    // highlight of the application object, when one exists.
    void onCurrentProfileChanged();
    // The current record; `current` is always 0..9 (load and setCurrent keep it there).
    ProfileData& currentProfile() { return profiles[current]; }
    // See above; called by load after a file was accepted.
    void bringIntoRange();

    int32_t current; // index 0..9 of the current profile
    ProfileData profiles[PROFILE_COUNT];

private:
    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;
};

static_assert(sizeof(ProfileManager) == 87964, "ProfileManager is the 87964-byte profiles payload");
static_assert(std::is_standard_layout<ProfileManager>::value, "stored record");
static_assert(offsetof(ProfileManager, current) == 0, "current at byte 0");
static_assert(offsetof(ProfileManager, profiles) == 4, "profiles at byte 4");

#endif
