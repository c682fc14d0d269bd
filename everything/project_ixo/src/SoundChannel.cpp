/*
 * Wraps one mixer channel id. The constructor allocates the channel for the sound's sample, each
 * setter forwards to the active mixer, and play starts the channel subject to the sound's repeat
 * interval. Every call looks up the active mixer again, so with audio off each does nothing.
 */
#include "SoundChannel.h"

#include <algorithm>

#include "ClassInfo.h"
#include "IxoAssert.h"
#include "Ixo.h"
#include "IxoAudio.h"
#include "IxoGraphics.h"
#include "Mixer.h"
#include "MixerOGGstatic.h"
#include "Sound.h"
#include "TimeKeeper.h"

static ClassInfo soundChannelClass(L"SoundChannel", IxoBase::staticClass(), nullptr);

ClassInfo* SoundChannel::staticClass()
{
    return &soundChannelClass;
}

ClassInfo* SoundChannel::getClass() const
{
    return &soundChannelClass;
}

SoundChannel::SoundChannel(Sound* sound) : pSound(sound), channelId(-1), bStarted(false)
{
    // clang-format off
    ASSERT(pSound!=NULL);
    // clang-format on
    if (Mixer* mixer = IxoAudio::activeMixer())
        channelId = mixer->allocateChannel(pSound->getSample(), false);
}

SoundChannel::~SoundChannel()
{
    // A started channel is left to the mixer. One that was never started, for example because the
    // repeat interval blocked it, is stopped so it does not hold a channel.
    if (bStarted)
        return;
    if (Mixer* mixer = IxoAudio::activeMixer())
        mixer->stopChannel(channelId);
}

void SoundChannel::setFrequency(float value, double seconds)
{
    Mixer* mixer = IxoAudio::activeMixer();
    if (!mixer)
        return;
    float hz = value;
    // 1.5 on a 22050 Hz sample gives 33075 Hz; 440 passes through as 440 Hz; -2 gives 0 Hz.
    if (value <= 100.0f)
        hz = std::max(value, 0.0f) * static_cast<float>(pSound->getSample()->rate);
    mixer->setChannelFrequency(channelId, hz, seconds);
}

void SoundChannel::setVolume(float volume, double seconds)
{
    if (Mixer* mixer = IxoAudio::activeMixer())
        mixer->setChannelVolume(channelId, volume, seconds);
}

void SoundChannel::setPan(float pan, double seconds)
{
    if (Mixer* mixer = IxoAudio::activeMixer())
        mixer->setChannelPan(channelId, pan, seconds);
}

void SoundChannel::setPanFromX(const Vector3& position)
{
    IxoGraphics* graphics = getIXO()->graphics;
    // Without graphics an 800-unit width is assumed: h is 400, x = -400 gives pan -1, and x = 200
    // gives t 0.75 and pan 0.5; positions off screen clamp to the ends.
    int32_t h = (graphics ? graphics->designWidth : 800) / 2;
    float t = (position.x + h) / (2.0f * h);
    float pan = std::min(std::max(t, 0.0f), 1.0f) * 2.0f - 1.0f;
    if (Mixer* mixer = IxoAudio::activeMixer())
        mixer->setChannelPan(channelId, pan, 0.0);
}

void SoundChannel::setPosition(float fraction)
{
    if (Mixer* mixer = IxoAudio::activeMixer())
        mixer->setChannelPosition(channelId, fraction);
}

void SoundChannel::play()
{
    Mixer* mixer = IxoAudio::activeMixer();
    if (!mixer)
        return;
    // With repeatInterval 0.2, a last start at 10.0 and a call at 10.1, nothing starts. bStarted
    // stays false, so the destructor stops the channel.
    if (getGameTime() < pSound->lastPlayTime + pSound->repeatInterval)
        return;
    mixer->startChannel(channelId);
    // The time is recorded only for a start that happens, so skipped calls do not push the next
    // allowed start back.
    pSound->lastPlayTime = getGameTime();
    bStarted = true;
}

void SoundChannel::stop()
{
    if (Mixer* mixer = IxoAudio::activeMixer())
        mixer->stopChannel(channelId);
}

bool SoundChannel::isPlaying()
{
    Mixer* mixer = IxoAudio::activeMixer();
    return mixer && mixer->isChannelPlaying(channelId);
}
