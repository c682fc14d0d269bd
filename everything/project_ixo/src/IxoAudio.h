#ifndef IXOAUDIO_H
#define IXOAUDIO_H

#include <cstdint>

class ClassInfo;
class Mixer;
struct SDL_AudioSpec;

// Stand-in for the audio device: opens SDL's audio device as configured and plays silence; the mixer, sounds and music come later.
class IxoAudio
{
public:
    IxoAudio();
    virtual ClassInfo* getClass() const;
    virtual ~IxoAudio();
    // 3 -> 2 pauses the device, 2 -> 3 resumes it.
    virtual void onIXOmodeChange(int oldMode, int newMode);

    static ClassInfo* staticClass();

    // Once per ticked frame.
    void update();
    // Writes the output rate into the user configuration held in memory.
    void saveSettings();
    void dumpInfo(const SDL_AudioSpec& spec);

    static void audioCallback(void* userdata, uint8_t* stream, int length);

    Mixer* mixer;           // null: the stand-in has no mixer
    int32_t frequency;      // output rate asked of the device, Hz
    bool bNoAudio;          // setting: audio off
    uint8_t silence;        // the obtained format's silence byte
};

#endif
