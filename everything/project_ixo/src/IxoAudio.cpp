#include "IxoAudio.h"

#include <cstring>

#include <SDL.h>

#include "ClassInfo.h"
#include "ErrorManager.h"
#include "Ixo.h"
#include "Logger.h"
#include "MemoryIniFile.h"
#include "Platform.h"

static ClassInfo ixoAudioClass(L"IxoAudio", nullptr, nullptr);

ClassInfo* IxoAudio::staticClass()
{
    return &ixoAudioClass;
}

ClassInfo* IxoAudio::getClass() const
{
    return &ixoAudioClass;
}

IxoAudio::IxoAudio()
    : mixer(nullptr), frequency(0), bNoAudio(false), silence(0)
{
    LOG_FUNCTION(L"IxoAudio", L"Starting...");
    MemoryIniFile* config = getIXO()->userConfig;
    const wchar_t* section = L"IxoAudio";
    bNoAudio = config->readBool(section, L"bNoAudio", false);
    frequency = config->readInt(section, L"frequency", 22050);
    double duration = config->readDouble(section, L"mixBufferDuration", 0.1);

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
        // Whole multiples of 256 frames; SDL's field keeps the low 16 bits.
        desired.samples = static_cast<Uint16>(static_cast<int>(frequency * duration) & ~0xFF);
        desired.callback = audioCallback;
        desired.userdata = this;
        LOG_FUNCTION(L"IxoAudio", L"Desired audio spec:");
        dumpInfo(desired);
        int opened = SDL_OpenAudio(&desired, &obtained);
        if (opened != 0)
            ASSERTION_FAILED(L"Assertion failed.", L"SDL_OpenAudio(&desired,&obtained)==0");
        LOG_FUNCTION(L"IxoAudio", L"Obtained audio spec:");
        dumpInfo(obtained);
        silence = obtained.silence;
    }
    SDL_PauseAudio(0);
    LOG_FUNCTION(L"IxoAudio", L"Started.");
}

IxoAudio::~IxoAudio()
{
    SDL_PauseAudio(1);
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
}

void IxoAudio::saveSettings()
{
    getIXO()->userConfig->setInt(L"IxoAudio", L"frequency", frequency);
}

void IxoAudio::dumpInfo(const SDL_AudioSpec& spec)
{
    LOG_FUNCTION(L"dumpInfo", L"\tfreq: %d", spec.freq);
    switch (spec.format)
    {
    case AUDIO_S8: LOG_FUNCTION(L"dumpInfo", L"\tformat: AUDIO_S8"); break;
    case AUDIO_U16LSB: LOG_FUNCTION(L"dumpInfo", L"\tformat: AUDIO_U16LSB"); break;
    case AUDIO_S16LSB: LOG_FUNCTION(L"dumpInfo", L"\tformat: AUDIO_S16LSB"); break;
    case AUDIO_U16MSB: LOG_FUNCTION(L"dumpInfo", L"\tformat: AUDIO_U16MSB"); break;
    case AUDIO_S16MSB: LOG_FUNCTION(L"dumpInfo", L"\tformat: AUDIO_S16MSB"); break;
    default: break;
    }
    LOG_FUNCTION(L"dumpInfo", L"\tchannels %d", spec.channels);
    LOG_FUNCTION(L"dumpInfo", L"\tsilence %d", spec.silence);
    LOG_FUNCTION(L"dumpInfo", L"\tsamples %d", spec.samples);
    LOG_FUNCTION(L"dumpInfo", L"\tpadding %d", spec.padding);
    LOG_FUNCTION(L"dumpInfo", L"\tsize %d", spec.size);
}

void IxoAudio::audioCallback(void* userdata, uint8_t* stream, int length)
{
    std::memset(stream, static_cast<IxoAudio*>(userdata)->silence, length);
}
