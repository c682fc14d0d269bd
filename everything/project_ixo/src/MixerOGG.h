#ifndef MIXEROGG_H
#define MIXEROGG_H

#include <cstdint>

#include <vorbis/vorbisfile.h>

#include "IxoBase.h"

// A sample source of the mixer: decoded audio as float frames, read from Ogg Vorbis data that lies
// in memory. Frames are interleaved left, right, except in a mono sound decoded whole, which keeps
// one value a frame (the mixer reads it for both sides: half the memory, the same output).
// Subclasses decide how much is decoded at a time and which stretch of pFrames a mixer channel
// plays next (refill). The data format, its checks and what damaged data gets are described at the
// top of MixerOGG.cpp.
// A source built with bFatalErrors false records the first fault in `error` instead of ending the
// program and then plays what it decoded before the fault (tests and the fuzz target use this).
class MixerOGG : public IxoBase
{
public:
    // Faults a source built without fatal errors records.
    enum Error
    {
        ERROR_NONE = 0,
        ERROR_OPEN = 1,      // vorbisfile rejected the data
        ERROR_CHANNELS = 2,  // neither mono nor stereo
        ERROR_DECODE = 3,    // ov_read_float failed
        ERROR_LOOP_EMPTY = 4 // a looping stream yielded nothing after returning to its start
    };

    ~MixerOGG() override;

    // Asked by a mixer channel for the range it plays next (counted in stereo values, two per frame
    // whatever valuesPerFrame is, both even).
    // While playCursor < playMax it returns true and changes nothing; otherwise it sets a new
    // range with playCursor < playMax and returns true, or returns false when nothing is left.
    // playMax < 0 asks for the first range.
    virtual bool refill(int32_t& playCursor, int32_t& playMax) = 0;

    // vorbisfile's data callbacks; `source` is the MixerOGG.
    static size_t read(void* destination, size_t itemSize, size_t itemCount, void* source);
    static int seek(void* source, ogg_int64_t offset, int whence);
    static long tell(void* source);

    // The value a channel plays at a cursor position (stereo values: left even, right odd).
    float valueAt(int32_t cursor) const
    {
        return pFrames[cursor / 2 * valuesPerFrame + cursor % 2 * (valuesPerFrame - 1)];
    }

    int32_t rate;           // frames per second of the stream (a new channel starts at it)
    int32_t maxPlaybacks;   // the most mixer channels that may play the source at once
    const uint8_t* data;    // the compressed stream, not owned; null once no longer read
    int32_t dataSize;       // bytes at data
    OggVorbis_File vf;      // decoder state, opened by the constructor
    bool bLoop;             // continue from the first frame at the end of the stream
    int32_t totalFrames;    // frames of the whole stream as declared by the data, 0..2^30
    int32_t numChannels;    // channels of the stream; 1 and 2 are handled
    float* pFrames;         // decoded frames, valuesPerFrame values each; owned
    int32_t valuesPerFrame; // 2 (left, right), or 1 for a mono sound decoded whole (both sides)
    int32_t playLength;     // valid stereo values (two per frame)
    int32_t bufferLength;   // capacity of pFrames in values
    int32_t readPosition;   // byte offset of the next read from data, 0..dataSize
    int32_t error;          // Error; always ERROR_NONE when faults are fatal
    bool bFatalErrors;      // faults end the program (the normal case)
    bool bOpen;             // vf holds an opened decoder

protected:
    // Opens the decoder over size bytes at bytes (kept, not copied).
    // bEngineThread false: made on another thread, out of the engine's registry (IxoBase).
    MixerOGG(const uint8_t* bytes, int32_t size, bool loop, int32_t maxPlaybacks, bool fatalErrors,
             bool bEngineThread = true);

    // Copies frameCount frames of the decoder's per-channel arrays into pFrames from value
    // `offset` on (valuesPerFrame a frame, mono duplicated when that is 2); false when the
    // channel count is not handled.
    bool storeFrames(float** pcm, int32_t frameCount, int32_t offset);
    // Ends the program (fatal sources) or records the fault; the statement names the check.
    void fail(int32_t fault, const wchar_t* statement, const char* function, int line);

private:
    void open();
};

#endif
