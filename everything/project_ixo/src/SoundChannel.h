#ifndef SOUNDCHANNEL_H
#define SOUNDCHANNEL_H

#include <cstdint>

#include "IxoBase.h"
#include "Vector3.h"

class Sound;

// The handle of one playback of a Sound: takes a mixer channel for the sound's sample when it is
// made, sets frequency, volume, pan and position, and starts it. A started channel belongs to the
// mixer and plays on after the handle is gone; one never started is freed with the handle. With
// audio off there is no channel and every operation does nothing.
class SoundChannel : public IxoBase
{
public:
    explicit SoundChannel(Sound* sound);
    ClassInfo* getClass() const override;
    ~SoundChannel() override;

    static ClassInfo* staticClass();

    // value > 100: Hz; otherwise a factor of the sample's own rate (below 0 counts as 0).
    void setFrequency(float value, double seconds);
    // 0..1 (clamped by the mixer).
    void setVolume(float volume, double seconds);
    // -1 left .. 1 right.
    void setPan(float pan, double seconds);
    // Pan from a design x measured from the screen's centre: -400 full left, 400 full right.
    void setPanFromX(const Vector3& position);
    // fraction 0..1 of the current play range.
    void setPosition(float fraction);
    // Starts the channel unless the sound's repeat interval since its last start is not over.
    void play();
    void stop();
    bool isPlaying();

    Sound* pSound;     // not owned; never null
    int32_t channelId; // the mixer channel; -1 when there is none
    bool bStarted;     // started: the mixer owns the channel from now on
};

#endif
