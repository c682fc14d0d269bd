/*
 * Holds the player's settings, key and joystick bindings and highscore table as one flat record
 * that is saved and loaded byte for byte as <BUILD_ID>.hst in the save folder. The constructor
 * fills in the defaults and then reads the file over the whole record. Only a successful read is
 * followed by bringIntoRange, which pulls every field a file could hold out of range back into it.
 * The destructor writes the record back. Text fields are fixed-size UTF-8 buffers with a
 * terminating NUL, written by storeFixedText and read by readFixedText.
 */
#include "GameConfiguration.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

#include "FileManager.h"
#include "InputCodes.h"
#include "Ixo.h"
#include "IxoAssert.h"
#include "Logger.h"
#include "Platform.h"
#include "SharedRandom.h"

namespace
{
// Used on fields where the nearest bound is still a meaningful setting; fields where it is not get
// their own rule in bringIntoRange.
void clamp(int32_t& value, int32_t low, int32_t high)
{
    if (value < low)
        value = low;
    else if (value > high)
        value = high;
}

// A flag byte from a file may hold any value; a bool must hold 0 or 1.
void normaliseFlag(bool& flag)
{
    // The byte is copied out and back so its stored value is read without treating it as a bool;
    // any non-zero byte becomes 1.
    uint8_t raw;
    std::memcpy(&raw, &flag, 1);
    raw = raw != 0 ? 1 : 0;
    std::memcpy(&flag, &raw, 1);
}

// Bindings index the input state and the key names: a code outside them becomes "unbound"
// rather than some other key.
void validateInputCode(int32_t& code)
{
    if (code < 0 || code >= INPUT_CODE_COUNT)
        code = 0;
}

bool pathExists(const std::wstring& path)
{
    struct stat info;
    return stat(wideToPath(path).c_str(), &info) == 0;
}

// Save containers go through the engine's file manager; without an engine (tools, tests) a
// private one does the same work.
bool loadThroughFileManager(const std::wstring& folder, const std::wstring& fileName, void* record,
                            int32_t length, std::wstring& error)
{
    Ixo* engine = getIXO();
    if (engine && engine->fileManager)
        return engine->fileManager->loadData(folder, fileName, BUILD_VERSION, record, length, &error);
    FileManager files;
    return files.loadData(folder, fileName, BUILD_VERSION, record, length, &error);
}

bool saveThroughFileManager(const std::wstring& folder, const std::wstring& fileName, const void* record,
                            int32_t length)
{
    Ixo* engine = getIXO();
    if (engine && engine->fileManager)
        return engine->fileManager->saveData(folder, fileName, BUILD_VERSION, record, length);
    FileManager files;
    return files.saveData(folder, fileName, BUILD_VERSION, record, length);
}

void saveSoonThroughFileManager(const std::wstring& folder, const std::wstring& fileName, const void* record,
                                int32_t length)
{
    Ixo* engine = getIXO();
    // Without an engine's file manager nothing can defer the write, so the record is saved at
    // once.
    if (engine && engine->fileManager)
        engine->fileManager->saveDataSoon(folder, fileName, BUILD_VERSION, record, length);
    else
        saveThroughFileManager(folder, fileName, record, length);
}

// Both the default rate and the value that an unusable stored rate is replaced with.
const int32_t DEFAULT_FRAME_RATE = 30;
}

// Defaults come first: without a readable file the record keeps them, and load then gives
// installId a fresh random value.
GameConfiguration::GameConfiguration()
{
    setDefaults();
    load();
}

GameConfiguration::~GameConfiguration()
{
    save();
}

void GameConfiguration::setDefaults()
{
    // Zeroes the whole record first, so every byte not set below is 0, including the reserved
    // fields and the rest of masterServerAddress.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    storeFixedText(buildId, sizeof(buildId), BUILD_ID);
    storeFixedText(version, sizeof(version), BUILD_VERSION);
    countryCode[0] = '-';
    countryCode[1] = '-';
    installId = 0;
    // Needs no other field set: it fills every highscore entry with the built-in scores.
    resetHighscores();

    detail = 1;
    frameRate = DEFAULT_FRAME_RATE;
    bFullScreen = true;
    bAllowLetterbox = true;
    bBilinearFilter = true;
    bUseVSync = true;
    bShowFps = false;
    soundQuality = 1;
    soundVolume = 24;
    musicVolume = 15;
    bInGameMusic = true;
    bMuteAudio = false;
    bOriginalMusic = false;
    touchSensitivity = 1;
    controlMethod = 1;
    firingMethod = 0;
    bAllowCheats = false;
    bSharedLives = true;
    difficulty = 0;
    bNetworkConfigured = false;
    // IPv4 family (2) as a little-endian 16-bit value; port and address 0.
    masterServerAddress[0] = 2;
    reserved3120 = 0;
    reserved3124 = 2;
    reserved3128 = 2;
    countryIndex = 0;
    globeVector[0] = 0.0f;
    globeVector[1] = 0.0f;
    globeVector[2] = -1.0f;
    joystickDeadZone = 5;

    // One row per key action and one column per player: player 0 gets the arrow keys, Space and
    // Return, and player 1 gets A, D, W, X, Left Shift and Left Control.
    static const int32_t defaultKeys[KEY_ACTIONS][PLAYERS] = {
        {DIK_LEFT, DIK_A}, {DIK_RIGHT, DIK_D},      {DIK_UP, DIK_W},
        {DIK_DOWN, DIK_X}, {DIK_SPACE, DIK_LSHIFT}, {DIK_RETURN, DIK_LCONTROL},
    };
    std::memcpy(keys, defaultKeys, sizeof(keys));
    spareKey = DIK_T;
    for (int32_t player = 0; player < PLAYERS; ++player)
    {
        // Each player's joystick has a block of JOYSTICK_CODES input codes after
        // JOYSTICK_FIRST_CODE, and its buttons start DIK_JOYBUTTON0 into that block.
        const int32_t firstButton = JOYSTICK_FIRST_CODE + JOYSTICK_CODES * player + DIK_JOYBUTTON0;
        joystickIndex[player] = player;
        joystickFire[player] = firstButton;        // button 0: 272, 320
        joystickMissile[player] = firstButton + 1; // button 1: 273, 321
        joystickMenu[player] = firstButton + 7;    // button 7: 279, 327
    }
    mouseFire = 0;
    mouseMissile = 1;
    reserved3244 = 0;
    bProfileNamePending = true;
}

void GameConfiguration::load()
{
    // The file is read straight over this record, sizeof(*this) bytes; bringIntoRange runs only
    // when that read succeeded, so the defaults are never clamped.
    if (loadUserFile(L"load", std::wstring(BUILD_ID) + L".hst", this, sizeof(*this)))
        bringIntoRange();
    // A file holding installId 0, or no readable file, gets a new random id here, which goes out
    // with the next save of the record.
    if (installId == 0)
        installId = drawRandom32();
}

bool GameConfiguration::save()
{
    return saveUserFile(std::wstring(BUILD_ID) + L".hst", this, sizeof(*this));
}

void GameConfiguration::saveSoon()
{
    // Same file as save; the timing is left to the engine's file manager when there is one.
    saveUserFileSoon(std::wstring(BUILD_ID) + L".hst", this, sizeof(*this));
}

void GameConfiguration::resetHighscores()
{
    // One time is used for every entry, so all default entries carry the same timestamp.
    const DateTime now = DateTime::now();
    for (int32_t i = 0; i < HIGHSCORE_COUNT; ++i)
    {
        HIGHSCOREENTRY& entry = highscores[i];
        entry.digest.clear();
        storeFixedText(entry.name, sizeof(entry.name), L"");
        // Ten steps of 10000 downward: entry 0 scores 100000 at wave 10, entry 1 scores 90000 at
        // wave 9, and so on.
        entry.score = (10 - i) * 10000;
        entry.wave = 10 - i;
        entry.difficulty = 0;
        entry.time = now;
    }
}

// Returns the first place whose score the new one beats, or -1 when it beats none. With scores
// 100000, 90000, 80000, a score of 90000 is not above 90000 but is above 80000, so it ranks 2: a
// tie goes below the entry already there.
int GameConfiguration::highscoreRank(int score) const
{
    for (int32_t i = 0; i < HIGHSCORE_COUNT; ++i)
    {
        if (score > highscores[i].score)
            return i;
    }
    return -1;
}

int GameConfiguration::insertHighscore(const std::wstring& name, int score, int wave, int difficulty,
                                       bool bSigned)
{
    const int place = highscoreRank(score);
    if (place < 0)
        return -1;
    // Moves every entry from place onward down by one, and the last entry falls off the table.
    for (int32_t i = HIGHSCORE_COUNT - 1; i > place; --i)
        highscores[i] = highscores[i - 1];

    HIGHSCOREENTRY& entry = highscores[place];
    // The digest is cleared before the other fields are set, so a signed entry's digest is
    // computed over the entry with its own digest field cleared.
    entry.digest.clear();
    storeFixedText(entry.name, sizeof(entry.name), name);
    entry.score = score;
    entry.wave = wave;
    entry.difficulty = difficulty;
    entry.time = DateTime::now();
    if (bSigned)
    {
        // The key comes from the static configuration; the score-upload service checks entries
        // with the same value.
        Ixo* engine = getIXO();
        ASSERT(engine != nullptr);
        MD5Digest digest;
        // Keyed over the whole entry, including its name bytes, score, wave, difficulty and time.
        MD5Digest::computeKeyed(digest, engine->highscoreDigestKey, &entry, sizeof(entry));
        entry.digest = digest;
    }
    else
    {
        // An unsigned entry keeps the cleared digest with 1 in its first byte.
        entry.digest.bytes[0] = 1;
    }
    return place;
}

void GameConfiguration::unbindKey(int code)
{
    // Every binding equal to code becomes 0, the unbound code. The keyboard table, the spare key
    // and the three joystick buttons of each player are searched; the mouse bindings are not.
    for (int32_t action = 0; action < KEY_ACTIONS; ++action)
    {
        for (int32_t player = 0; player < PLAYERS; ++player)
        {
            if (keys[action][player] == code)
                keys[action][player] = 0;
        }
    }
    if (spareKey == code)
        spareKey = 0;
    for (int32_t player = 0; player < PLAYERS; ++player)
    {
        if (joystickFire[player] == code)
            joystickFire[player] = 0;
        if (joystickMissile[player] == code)
            joystickMissile[player] = 0;
        if (joystickMenu[player] == code)
            joystickMenu[player] = 0;
    }
}

void GameConfiguration::bringIntoRange()
{
    // Runs only after a file was read. Scales are clamped to their nearest bound, while the frame
    // rate, the country and the input codes, where a nearest value would mean something else, get
    // a fixed fallback.
    clamp(detail, 0, 1);
    // One over the frame rate is the frame period; a rate below 1 would stop or stall the
    // program, so it gets the default instead of the bound.
    if (frameRate < 1)
        frameRate = DEFAULT_FRAME_RATE;
    normaliseFlag(bFullScreen);
    normaliseFlag(bAllowLetterbox);
    normaliseFlag(bBilinearFilter);
    normaliseFlag(bUseVSync);
    normaliseFlag(bShowFps);
    clamp(soundQuality, 0, 2);
    clamp(soundVolume, 0, MAX_SETTING_STEP);
    clamp(musicVolume, 0, MAX_SETTING_STEP);
    normaliseFlag(bInGameMusic);
    normaliseFlag(bMuteAudio);
    normaliseFlag(bOriginalMusic);
    clamp(touchSensitivity, 0, 4);
    clamp(controlMethod, 0, 1);
    clamp(firingMethod, 0, 3);
    normaliseFlag(bAllowCheats);
    normaliseFlag(bSharedLives);
    clamp(difficulty, 0, 1);
    normaliseFlag(bNetworkConfigured);
    // A row outside the table names no country; the nearest row would name a wrong one.
    if (countryIndex < 0 || countryIndex >= COUNTRY_COUNT)
        countryIndex = 0;
    clamp(joystickDeadZone, 0, MAX_SETTING_STEP);
    for (int32_t action = 0; action < KEY_ACTIONS; ++action)
    {
        for (int32_t player = 0; player < PLAYERS; ++player)
            validateInputCode(keys[action][player]);
    }
    validateInputCode(spareKey);
    for (int32_t player = 0; player < PLAYERS; ++player)
    {
        // The joystick index is clamped to 0 .. MAX_JOYSTICKS - 1, unlike the button codes, which
        // become 0 when out of range.
        clamp(joystickIndex[player], 0, MAX_JOYSTICKS - 1);
        validateInputCode(joystickFire[player]);
        validateInputCode(joystickMissile[player]);
        validateInputCode(joystickMenu[player]);
    }
    // The mouse screen offers left, right and middle; a stored 3 would name no entry of its list.
    clamp(mouseFire, 0, 2);
    clamp(mouseMissile, 0, 2);
    normaliseFlag(bProfileNamePending);
}

void GameConfiguration::storeFixedText(char* field, int32_t size, const std::wstring& text)
{
    if (size <= 0)
        return;
    // One byte is kept for the terminating NUL.
    const size_t room = static_cast<size_t>(size - 1);
    // Every character takes at least one byte, so no more than room of them can fit.
    std::wstring kept = text.substr(0, room);
    std::string utf8 = wideToUtf8(kept);
    // Drops characters from the end until the UTF-8 fits. With size 4 and L"ééé", room is 3: all
    // three characters are tried first (6 bytes), then two (4 bytes), then one (2 bytes), which is
    // stored with its NUL.
    while (utf8.size() > room)
    {
        kept.pop_back();
        utf8 = wideToUtf8(kept);
    }
    // An empty text stores only the NUL, and bytes after the NUL are left as they were.
    std::memcpy(field, utf8.data(), utf8.size());
    field[utf8.size()] = '\0';
}

std::wstring GameConfiguration::readFixedText(const char* field, int32_t size)
{
    if (size <= 0)
        return std::wstring();
    // A field with no NUL within size is read in full.
    const void* end = std::memchr(field, 0, static_cast<size_t>(size));
    const size_t length =
        end ? static_cast<size_t>(static_cast<const char*>(end) - field) : static_cast<size_t>(size);
    return utf8ToWide(field, length);
}

std::wstring GameConfiguration::getSaveFolder()
{
    // Trailing slashes are stripped, but a lone "/" is kept: "saves//" becomes "saves".
    std::wstring folder = getSaveDataFolder();
    while (folder.size() > 1 && folder.back() == L'/')
        folder.pop_back();
    return folder;
}

bool GameConfiguration::loadUserFile(const wchar_t* function, const std::wstring& fileName, void* record,
                                     int32_t length)
{
    const std::wstring folder = getSaveFolder();
    const std::wstring path = folder + L"/" + fileName;
    FileManager::removeLeftoverTemporaries(function, path);
    std::wstring reason;
    // On success the record holds the file's bytes, and nothing is kept aside.
    if (loadThroughFileManager(folder, fileName, record, length, reason))
        return true;
    // The game goes on without the file's contents: a file that turns up there later (a drive
    // mounted late) is not the game's to save over unseen.
    Ixo* engine = getIXO();
    if (engine && engine->fileManager)
        engine->fileManager->keepAsideWhatAppears(folder, fileName);
    // A missing file is a first start; an existing file that failed to load is handed to
    // keepDamagedUserFile with the load's reason.
    if (!pathExists(path))
        return false; // a first start: nothing to keep
    FileManager::keepDamagedUserFile(function, folder, fileName, reason);
    return false;
}

uint32_t GameConfiguration::drawRandom32()
{
    // Two draws make one id: the second draw is shifted into the upper 16 bits, and the first is
    // ORed in below it.
    const uint32_t low = static_cast<uint32_t>(sharedRandom());
    const uint32_t high = static_cast<uint32_t>(sharedRandom());
    return (high << 16) | low;
}

bool GameConfiguration::saveUserFile(const std::wstring& fileName, const void* record, int32_t length)
{
    // Both save paths write to the same folder and file name that loadUserFile reads.
    return saveThroughFileManager(getSaveFolder(), fileName, record, length);
}

void GameConfiguration::saveUserFileSoon(const std::wstring& fileName, const void* record, int32_t length)
{
    saveSoonThroughFileManager(getSaveFolder(), fileName, record, length);
}
