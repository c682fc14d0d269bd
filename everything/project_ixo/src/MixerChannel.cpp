/*
 * Mixes one channel into an interleaved stereo float buffer. Each pass asks the source for a
 * playable range, then steps through its frames at frequency / output rate per output frame. Each
 * frame is scaled by the mixer's master volume, the channel volume and the pan, and added into the
 * buffer. Passes repeat until the buffer is full or the source has nothing left. Pan, volume and
 * frequency fades advance one step per output frame, and the end of a channel is reported only
 * through setFinished.
 */
#include "MixerChannel.h"

#include <algorithm>

#include "IxoAssert.h"
#include "Mixer.h"
#include "MixerOGG.h"

// The frequency starts at the source's rate, raised to MIN_FREQUENCY so that a rate of 0 still
// moves the position.
MixerChannel::MixerChannel(MixerOGG* source_)
    : id(-1), bMusic(false), bStarted(false), playCursor(-1), playMax(-1), frequencyFadeSteps(0),
      volumeFadeSteps(0), panFadeSteps(0), pan(0.0f),
      frequency(std::max(static_cast<float>(source_->rate), MIN_FREQUENCY)), volume(1000.0f), panStep(0.0f),
      frequencyStep(0.0f), volumeStep(0.0f), source(source_), bFinished(false)
{
    // playCursor and playMax are still -1 here, and playMax < 0 asks the source for its first
    // range.
    source->refill(playCursor, playMax);
}

MixerChannel::~MixerChannel() {}

namespace
{
inline void panFactors(float pan, float& left, float& right)
{
    // Example: pan 500 gives p = 0.5, so left is 0.5 and right is 1. Pan -500 gives left 1 and
    // right 0.5. Pan 0 gives 1 on both sides.
    float p = pan / 1000.0f;
    left = 1.0f - std::min(std::max(p, 0.0f), 1.0f);
    right = std::min(std::max(1.0f + p, 0.0f), 1.0f);
}
}

void MixerChannel::mixChannel(float* out, int numSamples)
{
    if (!bStarted)
        return;
    float* const end = out + numSamples;
    if (out >= end)
        return;
    const Mixer* mixer = static_cast<const Mixer*>(parent);
    // An output rate of 0 or less would make step divide by zero, so 1 is used instead.
    const double outputRate = mixer->spec.freq > 0 ? mixer->spec.freq : 1;

    for (;;)
    {
        // While the cursor is inside the range, refill returns true and changes nothing. Otherwise
        // it hands out the next range, or returns false when the source is exhausted.
        if (!source->refill(playCursor, playMax))
        {
            setFinished();
            return;
        }
        // clang-format off
        ASSERT(playCursor%2==0);
        // clang-format on
        // clang-format off
        ASSERT(playMax%2==0);
        // clang-format on
        // The range a source hands out lies inside its frames; a cursor outside it is not read.
        if (playCursor < 0)
            playCursor = 0;
        if (playCursor >= playMax)
        {
            setFinished();
            return;
        }

        const float* frames = source->pFrames;
        // A mono source holds one value a frame, read for both sides.
        const int32_t stride = source->valuesPerFrame;
        // A mono source has stride 1, so rightOffset is 0 and the right side reads the same value
        // as the left. A stereo source has rightOffset 1.
        const int32_t rightOffset = stride - 1;
        // The cursor counts stereo values, two per frame, so it is halved into frames. Example:
        // cursor 10 is frame 5.
        double position = playCursor / 2;
        const double endPosition = playMax / 2;

        float left, right;
        panFactors(pan, left, right);
        float master = bMusic ? mixer->musicVolume.load(std::memory_order_relaxed)
                              : mixer->soundVolume.load(std::memory_order_relaxed);
        float gain = master * volume / 1000.0f;
        float gainLeft = gain * left;
        float gainRight = gain * right;
        // Example: 22050 Hz played into 44100 Hz output gives step 0.5, so each source frame is
        // output twice.
        double step = frequency / outputRate;
        bool bRangeEnded = false;

        if (panFadeSteps <= 0 && volumeFadeSteps <= 0 && frequencyFadeSteps <= 0)
        {
            while (out < end)
            {
                // Truncating the position picks the nearest lower frame.
                const float* frame = frames + stride * static_cast<int32_t>(position);
                out[0] += frame[0] * gainLeft;
                out[1] += frame[rightOffset] * gainRight;
                out += 2;
                position += step;
                if (position >= endPosition)
                {
                    bRangeEnded = true;
                    break;
                }
            }
        }
        else
        {
            while (out < end)
            {
                if (panFadeSteps > 0)
                {
                    pan += panStep;
                    panFactors(pan, left, right);
                    gainLeft = gain * left;
                    gainRight = gain * right;
                    --panFadeSteps;
                }
                if (volumeFadeSteps > 0)
                {
                    volume += volumeStep;
                    // The master volume is read again only during a volume fade.
                    master = bMusic ? mixer->musicVolume.load(std::memory_order_relaxed)
                                    : mixer->soundVolume.load(std::memory_order_relaxed);
                    gain = master * volume / 1000.0f;
                    gainLeft = gain * left;
                    gainRight = gain * right;
                    --volumeFadeSteps;
                    // The channel ends at once, and the rest of this buffer is left as it was.
                    if (volumeFadeSteps == 0 && volume < SILENT_VOLUME)
                    {
                        setFinished();
                        return;
                    }
                }
                if (frequencyFadeSteps > 0)
                {
                    // The floor keeps a falling frequency fade from reaching 0.
                    frequency = std::max(frequency + frequencyStep, MIN_FREQUENCY);
                    --frequencyFadeSteps;
                    step = frequency / outputRate;
                }
                const float* frame = frames + stride * static_cast<int32_t>(position);
                out[0] += frame[0] * gainLeft;
                out[1] += frame[rightOffset] * gainRight;
                out += 2;
                position += step;
                if (position >= endPosition)
                {
                    bRangeEnded = true;
                    break;
                }
            }
        }

        if (bRangeEnded)
        {
            // At or past the end: the next refill moves on. Stored as the end itself, so that a
            // very high rate cannot overflow the cursor.
            playCursor = playMax;
            // Another pass refills the range (a looping static source returns to cursor 0) and
            // fills the rest of the buffer.
            if (out < end)
                continue;
            return;
        }
        // Truncating to a whole frame and doubling keeps the cursor even. The fraction of a frame
        // is lost between calls.
        playCursor = static_cast<int32_t>(position) * 2;
        return;
    }
}
