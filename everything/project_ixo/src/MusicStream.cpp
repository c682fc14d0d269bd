#include "MusicStream.h"

#include <algorithm>

#include "FileManager.h"
#include "Ixo.h"
#include "IxoAudio.h"
#include "Mixer.h"
#include "MixerChannel.h"
#include "MixerOGGstream.h"
#include "ResidentMemory.h"

MusicStream::MusicStream(const std::wstring& name, int32_t flags_)
    : file(name, MemoryFile::FLAG_DELAYED_LOAD), bFadedToZero(false), resumePosition(0.0f), pDecoder(nullptr),
      channelId(-1), fileName(name), flags(flags_), bReadFromDisk(false)
{
    Ixo* ixo = getIXO();
    bReadFromDisk = ixo->fileManager->bReadFromDisk;
    if (!ixo->bEnableDelayedLoad && IxoAudio::activeMixer())
        load();
}

MusicStream::~MusicStream()
{
    unload();
}

void MusicStream::load()
{
    if (!IxoAudio::activeMixer())
        return;
    FileManager* files = getIXO()->fileManager;
    bool bWasReadingFromDisk = files->bReadFromDisk;
    files->bReadFromDisk = bReadFromDisk;
    file.load();
    files->bReadFromDisk = bWasReadingFromDisk;

    residentStreamBytes += file.bytes.size;
    pDecoder = new MixerOGGstream(file.bytes.bytes, file.bytes.size, (flags & 1) != 0, 1);
}

void MusicStream::unload()
{
    if (pDecoder)
    {
        residentStreamBytes -= file.bytes.size;
        // The channel ends under the audio lock before the decoder it reads goes.
        if (Mixer* mixer = IxoAudio::activeMixer())
            mixer->stopSource(pDecoder);
        delete pDecoder;
        pDecoder = nullptr;
    }
    file.purge();
}

void MusicStream::play(float position)
{
    Mixer* mixer = IxoAudio::activeMixer();
    if (!mixer)
        return;
    if (!pDecoder)
        load();
    if (mixer->isChannelPlaying(channelId))
    {
        // Still sounding while it fades to silence: asked for again, it must not fall silent
        // while it counts as the current music.
        if (bFadedToZero)
        {
            mixer->setChannelVolume(channelId, 1.0f, 0.0);
            bFadedToZero = false;
        }
        return;
    }
    bFadedToZero = false;
    // The channel is not mixed now, so the decoder is the main thread's to move.
    pDecoder->setPosition(position);
    channelId = mixer->allocateChannel(pDecoder, true);
    mixer->startChannel(channelId);
}

void MusicStream::setVolume(float volume, double seconds)
{
    Mixer* mixer = IxoAudio::activeMixer();
    if (!mixer)
        return;
    if (!pDecoder)
        load();
    // Every volume a fade would end the channel at counts as silence, not only 0: such a track
    // is not the current music any more and is not resumed.
    bFadedToZero = MixerChannel::fadeEndsChannel(volume);
    float v = std::min(std::max(volume, 0.0f), 1.0f);
    mixer->setChannelVolume(channelId, v, seconds);
}

void MusicStream::stop()
{
    Mixer* mixer = IxoAudio::activeMixer();
    if (!mixer)
        return;
    if (!pDecoder)
        load();
    mixer->stopChannel(channelId);
}

bool MusicStream::isPlaying()
{
    Mixer* mixer = IxoAudio::activeMixer();
    return mixer && pDecoder && mixer->isChannelPlaying(channelId);
}

void MusicStream::onIXOmodeChange(int oldMode, int newMode)
{
    if (oldMode == IXO_MODE_INACTIVE && newMode == IXO_MODE_PRESENTATION_LOST)
    {
        if (!pDecoder)
            return;
        // The device has been paused since 3 -> 2, so the decoder is not in use.
        if (isPlaying() && !bFadedToZero)
            resumePosition = pDecoder->getPosition();
        unload();
    }
    else if (oldMode == IXO_MODE_INACTIVE && newMode == IXO_MODE_OK)
    {
        if (resumePosition > 0.0f)
        {
            if (IxoAudio::activeMixer())
                play(resumePosition);
            resumePosition = 0.0f;
        }
    }
}

void MusicStream::onMemoryWarning()
{
    if (pDecoder && !isPlaying())
        unload();
}
