/*
 * Mixes the game's sound channels in software for an SDL audio device. The main thread creates
 * channels for a sample source with allocateChannel, then starts, moves, fades and stops them by
 * id, taking SDL's audio lock around each change to a channel or to the list. The audio thread's
 * mix walks the same list under that lock, adds each live channel into a float buffer and writes
 * the sum in the device's sample format. A finished channel stays in the list until
 * releaseFinished, reached through collect or stopSource, deletes it. Fade targets are stored on
 * internal scales, volume 0..1000 and pan -1000..1000, with step counts in output frames.
 */
#include "Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "IxoAssert.h"
#include "Logger.h"
#include "MixerChannel.h"
#include "MixerOGG.h"

namespace
{
// SDL's audio lock for the length of a scope. Without an open device the calls do nothing.
class AudioLock
{
public:
    // Each lock is paired with the unlock in the destructor, so an early return inside a locked
    // scope still unlocks.
    AudioLock() { SDL_LockAudio(); }
    ~AudioLock() { SDL_UnlockAudio(); }
};

inline MixerChannel* asChannel(BasicLink* node)
{
    // The cast relies on every child being a MixerChannel, as allocateChannel appends them.
    return static_cast<MixerChannel*>(node);
}
}

Mixer::Mixer(const SDL_AudioSpec& obtained)
    : musicVolume(1.0f), soundVolume(1.0f), spec(obtained), nextChannelId(0), mixBuffer(nullptr),
      mixBufferSize(0), bytesPerSample(0), secondsPerFrame(0.0)
{
    // The device settings are kept in a working range (IxoAudio); these guards only keep a
    // hand-made spec from dividing by zero.
    unsigned frames = spec.samples > 0 ? spec.samples : 1;
    // mixBufferSize holds two floats per frame: 1024 frames give 2048 floats.
    unsigned channels = spec.channels > 0 ? spec.channels : 1;
    mixBufferSize = static_cast<int32_t>(frames * 2);
    // Bytes per value from the spec: a 4096-byte buffer of 1024 stereo frames gives 4096 / (2 x
    // 1024) = 2.
    bytesPerSample = static_cast<int32_t>(spec.size / (channels * frames));
    if (bytesPerSample <= 0)
        bytesPerSample = (spec.format & 0xFF) == 8 ? 1 : 2;
    // At 44100 Hz one frame lasts about 22.7 microseconds; fadeSteps divides by this.
    secondsPerFrame = 1.0 / (spec.freq > 0 ? spec.freq : 1);
    // The trailing () zero-fills the buffer.
    mixBuffer = new float[mixBufferSize]();
    LOG_FUNCTION(L"Mixer", L"Allocating mix buffer: %d samples", mixBufferSize);
}

Mixer::~Mixer()
{
    delete[] mixBuffer;
    mixBuffer = nullptr;
}

int Mixer::allocateChannel(MixerOGG* pSampleSource, bool bMusic)
{
    // clang-format off
    ASSERT(pSampleSource!=NULL);
    // clang-format on
    {
        AudioLock lock;
        int count = 0;
        // Channels are appended in allocation order, so the first live match in the walk is the
        // source's oldest.
        MixerChannel* oldest = nullptr;
        for (BasicLink* node = firstChild; node; node = node->next)
        {
            MixerChannel* channel = asChannel(node);
            if (channel->isFinished() || channel->source != pSampleSource)
                continue;
            if (!oldest)
                oldest = channel;
            ++count;
        }
        // With maxPlaybacks 3 and three live channels of the source, the oldest is dropped and the
        // new one makes three again. With no live channel, nothing is dropped whatever
        // maxPlaybacks is.
        if (oldest && count >= pSampleSource->maxPlaybacks)
        {
            oldest->unlink();
            delete oldest;
        }
    }

    // Not yet in the list, so the audio thread cannot see it while it takes its first range.
    MixerChannel* channel = new MixerChannel(pSampleSource);
    // nextChannelId changes only here, after the lock is released.
    channel->id = nextChannelId++;
    channel->bMusic = bMusic;
    {
        AudioLock lock;
        appendChild(channel);
    }
    return channel->id;
}

MixerChannel* Mixer::findChannel(int id)
{
    // A negative id names no channel, so the search ends at once.
    if (id < 0)
        return nullptr;
    for (BasicLink* node = firstChild; node; node = node->next)
    {
        MixerChannel* channel = asChannel(node);
        // Ids are unique, so the first match decides; a finished channel counts as gone.
        if (channel->id == id)
            return channel->isFinished() ? nullptr : channel;
    }
    return nullptr;
}

void Mixer::startChannel(int id)
{
    AudioLock lock;
    if (MixerChannel* channel = findChannel(id))
        channel->bStarted = true;
}

void Mixer::stopChannel(int id)
{
    AudioLock lock;
    if (MixerChannel* channel = findChannel(id))
    {
        // Unlinked and deleted under the lock, so mix, which runs with the same lock held, never
        // meets the channel half-removed.
        channel->unlink();
        delete channel;
    }
}

bool Mixer::isChannelPlaying(int id)
{
    MixerChannel* channel = findChannel(id);
    // A channel allocated but not yet started reports false, and so does a finished one.
    return channel && channel->bStarted;
}

void Mixer::setChannelPosition(int id, float fraction)
{
    AudioLock lock;
    MixerChannel* channel = findChannel(id);
    if (!channel)
        return;
    // Kept inside the range: a cursor below 0 or past the end would be read from.
    float f = std::isnan(fraction) ? 0.0f : std::min(std::max(fraction, 0.0f), 1.0f);
    // A negative playMax counts as 0. Example: playMax 999 at 0.5 gives 499, which is then rounded
    // down to the even value 498.
    int32_t cursor = static_cast<int32_t>(std::max(channel->playMax, 0) * static_cast<double>(f));
    channel->playCursor = cursor - cursor % 2;
}

float Mixer::getMinimumFrequency() const
{
    // At 44100 Hz with 1024-frame buffers the floor is 2 x 44100 / 1024, about 86.1 Hz.
    return 2.0f * (spec.freq > 0 ? spec.freq : 1) / (spec.samples > 0 ? spec.samples : 1);
}

int32_t Mixer::fadeSteps(double seconds) const
{
    // A NaN would pass the clamp below and its cast to int is undefined; it gives 0 steps, a
    // change at once.
    if (std::isnan(seconds))
        return 0;
    double steps = seconds / secondsPerFrame;
    // Clamped before the cast, since converting a double outside int32_t's range is undefined;
    // infinite seconds give INT32_MAX steps. At 44100 Hz, 0.5 s gives 22050 steps and 0.00001 s
    // truncates to 0.
    steps = std::min(std::max(steps, static_cast<double>(INT32_MIN)), static_cast<double>(INT32_MAX));
    return static_cast<int32_t>(steps);
}

void Mixer::setChannelVolume(int id, float volume, double seconds)
{
    AudioLock lock;
    MixerChannel* channel = findChannel(id);
    if (!channel)
        return;
    // Stored on a 0..1000 scale, so 0.75 becomes 750. A NaN volume passes through std::min and
    // std::max and is caught below.
    float target = std::min(std::max(volume * 1000.0f, 0.0f), 1000.0f);
    if (std::isnan(target))
        target = 0.0f;
    int32_t steps = fadeSteps(seconds);
    if (steps == 0)
    {
        channel->volume = target;
        channel->volumeFadeSteps = 0;
    }
    else
    {
        // Fading from 1000 to 750 over 22050 steps adds about -0.0113 per step.
        channel->volumeStep = (target - channel->volume) / steps;
        channel->volumeFadeSteps = steps;
    }
}

void Mixer::setChannelFrequency(int id, float hz, double seconds)
{
    AudioLock lock;
    MixerChannel* channel = findChannel(id);
    if (!channel)
        return;
    // A rate of 0 or below would hold or reverse the position; a one-shot must always end.
    const float lowest = getMinimumFrequency();
    // Only a lower limit is applied: 0 Hz or a NaN becomes the floor, about 86.1 Hz at 44100 Hz
    // with 1024-frame buffers, and there is no upper limit.
    float target = std::isnan(hz) ? lowest : std::max(hz, lowest);
    int32_t steps = fadeSteps(seconds);
    if (steps == 0)
    {
        channel->frequency = target;
        channel->frequencyFadeSteps = 0;
    }
    else
    {
        channel->frequencyStep = (target - channel->frequency) / steps;
        channel->frequencyFadeSteps = steps;
    }
}

void Mixer::setChannelPan(int id, float pan, double seconds)
{
    AudioLock lock;
    MixerChannel* channel = findChannel(id);
    if (!channel)
        return;
    // Pan -1..1 maps to -1000..1000, so 0.25 becomes 250; a NaN becomes 0 below.
    float target = std::min(std::max(pan * 1000.0f, -1000.0f), 1000.0f);
    if (std::isnan(target))
        target = 0.0f;
    int32_t steps = fadeSteps(seconds);
    if (steps == 0)
    {
        channel->pan = target;
        channel->panFadeSteps = 0;
    }
    else
    {
        channel->panStep = (target - channel->pan) / steps;
        channel->panFadeSteps = steps;
    }
}

void Mixer::stopSource(MixerOGG* source)
{
    AudioLock lock;
    for (BasicLink* node = firstChild; node; node = node->next)
    {
        MixerChannel* channel = asChannel(node);
        // Only marked here; the release below deletes them, along with any other finished channel
        // of any source.
        if (channel->source == source)
            channel->setFinished();
    }
    releaseFinished();
}

int Mixer::countSourceChannels(MixerOGG* source)
{
    AudioLock lock;
    int count = 0;
    for (BasicLink* node = firstChild; node; node = node->next)
    {
        MixerChannel* channel = asChannel(node);
        // Finished channels still in the list are left out.
        if (!channel->isFinished() && channel->source == source)
            ++count;
    }
    return count;
}

void Mixer::collect()
{
    AudioLock lock;
    releaseFinished();
}

void Mixer::releaseFinished()
{
    BasicLink* node = firstChild;
    while (node)
    {
        // The next link is taken first, because unlink and delete leave node unusable.
        BasicLink* following = node->next;
        if (asChannel(node)->isFinished())
        {
            node->unlink();
            delete asChannel(node);
        }
        node = following;
    }
}

int Mixer::getChannelCount()
{
    AudioLock lock;
    // Finished channels not yet released are counted too.
    return countChildren();
}

namespace
{
// Into [-1, 1]; a NaN that damaged data may decode to becomes -1 rather than undefined.
inline float clampUnit(float v)
{
    v = v > 1.0f ? 1.0f : v;
    return v >= -1.0f ? v : -1.0f;
}
}

void Mixer::mix(uint8_t* stream, int len)
{
    // Cleared on every call, since the channels add into the buffer.
    std::memset(mixBuffer, 0, sizeof(float) * mixBufferSize);
    // With 16-bit stereo, len 4096 gives 2048 values, one 1024-frame buffer.
    int numSamples = len / bytesPerSample;
    // clang-format off
    ASSERT(numSamples<=mixBufferSize);
    // clang-format on
    if (numSamples <= 0)
        return;

    for (BasicLink* node = firstChild; node; node = node->next)
    {
        MixerChannel* channel = asChannel(node);
        // A finished channel stays silent until it is released.
        if (!channel->isFinished())
            channel->mixChannel(mixBuffer, numSamples);
    }

    // The scales are 125 and 32760; each value is clamped first and truncated toward zero.
    const float* in = mixBuffer;
    // U8 maps 1.0 to 253, 0 to 128 and -1.0 to 3. S16 maps 0.5 to 16380, and U16 adds 32768, so
    // 0.5 becomes 49148. LSB formats write the low byte first and MSB formats the high byte first.
    switch (spec.format)
    {
    case AUDIO_U8:
        for (int i = 0; i < numSamples; ++i)
            stream[i] = static_cast<uint8_t>(static_cast<int>(clampUnit(in[i]) * 125.0f + 128.0f));
        break;
    case AUDIO_S8:
        for (int i = 0; i < numSamples; ++i)
            stream[i] = static_cast<uint8_t>(static_cast<int8_t>(clampUnit(in[i]) * 125.0f));
        break;
    case AUDIO_U16LSB:
        for (int i = 0; i < numSamples; ++i)
        {
            uint16_t v = static_cast<uint16_t>(static_cast<int>(clampUnit(in[i]) * 32760.0f + 32768.0f));
            stream[2 * i] = static_cast<uint8_t>(v);
            stream[2 * i + 1] = static_cast<uint8_t>(v >> 8);
        }
        break;
    case AUDIO_S16LSB:
        for (int i = 0; i < numSamples; ++i)
        {
            uint16_t v = static_cast<uint16_t>(static_cast<int16_t>(clampUnit(in[i]) * 32760.0f));
            stream[2 * i] = static_cast<uint8_t>(v);
            stream[2 * i + 1] = static_cast<uint8_t>(v >> 8);
        }
        break;
    case AUDIO_U16MSB:
        for (int i = 0; i < numSamples; ++i)
        {
            uint16_t v = static_cast<uint16_t>(static_cast<int>(clampUnit(in[i]) * 32760.0f + 32768.0f));
            stream[2 * i] = static_cast<uint8_t>(v >> 8);
            stream[2 * i + 1] = static_cast<uint8_t>(v);
        }
        break;
    case AUDIO_S16MSB:
        for (int i = 0; i < numSamples; ++i)
        {
            uint16_t v = static_cast<uint16_t>(static_cast<int16_t>(clampUnit(in[i]) * 32760.0f));
            stream[2 * i] = static_cast<uint8_t>(v >> 8);
            stream[2 * i + 1] = static_cast<uint8_t>(v);
        }
        break;
    default:
        // The stream keeps the silence SDL put into it; the channels have advanced.
        break;
    }
}
