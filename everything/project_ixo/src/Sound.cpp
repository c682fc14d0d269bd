/*
 * Keeps one decoded sample per sound effect, loaded at construction or, with delayed loading, on
 * first use. Its compressed size is counted in residentSoundBytes while it is loaded. Each play
 * method makes a temporary SoundChannel, sets its pitch and pan, and starts it. unload first stops
 * the mixer's channels for the sample, then deletes it; mode changes and memory warnings both lead
 * to unload.
 */
#include "Sound.h"

#include "ClassInfo.h"
#include "DecodePrefetch.h"
#include "FileManager.h"
#include "Ixo.h"
#include "IxoAudio.h"
#include "MemoryFile.h"
#include "Mixer.h"
#include "MixerOGGstatic.h"
#include "ResidentMemory.h"
#include "SharedRandom.h"
#include "SoundChannel.h"

static ClassInfo soundClass(L"Sound", IxoBase::staticClass(), nullptr);

ClassInfo* Sound::staticClass()
{
    return &soundClass;
}

ClassInfo* Sound::getClass() const
{
    return &soundClass;
}

Sound::Sound(const std::wstring& name, int32_t flags_, int32_t maxPlaybacks_)
    : lastPlayTime(0.0), repeatInterval(0.0), pitchMin(0.0f), pitchMax(0.0f), pSample(nullptr), fileSize(0),
      fileName(name), flags(flags_), maxPlaybacks(maxPlaybacks_), bReadFromDisk(false)
{
    Ixo* ixo = getIXO();
    // Captured once so every later load reads from the same place, even if the file manager's flag
    // changes meanwhile.
    bReadFromDisk = ixo->fileManager->bReadFromDisk;
    // Delayed loading only checks that the file is there; the sample is decoded on the first
    // getSample or play.
    if (ixo->bEnableDelayedLoad)
        ixo->fileManager->verifyFile(fileName);
    else
        load();
}

Sound::~Sound()
{
    unload();
}

void Sound::load()
{
    // Loading twice keeps the sample that is already there (and the channels that play it).
    if (pSample || !IxoAudio::activeMixer())
        return;
    FileManager* files = getIXO()->fileManager;
    const bool bLoop = (flags & 1) != 0;
    // A prefetched sample is used only for archive reads of a file listed in the directory; if
    // takeSound yields nothing, the file is read and decoded below.
    DecodePrefetch* prefetch = bReadFromDisk ? nullptr : files->decodePrefetch();
    auto entry = prefetch ? files->directory.find(fileName) : files->directory.end();
    if (entry != files->directory.end())
    {
        if (std::unique_ptr<MixerOGGstatic> decoded =
                prefetch->takeSound(fileName, entry->second, bLoop, maxPlaybacks))
        {
            pSample = decoded.release();
            fileSize = entry->second.size;
            residentSoundBytes += fileSize;
            return;
        }
    }

    // The file manager's flag is switched to this sound's own for the one read, then restored, so
    // other readers keep their setting.
    bool bWasReadingFromDisk = files->bReadFromDisk;
    files->bReadFromDisk = bReadFromDisk;
    MemoryFile file(fileName, 0);
    files->bReadFromDisk = bWasReadingFromDisk;

    pSample = new MixerOGGstatic(file.bytes.bytes, file.bytes.size, bLoop, maxPlaybacks);
    fileSize = file.bytes.size;
    residentSoundBytes += fileSize;
}

MixerOGGstatic* Sound::getSample()
{
    if (!pSample)
        load();
    return pSample;
}

void Sound::unload()
{
    if (!pSample)
        return;
    residentSoundBytes -= fileSize;
    // The channels end under the audio lock before the sample they read goes.
    if (Mixer* mixer = IxoAudio::activeMixer())
        mixer->stopSource(pSample);
    delete pSample;
    pSample = nullptr;
}

float Sound::randomFactor()
{
    // r runs from 0 to 65535/65536, below 1; with pitchMin -0.1, pitchMax 0.1 and r 0.5 the factor
    // is 1.0.
    float r = static_cast<float>(sharedRandom()) / 65536.0f;
    return 1.0f + pitchMin + r * (pitchMax - pitchMin);
}

float Sound::semitoneFactor(int32_t steps)
{
    double factor = 1.0;
    // The ratio is multiplied once per step: 12 steps give about 2.001, and -12 steps give its
    // reciprocal, about 0.4998.
    int32_t count = steps < 0 ? -steps : steps;
    for (int32_t i = 0; i < count; ++i)
        factor *= 1.0595;
    return static_cast<float>(steps < 0 ? 1.0 / factor : factor);
}

void Sound::playOnce(float factor)
{
    // The channel constructor fetches the sample through getSample, which loads it if it is still
    // missing.
    SoundChannel channel(this);
    channel.setFrequency(factor, 0.0);
    channel.play();
}

void Sound::play()
{
    if (!pSample)
        load();
    SoundChannel channel(this);
    channel.setFrequency(randomFactor(), 0.0);
    channel.play();
}

void Sound::playAt(const Vector3& position)
{
    if (!pSample)
        load();
    SoundChannel channel(this);
    channel.setPanFromX(position);
    channel.setFrequency(randomFactor(), 0.0);
    channel.play();
}

void Sound::playPitched(float factor)
{
    if (!pSample)
        load();
    playOnce(factor);
}

void Sound::playSemitones(int32_t steps)
{
    if (!pSample)
        load();
    playOnce(semitoneFactor(steps));
}

void Sound::onIXOmodeChange(int oldMode, int newMode)
{
    // Only this one transition frees the sample; any other mode change keeps it.
    if (oldMode == IXO_MODE_INACTIVE && newMode == IXO_MODE_PRESENTATION_LOST)
        unload();
}

void Sound::onMemoryWarning()
{
    if (!pSample)
        return;
    Mixer* mixer = IxoAudio::activeMixer();
    // With audio off the sample always goes; otherwise only when no channel reads it, so sounds
    // that are playing are not cut off.
    if (!mixer || mixer->countSourceChannels(pSample) == 0)
        unload();
}
