// The music renderer makes loops: a note still sounding at the end of the piece goes
// on at its start, and the reverb entering the start carries what the end left in it.
// Without either, the program's looping music would jump at every pass.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MusicRenderer.h"
#include "Score.h"

namespace
{

using databuilder::MusicRenderer;
using databuilder::Score;
using databuilder::Timbre;
using databuilder::Voice;

const int kRate = 22050;

double rms(const std::vector<float>& stereo, size_t fromFrame, size_t frames)
{
    double sum = 0.0;
    for (size_t i = 2 * fromFrame; i < 2 * (fromFrame + frames); ++i)
        sum += double(stereo[i]) * stereo[i];
    return std::sqrt(sum / double(2 * frames));
}

MusicRenderer::Mix exactTiming()
{
    MusicRenderer::Mix mix;
    mix.humanizeSeconds = 0.0;
    return mix;
}

TEST(MusicRenderer, NoteSoundingAtTheEndGoesOnAtTheStart)
{
    Score s(120, 4); // a beat is half a second
    Voice strings;
    strings.timbre = Timbre::Strings;
    strings.send = 0.0;
    s.note(3.0, 2.0, 60, strings); // from 1.5 s, held past the end at 2 s
    s.setLength(4.0);
    const std::vector<float> out = MusicRenderer::render(s, kRate, exactTiming(), 1);
    const size_t frames = out.size() / 2;
    ASSERT_EQ(frames, size_t(2 * kRate));

    const size_t window = size_t(0.1 * kRate);
    const double end = rms(out, frames - window, window);
    ASSERT_GT(end, 0.05);
    EXPECT_GT(rms(out, 0, window), 0.5 * end) << "the held note stops at the loop point";
    // Sample to sample across the seam the note moves no more than it does anywhere near it.
    double step = 0.0;
    for (size_t i = frames - window; i + 1 < frames; ++i)
        step = std::max(step, double(std::fabs(out[2 * i + 2] - out[2 * i])));
    EXPECT_LE(std::fabs(out[0] - out[2 * (frames - 1)]), 1.5 * step);
    // And the middle, where nothing plays yet, stays silent.
    EXPECT_LT(rms(out, size_t(0.9 * kRate), window), 1e-4);
}

TEST(MusicRenderer, ReverbTailAtTheEndGoesOnAtTheStart)
{
    Score s(120, 4);
    Voice bell;
    bell.timbre = Timbre::Celesta;
    bell.send = 1.0;
    s.note(1.0, 0.5, 72, bell); // rings out before the end; only its echo reaches it
    s.setLength(4.0);
    const std::vector<float> out = MusicRenderer::render(s, kRate, exactTiming(), 1);
    const size_t frames = out.size() / 2;
    const size_t window = size_t(0.03 * kRate);
    const double end = rms(out, frames - window, window);
    const double start = rms(out, 0, window);
    ASSERT_GT(end, 1e-4) << "no reverb tail reaches the end";
    EXPECT_GT(start, 0.6 * end);
    EXPECT_LT(start, 1.6 * end);
}

} // namespace
