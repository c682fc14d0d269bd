#ifndef MIXER_H
#define MIXER_H

#include <atomic>
#include <cstdint>

#include <SDL.h>

#include "IxoBase.h"

class MixerChannel;
class MixerOGG;

// The software mixer behind the audio device. Its children are MixerChannel voices in the order
// of their allocation, addressed by ids that count up from 0 and are never reused (a negative id
// names no channel). SDL's audio thread calls mix, which sums every live channel into a float
// buffer and converts it to the device format; it never adds, removes or deletes a channel. The
// main thread changes the list and the channels only under SDL's audio lock; it reads the list
// without the lock (only it changes the list). A finished channel is no longer mixed or found
// and is deleted by the next collect, stopSource, stopChannel or allocation that drops it.
class Mixer : public IxoBase
{
public:
    // spec: the device spec SDL obtained; logs "Allocating mix buffer: %d samples".
    explicit Mixer(const SDL_AudioSpec& obtained);
    // The owner holds SDL's audio lock.
    ~Mixer() override;

    // A new, unstarted channel for the source; may drop the source's oldest live channel first
    // when it already has maxPlaybacks of them. Returns the channel's id.
    int allocateChannel(MixerOGG* pSampleSource, bool bMusic);
    void startChannel(int id);
    // Removes and deletes the channel at once.
    void stopChannel(int id);
    // Started and not finished. Takes no lock.
    bool isChannelPlaying(int id);
    // fraction 0..1 of the channel's current range (values outside are clamped).
    void setChannelPosition(int id, float fraction);
    // Fades towards the target over trunc(seconds x output rate) output frames; 0 frames sets the
    // value at once, a negative count leaves it. Volume 0..1, pan -1..1, frequency in Hz.
    void setChannelVolume(int id, float volume, double seconds);
    void setChannelFrequency(int id, float hz, double seconds);
    void setChannelPan(int id, float pan, double seconds);
    // Ends and deletes every channel of the source.
    void stopSource(MixerOGG* source);
    // Live channels of the source.
    int countSourceChannels(MixerOGG* source);
    // Deletes every finished channel; once per engine frame.
    void collect();
    // Children, finished ones not yet deleted included.
    int getChannelCount();
    // The live channel with that id, or null. Takes no lock.
    MixerChannel* findChannel(int id);
    // The lowest rate a channel is set to, Hz: two source frames per device buffer. A channel's
    // position drops its fraction at the end of every buffer, so a slower rate (0 or below among
    // them) would never move on and a one-shot would never end.
    float getMinimumFrequency() const;

    // The device callback's body: len bytes of device samples. Audio thread, SDL's lock held.
    void mix(uint8_t* stream, int len);

    std::atomic<float> musicVolume; // master volume of music channels, 0..1 (not clamped)
    std::atomic<float> soundVolume; // master volume of every other channel
    SDL_AudioSpec spec;             // copy of the obtained device spec
    int32_t nextChannelId;          // the id the next channel gets
    float* mixBuffer;               // mixBufferSize values, interleaved left, right; owned
    int32_t mixBufferSize;          // spec.samples x 2
    int32_t bytesPerSample;         // bytes of one value of one channel in the device stream
    double secondsPerFrame;         // 1 / spec.freq

private:
    // Steps of a fade of that length; clamped into the 32-bit range.
    int32_t fadeSteps(double seconds) const;
    // Deletes every finished channel; the caller holds the lock.
    void releaseFinished();
};

#endif
