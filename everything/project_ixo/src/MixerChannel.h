#ifndef MIXERCHANNEL_H
#define MIXERCHANNEL_H

#include <atomic>
#include <cstdint>

#include "IxoBase.h"

class MixerOGG;

// One voice of the Mixer: plays one sample source at its own rate, volume and pan, each of which
// can glide to a target over a number of output frames. Resampling is nearest-lower. Mixed on
// SDL's audio thread; its fields change on the main thread only under SDL's audio lock.
class MixerChannel : public IxoBase
{
public:
    // Asks the source for its first range (the result is not looked at). Main thread, before the
    // channel joins the mixer's list.
    explicit MixerChannel(MixerOGG* source);
    ~MixerChannel() override;

    // Adds the channel into the first numSamples values of out (interleaved left, right; two
    // values per output frame). Audio thread. The channel must be a child of a Mixer.
    void mixChannel(float* out, int numSamples);

    // The finished mark: the source has nothing left, or a volume fade ended below 1 (of 1000).
    // Set on the audio thread, read on the main thread partly without the lock.
    bool isFinished() const { return bFinished.load(std::memory_order_relaxed); }
    void setFinished() { bFinished.store(true, std::memory_order_relaxed); }

    // The lowest rate a channel ever holds, Hz: at 0 the position would stand still, below 0 it
    // would run out of its range backwards. The mixer sets rates no lower than its own minimum
    // (Mixer::getMinimumFrequency); this floor only keeps a source's nonsense rate or a fade's
    // rounding from reaching 0.
    static constexpr float MIN_FREQUENCY = 1.0f;
    // A volume fade that ends below this (of 1000) ends the channel: the rest would be inaudible.
    static constexpr float SILENT_VOLUME = 1.0f;
    // Whether a fade to this volume (0..1, as callers give it; NaN too) ends the channel.
    static bool fadeEndsChannel(float volume) { return !(volume * 1000.0f >= SILENT_VOLUME); }

    int32_t id;                 // channel id assigned by the mixer; -1 before
    bool bMusic;                // the mixer's musicVolume applies, else its soundVolume
    bool bStarted;              // mixed only when set
    int32_t playCursor;         // position in the source's frames, stereo values (two a frame), even
    int32_t playMax;            // end of the playable range, exclusive, stereo values, even
    int32_t frequencyFadeSteps; // output frames left in the frequency fade
    int32_t volumeFadeSteps;    // output frames left in the volume fade
    int32_t panFadeSteps;       // output frames left in the pan fade
    float pan;                  // -1000 fully left .. 1000 fully right
    float frequency;            // Hz at which the source's frames are played, >= MIN_FREQUENCY
    float volume;               // 0 silent .. 1000 full
    float panStep;              // change of pan per output frame while panFadeSteps > 0
    float frequencyStep;        // change of frequency per output frame
    float volumeStep;           // change of volume per output frame
    MixerOGG* source;           // not owned
    std::atomic<bool> bFinished;
};

#endif
