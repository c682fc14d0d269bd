#pragma once
// A small stereo room: eight damped feedback combs and four allpasses per side, the
// right side's delays a little longer than the left's so that a mono send comes back
// wide. Linear and time-invariant, so feeding it the end of a loop before the loop
// itself leaves it in the state the loop's end would leave it (see MusicRenderer).
#include <cstddef>
#include <vector>

namespace databuilder
{

class Reverb
{
public:
    // roomSize 0..1 (longer tail), damping 0..1 (darker tail).
    Reverb(int rate, double roomSize, double damping);

    // One mono input sample in, one wet stereo sample out.
    void process(double in, double& outL, double& outR);

private:
    struct Comb
    {
        std::vector<double> line;
        size_t pos = 0;
        double store = 0.0; // one-pole lowpass state inside the feedback loop
    };
    struct Allpass
    {
        std::vector<double> line;
        size_t pos = 0;
    };
    double feedback_;
    double damp_;
    Comb combs_[2][8];
    Allpass allpasses_[2][4];
};

} // namespace databuilder
