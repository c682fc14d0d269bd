#ifndef MIXEROGGSTREAM_H
#define MIXEROGGSTREAM_H

#include "MixerOGG.h"

// Music: one decoded block at a time, the next decoded on the audio thread whenever the single
// channel has played the previous one. The compressed bytes must stay for the source's life.
// The decoder has no lock: the main thread touches it (position, first refill) only while no
// channel of it is being mixed.
class MixerOGGstream : public MixerOGG
{
public:
    // maxPlaybacks must be 1.
    MixerOGGstream(const uint8_t* bytes, int32_t size, bool loop, int32_t maxPlaybacks,
                   bool fatalErrors = true);
    ~MixerOGGstream() override;

    bool refill(int32_t& playCursor, int32_t& playMax) override;

    // The decoder's position (the frame after the last decoded block) as a fraction 0..1.
    float getPosition();
    // Moves the decoder to a fraction 0..1 of the stream; the next block starts there.
    void setPosition(float fraction);

    static constexpr int32_t BLOCK_VALUES = 65536; // capacity of pFrames: 32768 stereo frames

private:
    // One ov_read_float into pFrames; the decoder's result (frames, 0 at the end, < 0 on error).
    long decodeBlock();
};

#endif
