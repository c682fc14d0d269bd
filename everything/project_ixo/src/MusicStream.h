#ifndef MUSICSTREAM_H
#define MUSICSTREAM_H

#include <cstdint>
#include <string>

#include "IxoBase.h"
#include "MemoryFile.h"

class MixerOGGstream;

// One music track: the compressed Ogg Vorbis file in memory, decoded a block at a time on the
// audio thread by a MixerOGGstream on one music channel. It loads on demand, unloads when memory
// runs short while it is silent, and survives the loss of the presentation: a track that was
// playing (and not fading to silence) remembers where it was, frees its data, and plays on from
// there at full volume once the engine runs again. With audio off nothing is decoded.
class MusicStream : public IxoBase
{
public:
    // flags bit 0: the track loops.
    MusicStream(const std::wstring& fileName, int32_t flags);
    ~MusicStream() override;

    // Reads the file if needed and creates the decoder; called only while there is none.
    void load();
    // Ends the channel, deletes the decoder and frees the file's data.
    void unload();
    // Starts the track at a fraction 0..1 unless it plays. A track that plays while fading to
    // silence has its fade cancelled and plays on at full volume.
    void play(float position);
    // volume 0..1 (clamped) over seconds; 0 or below marks the track faded to zero.
    void setVolume(float volume, double seconds);
    void stop();
    bool isPlaying();

    // 2 -> 1 records the position of a playing track and unloads; 2 -> 3 resumes it.
    void onIXOmodeChange(int oldMode, int newMode) override;
    // Unloads a loaded track that is not playing.
    void onMemoryWarning() override;

    MemoryFile file;          // the compressed track; data present while loaded
    bool bFadedToZero;        // the last volume request asked for silence; cleared by play
    float resumePosition;     // fraction 0..1 to continue from after the presentation returns; 0: none
    MixerOGGstream* pDecoder; // owned; null while unloaded
    int32_t channelId;        // the track's last mixer channel; -1 for none
    std::wstring fileName;    // the data file
    int32_t flags;            // bit 0: loop
    bool bReadFromDisk;       // the FileManager's read-from-disk flag at construction
};

#endif
