#ifndef IXOAUDIO_H
#define IXOAUDIO_H

#include <cstdint>

class ClassInfo;
class Mixer;
class MusicStream;
struct SDL_AudioSpec;

// The engine's audio part: opens SDL's audio device (16-bit signed little-endian stereo) at the
// configured rate, runs the Mixer from the device callback on SDL's audio thread, pauses the
// device while the engine is not running, collects finished channels once a frame, sets the two
// master volumes and keeps the current music track. With the setting bNoAudio nothing of SDL
// audio is started and there is no mixer.
//
// Settings, section "IxoAudio" of the user configuration: "bNoAudio" (No), "frequency" (22050 Hz)
// and "mixBufferDuration" (0.1 s). A rate outside FREQUENCY_MIN..FREQUENCY_MAX or a duration
// outside MIX_BUFFER_DURATION_MIN..MIX_BUFFER_DURATION_MAX is brought to the nearest limit, and
// one that is no number (text, NaN, infinity) replaced by its default, in the file too
// (MemoryIniFile's range readers); the buffer length is kept within 256..65280 frames
// (bufferFrames).
class IxoAudio
{
public:
    IxoAudio();
    virtual ClassInfo* getClass() const;
    // Pauses the device and deletes the mixer under SDL's audio lock; the device itself is
    // closed by the engine's final SDL_Quit.
    virtual ~IxoAudio();
    // 3 -> 2 pauses the device, 2 -> 3 resumes it.
    virtual void onIXOmodeChange(int oldMode, int newMode);

    static ClassInfo* staticClass();

    // Once per ticked frame: deletes finished channels.
    void update();
    // Writes the output rate into the user configuration held in memory; called before every save.
    void saveSettings();
    void dumpInfo(const SDL_AudioSpec& spec);

    // Master volumes, 0..1 (not clamped); no lock, the mixer keeps them atomic.
    void setSoundVolume(float volume);
    void setMusicVolume(float volume);
    // Deletes every mixer channel under the audio lock and forgets the current music.
    void stopAll();

    // Makes track the current music: a track already current goes on as it is; another current
    // track is stopped; the new one plays from its start (null leaves none current).
    void playMusic(MusicStream* track);
    void stopMusic();
    // Fades the current track; a fade to silence (volume 0 or below) also forgets it as current,
    // so that the current music is never one that has been faded out.
    void fadeMusic(float volume, double seconds);

    // SDL's callback; userdata is the IxoAudio.
    static void audioCallback(void* userdata, uint8_t* stream, int length);
    void audioCallback(uint8_t* stream, int length);

    // Frames per device buffer for a rate and a duration in seconds: the product truncated, its
    // low 8 bits cleared, kept within 256..65280 so that it fits SDL's 16-bit field and is never 0.
    static int32_t bufferFrames(int32_t frequency, double duration);

    // The engine's mixer, or null when audio is off (or no audio device exists).
    static Mixer* activeMixer();

    static constexpr int32_t FREQUENCY_MIN = 8000;           // Hz
    static constexpr int32_t FREQUENCY_MAX = 192000;         // Hz
    static constexpr double MIX_BUFFER_DURATION_MIN = 0.001; // seconds
    static constexpr double MIX_BUFFER_DURATION_MAX = 10.0;  // seconds

    Mixer* mixer;              // owned; null when audio is off
    int32_t frequency;         // output rate asked of the device, Hz; written by the settings
    bool bNoAudio;             // setting: audio off
    MusicStream* currentMusic; // the track playing as current music, not owned; null for none
};

#endif
