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

// A SaveGameData record filled through its field names with known values (fillKnownSaveGame in
// GoldenRecordsTest.cpp): the run of wave 37 (stage 6, system 3) on Veteran, both players joined,
// every reserved byte set, and each masked counter at offset o holding its value under the mask
// 0x5A000000 + o, with the filler words 0, 31, 33 and 64 set to 0xD0000000, 0xD1000000,
// 0xE0000000 and 0xE1000000 + o and the other filler words 0.
static const char* const GOLDEN_KNOWN_SAVE_GAME = "0: 01 a1 a2 a3 25\n"
                                                  "8: 06\n"
                                                  "12: 03\n"
                                                  "16: 01 01 b2 b3 14\n"
                                                  "23: d0\n"
                                                  "144: 14\n"
                                                  "147: d1 14\n"
                                                  "151: 5a 14\n"
                                                  "155: e0\n"
                                                  "276: 14\n"
                                                  "279: e1 15\n"
                                                  "283: 5a 1c 01\n"
                                                  "287: d0\n"
                                                  "408: 1c 01\n"
                                                  "411: d1 1c 01\n"
                                                  "415: 5a 1c 01\n"
                                                  "419: e0\n"
                                                  "540: 1c 01\n"
                                                  "543: e1 1d 01\n"
                                                  "547: 5a 01 c1 c2 c3 28 02\n"
                                                  "555: d0\n"
                                                  "676: 28 02\n"
                                                  "679: d1 28 02\n"
                                                  "683: 5a 28 02\n"
                                                  "687: e0\n"
                                                  "808: 28 02\n"
                                                  "811: e1 2c 02\n"
                                                  "815: 5a 30 03\n"
                                                  "819: d0\n"
                                                  "940: 30 03\n"
                                                  "943: d1 30 03\n"
                                                  "947: 5a 30 03\n"
                                                  "951: e0\n"
                                                  "1072: 30 03\n"
                                                  "1075: e1 0a e1 01 5a 38 04\n"
                                                  "1083: d0\n"
                                                  "1204: 38 04\n"
                                                  "1207: d1 38 04\n"
                                                  "1211: 5a 38 04\n"
                                                  "1215: e0\n"
                                                  "1336: 38 04\n"
                                                  "1339: e1 29 04\n"
                                                  "1343: 5a 40 05\n"
                                                  "1347: d0\n"
                                                  "1468: 40 05\n"
                                                  "1471: d1 40 05\n"
                                                  "1475: 5a 40 05\n"
                                                  "1479: e0\n"
                                                  "1600: 40 05\n"
                                                  "1603: e1 42 05\n"
                                                  "1607: 5a 48 06\n"
                                                  "1611: d0\n"
                                                  "1732: 48 06\n"
                                                  "1735: d1 48 06\n"
                                                  "1739: 5a 48 06\n"
                                                  "1743: e0\n"
                                                  "1864: 48 06\n"
                                                  "1867: e1 c8 82 1e 5a 50 07\n"
                                                  "1875: d0\n"
                                                  "1996: 50 07\n"
                                                  "1999: d1 50 07\n"
                                                  "2003: 5a 50 07\n"
                                                  "2007: e0\n"
                                                  "2128: 50 07\n"
                                                  "2131: e1 10 45 0f 5a 58 08\n"
                                                  "2139: d0\n"
                                                  "2260: 58 08\n"
                                                  "2263: d1 58 08\n"
                                                  "2267: 5a 58 08\n"
                                                  "2271: e0\n"
                                                  "2392: 58 08\n"
                                                  "2395: e1 72 08\n"
                                                  "2399: 5a 02\n"
                                                  "2404: 07\n"
                                                  "2408: 01 c5 c6 c7 6c 09\n"
                                                  "2415: d0\n"
                                                  "2536: 6c 09\n"
                                                  "2539: d1 6c 09\n"
                                                  "2543: 5a 6c 09\n"
                                                  "2547: e0\n"
                                                  "2668: 6c 09\n"
                                                  "2671: e1 6f 09\n"
                                                  "2675: 5a 74 0a\n"
                                                  "2679: d0\n"
                                                  "2800: 74 0a\n"
                                                  "2803: d1 74 0a\n"
                                                  "2807: 5a 74 0a\n"
                                                  "2811: e0\n"
                                                  "2932: 74 0a\n"
                                                  "2935: e1 bc 8b 01 5a 7c 0b\n"
                                                  "2943: d0\n"
                                                  "3064: 7c 0b\n"
                                                  "3067: d1 7c 0b\n"
                                                  "3071: 5a 7c 0b\n"
                                                  "3075: e0\n"
                                                  "3196: 7c 0b\n"
                                                  "3199: e1 79 0b\n"
                                                  "3203: 5a 84 0c\n"
                                                  "3207: d0\n"
                                                  "3328: 84 0c\n"
                                                  "3331: d1 84 0c\n"
                                                  "3335: 5a 84 0c\n"
                                                  "3339: e0\n"
                                                  "3460: 84 0c\n"
                                                  "3463: e1 85 0c\n"
                                                  "3467: 5a 8c 0d\n"
                                                  "3471: d0\n"
                                                  "3592: 8c 0d\n"
                                                  "3595: d1 8c 0d\n"
                                                  "3599: 5a 8c 0d\n"
                                                  "3603: e0\n"
                                                  "3724: 8c 0d\n"
                                                  "3727: e1 cc 4f 0f 5a 94 0e\n"
                                                  "3735: d0\n"
                                                  "3856: 94 0e\n"
                                                  "3859: d1 94 0e\n"
                                                  "3863: 5a 94 0e\n"
                                                  "3867: e0\n"
                                                  "3988: 94 0e\n"
                                                  "3991: e1 d4 4c 0f 5a 9c 0f\n"
                                                  "3999: d0\n"
                                                  "4120: 9c 0f\n"
                                                  "4123: d1 9c 0f\n"
                                                  "4127: 5a 9c 0f\n"
                                                  "4131: e0\n"
                                                  "4252: 9c 0f\n"
                                                  "4255: e1 95 0f\n"
                                                  "4259: 5a 01\n"
                                                  "4264: 0c\n";

#endif
