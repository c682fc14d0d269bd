#include "MixerOGGstatic.h"

#include <algorithm>

MixerOGGstatic::MixerOGGstatic(const uint8_t* bytes, int32_t size, bool loop, int32_t maxPlaybacks,
                               bool fatalErrors)
    : MixerOGGstatic(bytes, size, loop, maxPlaybacks, fatalErrors, true)
{
}

std::unique_ptr<MixerOGGstatic> MixerOGGstatic::decodeOffEngineThread(const uint8_t* bytes, int32_t size,
                                                                      bool loop, int32_t maxPlaybacks)
{
    return std::unique_ptr<MixerOGGstatic>(new MixerOGGstatic(bytes, size, loop, maxPlaybacks, false, false));
}

void MixerOGGstatic::adopt()
{
    enterRegistry();
    bFatalErrors = true;
}

MixerOGGstatic::MixerOGGstatic(const uint8_t* bytes, int32_t size, bool loop, int32_t maxPlaybacks,
                               bool fatalErrors, bool bEngineThread)
    : MixerOGG(bytes, size, loop, maxPlaybacks, fatalErrors, bEngineThread), decodedFrames(0)
{
    if (bOpen && numChannels != 1 && numChannels != 2)
        storeFrames(nullptr, 0, 0); // reports the channel count
    if (!bOpen || error != ERROR_NONE)
    {
        data = nullptr;
        return;
    }

    // Every audio packet takes at least one byte of the data and yields at most half a long
    // block, so a declared length beyond that cannot be real; it is not allocated.
    long longBlock = vorbis_info_blocksize(ov_info(&vf, -1), 1);
    int64_t possible = static_cast<int64_t>(std::max<long>(longBlock, 0) / 2) * dataSize;
    int32_t frames = static_cast<int32_t>(std::min<int64_t>(totalFrames, possible));

    // A mono sound keeps one value a frame; the mixer plays it on both sides.
    valuesPerFrame = numChannels == 1 ? 1 : 2;
    playLength = 2 * frames;
    bufferLength = valuesPerFrame * frames;
    // Zeroed: frames the decoder never delivers play as silence.
    pFrames = new float[bufferLength > 0 ? bufferLength : 1]();

    int32_t writeFrame = 0;
    for (;;)
    {
        float** pcm = nullptr;
        int stream = 0;
        long result = ov_read_float(&vf, &pcm, 65536, &stream);
        if (result < 0)
        {
            fail(ERROR_DECODE, L"result>=0", "MixerOGGstatic", __LINE__);
            break;
        }
        if (result == 0)
            break;
        int32_t n = static_cast<int32_t>(std::min<long>(result, frames - writeFrame));
        if (n > 0)
        {
            storeFrames(pcm, n, valuesPerFrame * writeFrame);
            writeFrame += n;
        }
        // Frames beyond the length are not stored; the rest is still read to the end, so that
        // a damaged tail is reported like a damaged middle.
    }
    decodedFrames = writeFrame;
    data = nullptr;
}

MixerOGGstatic::~MixerOGGstatic() {}

bool MixerOGGstatic::refill(int32_t& playCursor, int32_t& playMax)
{
    if (playMax < 0)
    {
        playCursor = 0;
        playMax = playLength;
    }
    if (playCursor < playMax)
        return true;
    if (bLoop && playMax > 0)
    {
        playCursor = 0;
        return true;
    }
    return false;
}
