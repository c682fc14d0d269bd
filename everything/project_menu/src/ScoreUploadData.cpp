#include "ScoreUploadData.h"

#include <cstring>

#include "GameConfiguration.h"
#include "Ixo.h"
#include "IxoAssert.h"

static_assert(offsetof(GameConfiguration, countryCode) + 4 == ScoreUploadData::SETTINGS_HEAD_BYTES,
              "the settings' head ends with the country code");

ScoreUploadData::ScoreUploadData()
{
    std::memset(static_cast<void*>(this), 0, sizeof *this);
}

void ScoreUploadData::fill(const GameConfiguration& settings)
{
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    // The settings record keeps its head in the same byte order as this record (both are
    // stored little-endian byte for byte), so the head is copied as bytes.
    std::memcpy(reinterpret_cast<uint8_t*>(this) + offsetof(ScoreUploadData, buildId), &settings,
                SETTINGS_HEAD_BYTES);
    std::memcpy(entries, settings.highscores, sizeof entries);
    digest = computeDigest();
}

MD5Digest ScoreUploadData::computeDigest() const
{
    ScoreUploadData copy(*this);
    copy.digest.clear();
    Ixo* engine = getIXO();
    ASSERT(engine != nullptr);
    MD5Digest result;
    MD5Digest::computeKeyed(result, engine->scoreUploadDigestKey, &copy, static_cast<int32_t>(sizeof copy));
    return result;
}
