#ifndef HIGHSCOREENTRY_H
#define HIGHSCOREENTRY_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "DateTime.h"
#include "MD5Digest.h"

// One row of the Hall of Fame, stored byte for byte inside GameConfiguration (the settings and
// highscores file) and sent as it stands by the score upload. 296 bytes, little-endian:
//
//   offset  size  field
//   0       16    digest      all zero: a default entry; 01 then fifteen 00: an unsigned entry;
//                             otherwise the keyed MD5 of the entry (GameConfiguration::insertHighscore)
//   16      256   name        UTF-8, zero-ended, at most 255 bytes of text; empty for a default entry
//   272     4     score       signed
//   276     4     wave        the wave the run reached
//   280     4     difficulty  the run's difficulty: 0 rookie, 1 veteran
//   284     4     reserved    never written by the program; carried through unchanged
//   288     8     time        signed seconds since 1970-01-01 00:00 UTC when the entry was made
//
// No constructor of its own beyond its members': the record is filled by GameConfiguration.
struct HIGHSCOREENTRY
{
    MD5Digest digest;   // see above; covers the whole entry with itself zeroed
    char name[256];     // fixed text field
    int32_t score;      // points
    int32_t wave;       // 1..110 in a real run
    int32_t difficulty; // 0 rookie, 1 veteran
    int32_t reserved;   // 0; never written
    DateTime time;      // wall-clock time of entry
};

static_assert(sizeof(HIGHSCOREENTRY) == 296, "HIGHSCOREENTRY is a 296-byte stored record");
static_assert(std::is_standard_layout<HIGHSCOREENTRY>::value, "stored record");
static_assert(std::is_trivially_copyable<HIGHSCOREENTRY>::value, "stored record, copied as bytes");
static_assert(offsetof(HIGHSCOREENTRY, digest) == 0, "digest at byte 0");
static_assert(offsetof(HIGHSCOREENTRY, name) == 16, "name at byte 16");
static_assert(offsetof(HIGHSCOREENTRY, score) == 272, "score at byte 272");
static_assert(offsetof(HIGHSCOREENTRY, wave) == 276, "wave at byte 276");
static_assert(offsetof(HIGHSCOREENTRY, difficulty) == 280, "difficulty at byte 280");
static_assert(offsetof(HIGHSCOREENTRY, reserved) == 284, "reserved integer at byte 284");
static_assert(offsetof(HIGHSCOREENTRY, time) == 288, "time at byte 288");
static_assert(sizeof(DateTime) == 8, "time is a 64-bit count of seconds");

#endif
