#ifndef MIXEROGGSTATIC_H
#define MIXEROGGSTATIC_H

#include <memory>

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

    // Decodes on a thread other than the engine's: the sample stays out of the engine's registry
    // and records its faults in `error`. adopt(), on the engine's thread, enters it in the
    // registry and makes its faults fatal from then on, as for a sample made there.
    static std::unique_ptr<MixerOGGstatic> decodeOffEngineThread(const uint8_t* bytes, int32_t size,
                                                                 bool loop, int32_t maxPlaybacks);
    void adopt();

    bool refill(int32_t& playCursor, int32_t& playMax) override;

    int32_t decodedFrames; // frames the decoder delivered and were stored, <= totalFrames

private:
    MixerOGGstatic(const uint8_t* bytes, int32_t size, bool loop, int32_t maxPlaybacks, bool fatalErrors,
                   bool bEngineThread);
};

#endif
