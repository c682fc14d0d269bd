#include "IxoAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "ClassInfo.h"
#include "ErrorManager.h"
#include "Ixo.h"
#include "Logger.h"
#include "MemoryIniFile.h"
#include "Mixer.h"
#include "MixerChannel.h"
#include "MusicStream.h"
#include "Platform.h"

static ClassInfo ixoAudioClass(L"IxoAudio", nullptr, nullptr);

static const wchar_t* const AUDIO_SECTION = L"IxoAudio";

ClassInfo* IxoAudio::staticClass()
{
    return &ixoAudioClass;
}

ClassInfo* IxoAudio::getClass() const
{
    return &ixoAudioClass;
}

int32_t IxoAudio::bufferFrames(int32_t frequency, double duration)
{
    double product = frequency * duration;
    if (!(product >= 256.0))
        return 256;
    if (product >= 65280.0)
        return 65280;
    return static_cast<int32_t>(product) & ~0xFF;
}

Mixer* IxoAudio::activeMixer()
{
    Ixo* ixo = getIXO();
    if (!ixo || !ixo->audio || ixo->audio->bNoAudio)
        return nullptr;
    return ixo->audio->mixer;
}

IxoAudio::IxoAudio() : mixer(nullptr), frequency(0), bNoAudio(false), currentMusic(nullptr)
{
    LOG_FUNCTION(L"IxoAudio", L"Starting...");
    MemoryIniFile* config = getIXO()->userConfig;
    bNoAudio = config->readBool(AUDIO_SECTION, L"bNoAudio", false);
    // Kept to what the device and the mixer can work with: no division by zero, no empty buffer.
    // A rate or a length at a limit plays as well as one inside, so a number beyond one gets it.
    frequency = config->readIntInRange(AUDIO_SECTION, L"frequency", 22050, FREQUENCY_MIN, FREQUENCY_MAX,
                                       MemoryIniFile::OUT_OF_RANGE_NEAREST);
    const double duration =
        config->readDoubleInRange(AUDIO_SECTION, L"mixBufferDuration", 0.1, MIX_BUFFER_DURATION_MIN,
                                  MIX_BUFFER_DURATION_MAX, MemoryIniFile::OUT_OF_RANGE_NEAREST);

    if (bNoAudio)
    {
        LOG_FUNCTION(L"IxoAudio", L"Sound has been muted.");
    }
    else
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            ASSERTION_FAILED(utf8ToWide(SDL_GetError()).c_str(), L"SDL_InitSubSystem(SDL_INIT_AUDIO)==0");

        SDL_AudioSpec desired;
        SDL_AudioSpec obtained;
        std::memset(&desired, 0, sizeof desired);
        std::memset(&obtained, 0, sizeof obtained);
        desired.freq = frequency;
        desired.format = AUDIO_S16LSB;
        desired.channels = 2;
        desired.samples = static_cast<Uint16>(bufferFrames(frequency, duration));
        desired.callback = audioCallback;
        desired.userdata = this;
        LOG_FUNCTION(L"IxoAudio", L"Desired audio spec:");
        dumpInfo(desired);
        // SDL opens the device paused: no callback runs before the mixer exists.
        int opened = SDL_OpenAudio(&desired, &obtained);
        if (opened != 0)
            ASSERTION_FAILED(L"Assertion failed.", L"SDL_OpenAudio(&desired,&obtained)==0");
        LOG_FUNCTION(L"IxoAudio", L"Obtained audio spec:");
        dumpInfo(obtained);
        mixer = new Mixer(obtained);
    }
    SDL_PauseAudio(0);
    LOG_FUNCTION(L"IxoAudio", L"Started.");
}

IxoAudio::~IxoAudio()
{
    SDL_PauseAudio(1);
    if (mixer)
    {
        // A callback that was already running when the pause was asked for has returned once
        // the lock is ours, and none starts on the deleted mixer.
        SDL_LockAudio();
        delete mixer;
        mixer = nullptr;
        SDL_UnlockAudio();
    }
}

void IxoAudio::onIXOmodeChange(int oldMode, int newMode)
{
    if (oldMode == IXO_MODE_OK && newMode == IXO_MODE_INACTIVE)
        SDL_PauseAudio(1);
    else if (oldMode == IXO_MODE_INACTIVE && newMode == IXO_MODE_OK)
        SDL_PauseAudio(0);
}

void IxoAudio::update()
{
    if (mixer)
        mixer->collect();
}

void IxoAudio::saveSettings()
{
    getIXO()->userConfig->setInt(AUDIO_SECTION, L"frequency", frequency);
}

void IxoAudio::setSoundVolume(float volume)
{
    if (mixer)
        mixer->soundVolume.store(volume, std::memory_order_relaxed);
}

void IxoAudio::setMusicVolume(float volume)
{
    if (mixer)
        mixer->musicVolume.store(volume, std::memory_order_relaxed);
}

void IxoAudio::stopAll()
{
    if (!mixer)
        return;
    SDL_LockAudio();
    mixer->releaseAllChildren();
    SDL_UnlockAudio();
    currentMusic = nullptr;
}

void IxoAudio::playMusic(MusicStream* track)
{
    if (track == currentMusic)
        return;
    if (currentMusic)
        currentMusic->stop();
    currentMusic = track;
    if (track)
        track->play(0.0f);
}

void IxoAudio::stopMusic()
{
    if (currentMusic)
        currentMusic->stop();
    currentMusic = nullptr;
}

void IxoAudio::fadeMusic(float volume, double seconds)
{
    if (!currentMusic)
        return;
    currentMusic->setVolume(volume, seconds);
    // Any request for silence (a clamped negative volume, or one so low that the fade ends the
    // channel) forgets the track: it fades out on its own, and requesting it again plays it at
    // full volume.
    if (MixerChannel::fadeEndsChannel(volume))
        currentMusic = nullptr;
}

void IxoAudio::dumpInfo(const SDL_AudioSpec& spec)
{
    LOG_FUNCTION(L"dumpInfo", L"\tfreq: %d", spec.freq);
    switch (spec.format)
    {
    case AUDIO_S8:
        LOG_FUNCTION(L"dumpInfo", L"\tformat: AUDIO_S8");
        break;
    case AUDIO_U16LSB:
        LOG_FUNCTION(L"dumpInfo", L"\tformat: AUDIO_U16LSB");
        break;
    case AUDIO_S16LSB:
        LOG_FUNCTION(L"dumpInfo", L"\tformat: AUDIO_S16LSB");
        break;
    case AUDIO_U16MSB:
        LOG_FUNCTION(L"dumpInfo", L"\tformat: AUDIO_U16MSB");
        break;
    case AUDIO_S16MSB:
        LOG_FUNCTION(L"dumpInfo", L"\tformat: AUDIO_S16MSB");
        break;
    default:
        break;
    }
    LOG_FUNCTION(L"dumpInfo", L"\tchannels %d", spec.channels);
    LOG_FUNCTION(L"dumpInfo", L"\tsilence %d", spec.silence);
    LOG_FUNCTION(L"dumpInfo", L"\tsamples %d", spec.samples);
    LOG_FUNCTION(L"dumpInfo", L"\tpadding %d", spec.padding);
    LOG_FUNCTION(L"dumpInfo", L"\tsize %d", spec.size);
}

void IxoAudio::audioCallback(void* userdata, uint8_t* stream, int length)
{
    static_cast<IxoAudio*>(userdata)->audioCallback(stream, length);
}

void IxoAudio::audioCallback(uint8_t* stream, int length)
{
    if (mixer)
        mixer->mix(stream, length);
}
