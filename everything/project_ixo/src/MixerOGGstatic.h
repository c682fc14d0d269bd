#ifndef MIXEROGGSTATIC_H
#define MIXEROGGSTATIC_H

#include "MixerOGG.h"

// A sound effect decoded whole when it is built, a mono one kept as one value a frame; every
// channel that plays it shares pFrames and keeps its own range, so refill only reads the source.
class MixerOGGstatic : public MixerOGG
{
public:
    // Decodes all of the size bytes at bytes; the caller may free them once this returns.
    MixerOGGstatic(const uint8_t* bytes, int32_t size, bool loop, int32_t maxPlaybacks,
                   bool fatalErrors = true);
    ~MixerOGGstatic() override;

    bool refill(int32_t& playCursor, int32_t& playMax) override;

    int32_t decodedFrames; // frames the decoder delivered and were stored, <= totalFrames
};

#endif
