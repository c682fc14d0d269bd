#include "MixerOGGstream.h"

#include <algorithm>

#include "IxoAssert.h"

MixerOGGstream::MixerOGGstream(const uint8_t* bytes, int32_t size, bool loop, int32_t maxPlaybacks,
                               bool fatalErrors)
    : MixerOGG(bytes, size, loop, maxPlaybacks, fatalErrors)
{
    // clang-format off
    ASSERT(maxPlaybacks==1);
    // clang-format on
    bufferLength = BLOCK_VALUES;
    pFrames = new float[bufferLength]();
}

MixerOGGstream::~MixerOGGstream() {}

long MixerOGGstream::decodeBlock()
{
    float** pcm = nullptr;
    int stream = 0;
    // The limit is the buffer's real capacity in frames, so a block always fits.
    long result = ov_read_float(&vf, &pcm, bufferLength / 2, &stream);
    if (result > 0)
    {
        result = std::min<long>(result, bufferLength / 2);
        if (!storeFrames(pcm, static_cast<int32_t>(result), 0))
            return -1;
    }
    return result;
}

bool MixerOGGstream::refill(int32_t& playCursor, int32_t& playMax)
{
    if (playCursor < playMax)
        return true;
    if (!bOpen || error != ERROR_NONE)
        return false;

    long result = decodeBlock();
    if (result < 0)
    {
        if (error == ERROR_NONE)
            fail(ERROR_DECODE, L"result>=0", "refill", __LINE__);
        return false;
    }
    if (result == 0)
    {
        if (!bLoop)
            return false;
        setPosition(0.0f);
        if (error != ERROR_NONE)
            return false;
        result = decodeBlock();
        if (result < 1)
        {
            if (error == ERROR_NONE)
                fail(ERROR_LOOP_EMPTY, L"result>0", "refill", __LINE__);
            return false;
        }
    }
    playLength = 2 * static_cast<int32_t>(result);
    playCursor = 0;
    playMax = playLength;
    return true;
}

float MixerOGGstream::getPosition()
{
    if (!bOpen || totalFrames <= 0)
        return 0.0f;
    double position = static_cast<double>(ov_pcm_tell(&vf)) / totalFrames;
    return static_cast<float>(std::min(std::max(position, 0.0), 1.0));
}

void MixerOGGstream::setPosition(float fraction)
{
    if (!bOpen || error != ERROR_NONE)
        return;
    double x = std::min(std::max(static_cast<double>(fraction), 0.0), 1.0);
    ogg_int64_t frame = std::max<ogg_int64_t>(static_cast<ogg_int64_t>((totalFrames - 1) * x), 0);
    // A seek fails only on damaged data, and libvorbis must not decode after such a failure (it
    // can divide by zero), so the failure counts as a decoding error.
    if (ov_pcm_seek(&vf, frame) != 0)
        fail(ERROR_DECODE, L"ov_pcm_seek(&vf,frame)==0", "setPosition", __LINE__);
}
