#ifndef GOLDENRECORDS_H
#define GOLDENRECORDS_H

// Frozen bytes of the default records, as runs of non-zero bytes ("offset: hex bytes"; every
// byte not listed is zero). These are file formats: a change here means files written by
// earlier builds no longer read the same, so never regenerate this to make a test pass.

// GameConfiguration::setDefaults, with the ten highscore times (bytes 288..295 of each entry)
// zeroed because they hold the time of the call. The install id (80) is 0 until load.
static const char* const GOLDEN_DEFAULT_SETTINGS =
    "0: 42 72 65 6e 71 57 65 6c 6b 6f 64 65 6d 6f\n" // buildId "BrenqWelkodemo"
    "32: 33 2e 30 36\n"                              // version "3.06"
    "84: 2d 2d\n"                                    // countryCode "--"
    "360: a0 86 01\n"                                // entry 0: score 100000
    "364: 0a\n"                                      //          wave 10
    "656: 90 5f 01\n"                                // entry 1: 90000
    "660: 09\n"
    "952: 80 38 01\n"
    "956: 08\n"
    "1248: 70 11 01\n"
    "1252: 07\n"
    "1544: 60 ea\n"
    "1548: 06\n"
    "1840: 50 c3\n"
    "1844: 05\n"
    "2136: 40 9c\n"
    "2140: 04\n"
    "2432: 30 75\n"
    "2436: 03\n"
    "2728: 20 4e\n"
    "2732: 02\n"
    "3024: 10 27\n"       // entry 9: score 10000
    "3028: 01\n"          //          wave 1
    "3048: 01\n"          // detail 1
    "3052: 1e\n"          // frameRate 30
    "3056: 01 01 01 01\n" // full screen, letterbox, bilinear, vsync
    "3064: 01\n"          // soundQuality 1
    "3068: 18\n"          // soundVolume 24
    "3072: 0f\n"          // musicVolume 15
    "3076: 01\n"          // bInGameMusic
    "3080: 01\n"          // touchSensitivity 1
    "3084: 01\n"          // controlMethod 1
    "3093: 01\n"          // bSharedLives
    "3104: 02\n"          // master server: family 2
    "3124: 02\n"          // reserved 2
    "3128: 02\n"          // reserved 2
    "3146: 80 bf 05\n"    // globeVector z = -1.0f, joystickDeadZone 5
    "3152: cb\n"          // keys: left 203 / 30
    "3156: 1e\n"
    "3160: cd\n" // right 205 / 32
    "3164: 20\n"
    "3168: c8\n" // up 200 / 17
    "3172: 11\n"
    "3176: d0\n" // down 208 / 45
    "3180: 2d\n"
    "3184: 39\n" // fire 57 / 42
    "3188: 2a\n"
    "3192: 1c\n" // missile 28 / 29
    "3196: 1d\n"
    "3200: 14\n"    // spareKey 20
    "3208: 01\n"    // joystickIndex 0, 1
    "3212: 10 01\n" // joystickFire 272, 320
    "3216: 40 01\n"
    "3220: 11 01\n" // joystickMissile 273, 321
    "3224: 41 01\n"
    "3228: 17 01\n" // joystickMenu 279, 327
    "3232: 47 01\n"
    "3240: 01\n"  // mouseMissile 1
    "3260: 01\n"; // bProfileNamePending

// ProfileManager::init without a file, then addProfile(L"Ada"), with the profile's random id
// (260..263) and the masked counters (GOLDEN_MASKED_COUNTER_OFFSETS) zeroed: those are random
// on purpose and are checked by value instead.
static const char* const GOLDEN_PROFILES_WITH_ADA = "4: 41 64 61\n"; // current 0, record 0 named "Ada"

// Offsets of the masked counters inside one SaveGameData record.
static const size_t GOLDEN_MASKED_COUNTER_OFFSETS[] = {
    20,   284,                                // unverifiedRun, difficulty
    552,  816,  1080, 1344, 1608, 1872, 2136, // player 0: lives .. treasure
    2412, 2676, 2940, 3204, 3468, 3732, 3996, // player 1
};

#endif
