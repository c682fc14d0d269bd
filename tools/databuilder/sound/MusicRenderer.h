#pragma once
// Renders a Score to interleaved stereo that loops without a seam: notes that sound
// past the end of the piece wrap round to its start, and the reverb is run over the
// end of the piece before the piece itself, so the sample after the last one is,
// to well below hearing, the first one.
#include <cstdint>
#include <vector>

#include "Score.h"

namespace databuilder
{

class MusicRenderer
{
public:
    struct Mix
    {
        double roomSize = 0.78;         // reverb tail length, 0..1
        double damping = 0.45;          // reverb darkness, 0..1
        double reverbReturn = 1.0;      // wet level
        double humanizeSeconds = 0.004; // timing spread of pitched notes, seconds
        double peak = 0.65;             // output ceiling, linear (-3.7 dBFS): the codec adds ~1 dB
    };

    // Interleaved stereo frames, exactly round(length in seconds * rate) of them.
    static std::vector<float> render(const Score& score, int rate, const Mix& mix, uint64_t seed);
};

} // namespace databuilder
