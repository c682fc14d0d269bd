#ifndef SOUND_H
#define SOUND_H

#include <cstdint>
#include <string>

#include "IxoBase.h"
#include "Vector3.h"

class MixerOGGstatic;

// A named sound effect: an Ogg Vorbis file decoded whole into a MixerOGGstatic the first time it
// is needed, played any number of times through SoundChannel handles, and freed again when the
// presentation is lost or memory runs short (then decoded again on demand). With audio off
// nothing is decoded and no channel is taken.
class Sound : public IxoBase
{
public:
    // flags bit 0: the sample loops. maxPlaybacks: the most channels playing it at once.
    Sound(const std::wstring& fileName, int32_t flags, int32_t maxPlaybacks);
    ClassInfo* getClass() const override;
    ~Sound() override;

    static ClassInfo* staticClass();

    // Reads and decodes the file; called only while there is no sample.
    void load();
    // The decoded sample, loaded first when needed; null only when audio is off.
    MixerOGGstatic* getSample();
    // Ends the sample's channels and frees it.
    void unload();

    // One playback, centred, at a random pitch from pitchMin..pitchMax (one draw of the shared
    // generator, also when audio is off).
    void play();
    // The same, panned by position.x (design units from the screen's centre).
    void playAt(const Vector3& position);
    // One playback, centred, at factor times the sample's rate.
    void playPitched(float factor);
    // One playback, centred, shifted by steps of the ratio 1.0595.
    void playSemitones(int32_t steps);

    // 2 -> 1 (presentation lost) frees the sample.
    void onIXOmodeChange(int oldMode, int newMode) override;
    // Frees the sample when no live channel plays it.
    void onMemoryWarning() override;

    // The frequency factor of playSemitones.
    static float semitoneFactor(int32_t steps);

    double lastPlayTime;     // game clock, seconds: last start of a channel (or group mark)
    double repeatInterval;   // seconds: shortest time between two starts
    float pitchMin;          // lower end of play()'s random pitch offset
    float pitchMax;          // upper end of that offset
    MixerOGGstatic* pSample; // owned; null until loaded and after unload
    int32_t fileSize;        // bytes of the compressed file, counted while loaded
    std::wstring fileName;   // data file, e.g. "sfx/pop.ogg"
    int32_t flags;           // bit 0: loop
    int32_t maxPlaybacks;    // channels at once
    bool bReadFromDisk;      // the FileManager's read-from-disk flag at construction

private:
    // A centred one-shot at that frequency factor.
    void playOnce(float factor);
    float randomFactor();
};

#endif
