#ifndef SCOREUPLOADDATA_H
#define SCOREUPLOADDATA_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "HIGHSCOREENTRY.h"
#include "MD5Digest.h"

class GameConfiguration;

// The Hall of Fame as the score-upload service receives it: one 3072-byte little-endian record,
// sent as the bytes of the form's file field "HSTfile".
//
//   offset  size      field
//   0       16        digest       keyed MD5 (below)
//   16      32        buildId      GameConfiguration bytes 0..31
//   48      16        version      GameConfiguration bytes 32..47
//   64      32        reserved     GameConfiguration bytes 48..79
//   96      4         installId    GameConfiguration bytes 80..83
//   100     4         countryCode  GameConfiguration bytes 84..87: two ASCII letters or "--", two zeros
//   104     10 x 296  entries      the ten HIGHSCOREENTRY records exactly as held, best first
//   3064    8         time         always zero
//
// Bytes 16..103 are the first 88 bytes of the settings record as they stand. The digest is
// MD5Digest::computeKeyed with the engine's scoreUploadDigestKey (from the static configuration)
// over all 3072 bytes with the digest's own 16 still zero; the service holds the same key and
// recognises a record sent by this program, unaltered.
struct ScoreUploadData
{
    static constexpr int32_t ENTRY_COUNT = 10;
    static constexpr int32_t SETTINGS_HEAD_BYTES = 88;

    // All 3072 bytes zero.
    ScoreUploadData();

    // A snapshot of the settings' head and table, then the digest.
    void fill(const GameConfiguration& settings);
    // The digest the record should carry.
    MD5Digest computeDigest() const;

    MD5Digest digest;
    char buildId[32];
    char version[16];
    uint8_t reserved[32];
    uint32_t installId;
    char countryCode[4];
    HIGHSCOREENTRY entries[ENTRY_COUNT];
    int64_t time;
};

static_assert(sizeof(ScoreUploadData) == 3072, "ScoreUploadData is the 3072-byte upload record");
static_assert(std::is_standard_layout<ScoreUploadData>::value, "sent record");
static_assert(offsetof(ScoreUploadData, digest) == 0, "layout");
static_assert(offsetof(ScoreUploadData, buildId) == 16, "layout");
static_assert(offsetof(ScoreUploadData, version) == 48, "layout");
static_assert(offsetof(ScoreUploadData, reserved) == 64, "layout");
static_assert(offsetof(ScoreUploadData, installId) == 96, "layout");
static_assert(offsetof(ScoreUploadData, countryCode) == 100, "layout");
static_assert(offsetof(ScoreUploadData, entries) == 104, "layout");
static_assert(offsetof(ScoreUploadData, time) == 3064, "layout");

#endif
