#ifndef GAMECONFIGURATION_H
#define GAMECONFIGURATION_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "HIGHSCOREENTRY.h"

// The settings and highscores record: every setting of the application layer, the bindings of
// both players, an install id and the ten best scores. The record itself, byte for byte, is the
// payload of the settings file, and the option widgets point straight into its fields, so the
// member layout below is a file format (3280 bytes, little-endian; every offset is asserted after
// the class). A flag is one byte, 0 or 1. Bytes not named (padding, reserved) are zero after
// setDefaults and are carried through load and save unchanged.
//
// The settings file: save-data folder + "BrenqWelkodemo.hst", a save container (SaveContainer.h)
// with version "3.06" whose payload is exactly the 3280 bytes of the record. Reading it:
//   - missing: the defaults stay, nothing is said;
//   - present but unusable (container checks fail: short, digest, length, inflate): the
//     defaults stay and the file is first moved aside as "BrenqWelkodemo.hst.damaged" (or
//     ".damaged.2" ... when that name is taken), so the defaults written at the next save never
//     replace the player's only copy;
//   - accepted: every field that indexes a table, divides or selects from a list is brought into
//     its range once (bringIntoRange), so an edited file that still passes the digest cannot
//     reach outside a table. Text fields are read only up to their width. The highscore entries
//     are left exactly as stored: nothing indexes with them, and changing one would break its
//     digest.
//
// Main thread only. Constructing one reads the file, destroying one writes it; copying is not
// allowed, because a copy would write the file again when it goes.
class GameConfiguration
{
public:
    GameConfiguration();  // setDefaults, then load
    ~GameConfiguration(); // save

    // Every field to its default, the highscore table included; installId 0.
    void setDefaults();
    // Reads the settings file over the record (see above); then a zero install id gets a random
    // value from the shared generator.
    void load();
    // Writes the whole record to the settings file; false when it could not be written (the old
    // file stays, and the log and standard error name it).
    bool save();
    // The same, handed to the engine's save writer: returns at once (saveUserFileSoon).
    void saveSoon();

    // The ten default entries: 100000 (wave 10) down to 10000 (wave 1), names empty, unsigned
    // and unmarked, time now.
    void resetHighscores();
    // The place 0..9 insertHighscore would give the score, or -1. An equal score ranks below.
    int highscoreRank(int score) const;
    // Enters a score; returns its place 0..9, or -1 when it does not enter the table. A signed
    // entry's digest is keyed with the engine's highscoreDigestKey, so an engine must exist.
    int insertHighscore(const std::wstring& name, int score, int wave, int difficulty, bool bSigned);
    // Sets to 0 every keyboard and joystick-button binding equal to the code (the twelve keys,
    // spareKey, both players' joystick fire, missile and menu buttons).
    void unbindKey(int code);

    // Brings every value that indexes a table or list, or divides, into its range (see above).
    // Called by load after a file was accepted.
    void bringIntoRange();

    // Fixed text fields: UTF-8 ended by a zero byte in a field of size bytes. Storing cuts whole
    // characters from the end until the UTF-8 form fits in size - 1 bytes; bytes after the
    // terminator keep their content. Reading stops at the first zero byte or at the end of the
    // field, whichever comes first, so an unterminated field read from a file stays inside it.
    static void storeFixedText(char* field, int32_t size, const std::wstring& text);
    static std::wstring readFixedText(const char* field, int32_t size);

    // The per-user folder without its trailing "/", as the save container calls take it.
    static std::wstring getSaveFolder();
    // Reads a saved record of exactly length bytes from the per-user folder into record. False
    // when the file is missing or unusable; an unusable file is first kept aside
    // (FileManager::keepDamagedUserFile) and the move is logged by function. The record is
    // untouched on false.
    static bool loadUserFile(const wchar_t* function, const std::wstring& fileName, void* record,
                             int32_t length);
    // Writes a record as a save container into the per-user folder. False when it could not be
    // written: the old file stays, and the file manager has told the log and standard error.
    static bool saveUserFile(const std::wstring& fileName, const void* record, int32_t length);
    // The same write, of a copy of the record taken now, done on the engine's save writer
    // (FileManager::saveDataSoon) so that a save in play costs no frame time; a failure is
    // reported as saveUserFile's is. A later saveUserFile of the file waits for it. Without an
    // engine the file is written at once.
    static void saveUserFileSoon(const std::wstring& fileName, const void* record, int32_t length);
    // A 32-bit random value from two draws of the shared generator (state s1, then s2): the high
    // half of s2 above the high half of s1. Install ids and profile ids are drawn this way.
    static uint32_t drawRandom32();

    static constexpr int32_t HIGHSCORE_COUNT = 10;
    static constexpr int32_t KEY_ACTIONS = 6; // left, right, up, down, fire, missile
    static constexpr int32_t PLAYERS = 2;
    static constexpr int32_t COUNTRY_COUNT = 241;   // rows of the country table, 0 = none
    static constexpr int32_t MAX_SETTING_STEP = 24; // top of the volume and dead-zone settings

    // Actions in `keys`, the first index.
    enum KeyAction
    {
        KEY_LEFT = 0,
        KEY_RIGHT = 1,
        KEY_UP = 2,
        KEY_DOWN = 3,
        KEY_FIRE = 4,
        KEY_MISSILE = 5
    };

    char buildId[32];                           // fixed text: "BrenqWelkodemo"
    char version[16];                           // fixed text: "3.06"
    uint8_t reserved48[32];                     // carried through load, save and upload unchanged
    uint32_t installId;                         // identifies this installation to the score upload
    char countryCode[4];                        // ISO 3166 alpha-2 in ASCII, then two zero bytes; "--" none
    HIGHSCOREENTRY highscores[HIGHSCORE_COUNT]; // best first
    int32_t detail;                             // 0 low, 1 high
    int32_t frameRate;                          // frames per second, at least 1
    bool bFullScreen;
    bool bAllowLetterbox; // keep the design aspect ratio
    bool bBilinearFilter;
    bool bUseVSync;
    bool bShowFps; // frame-rate counter on screen
    uint8_t padding3061[3];
    int32_t soundQuality; // 0, 1, 2: 11025, 22050, 44100 Hz
    int32_t soundVolume;  // 0..24
    int32_t musicVolume;  // 0..24
    bool bInGameMusic;
    bool bMuteAudio;     // silences sounds and music
    bool bOriginalMusic; // original instead of remastered recordings
    uint8_t padding3079[1];
    int32_t touchSensitivity; // 0..4
    int32_t controlMethod;    // touch control: 0 touch, 1 drag
    int32_t firingMethod;     // touch firing: 0..3
    bool bAllowCheats;        // shown by the gameplay screen; nothing else reads it
    bool bSharedLives;        // the two players share their lives
    uint8_t padding3094[2];
    int32_t difficulty;      // 0 rookie, 1 veteran
    bool bNetworkConfigured; // the network wizard has finished
    uint8_t padding3101[3];
    // The master server as a 16-byte IPv4 socket address: 16-bit family (2), 16-bit port and
    // 32-bit address both in network byte order, eight zero bytes.
    uint8_t masterServerAddress[16];
    int32_t reserved3120;               // 0
    int32_t reserved3124;               // 2
    int32_t reserved3128;               // 2
    int32_t countryIndex;               // position in the country order (CountryTable), 0 = not specified
    float globeVector[3];               // unit vector x, y, z of the country on the globe
    int32_t joystickDeadZone;           // 0..24; the input's dead zone is this / 24 * 0.5
    int32_t keys[KEY_ACTIONS][PLAYERS]; // input codes by action, player 1 then player 2; 0 unbound
    int32_t spareKey;                   // one more keyboard binding that no screen shows
    int32_t joystickIndex[PLAYERS];     // joystick 0..3 of each player
    int32_t joystickFire[PLAYERS];      // input codes of the joystick buttons
    int32_t joystickMissile[PLAYERS];
    int32_t joystickMenu[PLAYERS]; // opens the in-game menu
    int32_t mouseFire;             // mouse button 0..2 (0 left, 1 right, 2 middle)
    int32_t mouseMissile;          // mouse button 0..2
    int32_t reserved3244;          // 0
    uint8_t reserved3248[12];
    bool bProfileNamePending; // the current profile had no name when last looked at
    uint8_t padding3261[19];

private:
    GameConfiguration(const GameConfiguration&) = delete;
    GameConfiguration& operator=(const GameConfiguration&) = delete;
};

static_assert(sizeof(bool) == 1, "flags are one byte in the stored records");
static_assert(sizeof(float) == 4, "globeVector holds 32-bit floats");
static_assert(sizeof(GameConfiguration) == 3280, "GameConfiguration is the 3280-byte settings payload");
static_assert(std::is_standard_layout<GameConfiguration>::value, "stored record");
static_assert(offsetof(GameConfiguration, buildId) == 0, "layout");
static_assert(offsetof(GameConfiguration, version) == 32, "layout");
static_assert(offsetof(GameConfiguration, reserved48) == 48, "layout");
static_assert(offsetof(GameConfiguration, installId) == 80, "layout");
static_assert(offsetof(GameConfiguration, countryCode) == 84, "layout");
static_assert(offsetof(GameConfiguration, highscores) == 88, "layout");
static_assert(offsetof(GameConfiguration, detail) == 3048, "layout");
static_assert(offsetof(GameConfiguration, frameRate) == 3052, "layout");
static_assert(offsetof(GameConfiguration, bFullScreen) == 3056, "layout");
static_assert(offsetof(GameConfiguration, bAllowLetterbox) == 3057, "layout");
static_assert(offsetof(GameConfiguration, bBilinearFilter) == 3058, "layout");
static_assert(offsetof(GameConfiguration, bUseVSync) == 3059, "layout");
static_assert(offsetof(GameConfiguration, bShowFps) == 3060, "layout");
static_assert(offsetof(GameConfiguration, soundQuality) == 3064, "layout");
static_assert(offsetof(GameConfiguration, soundVolume) == 3068, "layout");
static_assert(offsetof(GameConfiguration, musicVolume) == 3072, "layout");
static_assert(offsetof(GameConfiguration, bInGameMusic) == 3076, "layout");
static_assert(offsetof(GameConfiguration, bMuteAudio) == 3077, "layout");
static_assert(offsetof(GameConfiguration, bOriginalMusic) == 3078, "layout");
static_assert(offsetof(GameConfiguration, touchSensitivity) == 3080, "layout");
static_assert(offsetof(GameConfiguration, controlMethod) == 3084, "layout");
static_assert(offsetof(GameConfiguration, firingMethod) == 3088, "layout");
static_assert(offsetof(GameConfiguration, bAllowCheats) == 3092, "layout");
static_assert(offsetof(GameConfiguration, bSharedLives) == 3093, "layout");
static_assert(offsetof(GameConfiguration, difficulty) == 3096, "layout");
static_assert(offsetof(GameConfiguration, bNetworkConfigured) == 3100, "layout");
static_assert(offsetof(GameConfiguration, masterServerAddress) == 3104, "layout");
static_assert(offsetof(GameConfiguration, reserved3120) == 3120, "layout");
static_assert(offsetof(GameConfiguration, reserved3124) == 3124, "layout");
static_assert(offsetof(GameConfiguration, reserved3128) == 3128, "layout");
static_assert(offsetof(GameConfiguration, countryIndex) == 3132, "layout");
static_assert(offsetof(GameConfiguration, globeVector) == 3136, "layout");
static_assert(offsetof(GameConfiguration, joystickDeadZone) == 3148, "layout");
static_assert(offsetof(GameConfiguration, keys) == 3152, "layout");
static_assert(offsetof(GameConfiguration, spareKey) == 3200, "layout");
static_assert(offsetof(GameConfiguration, joystickIndex) == 3204, "layout");
static_assert(offsetof(GameConfiguration, joystickFire) == 3212, "layout");
static_assert(offsetof(GameConfiguration, joystickMissile) == 3220, "layout");
static_assert(offsetof(GameConfiguration, joystickMenu) == 3228, "layout");
static_assert(offsetof(GameConfiguration, mouseFire) == 3236, "layout");
static_assert(offsetof(GameConfiguration, mouseMissile) == 3240, "layout");
static_assert(offsetof(GameConfiguration, reserved3244) == 3244, "layout");
static_assert(offsetof(GameConfiguration, reserved3248) == 3248, "layout");
static_assert(offsetof(GameConfiguration, bProfileNamePending) == 3260, "layout");

#endif
