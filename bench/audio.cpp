// The mixer's cost per voice: 16 and 64 looping voices at 44.1 kHz stereo, each with its own
// rate, pan and volume fades kept running, mixed into S16LSB device buffers of 1024 frames;
// reported as time per output frame per voice ("per_frame_voice"). Beside it, the cost of
// decoding the same Ogg Vorbis data alone ("per_frame"): whole (as a sound is loaded) and block
// by block (as music streams). The data is a one-second stereo tone made with libvorbisenc.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Mixer.h"
#include "MixerChannel.h"
#include "MixerOGGstatic.h"
#include "MixerOGGstream.h"
#include "OggFixture.h"

namespace
{
const int RATE = 44100;
const int BUFFER_FRAMES = 1024;

const std::vector<uint8_t>& toneOgg()
{
    static const std::vector<uint8_t> ogg = [] {
        std::vector<float> samples = oggfixture::sine(RATE, 2, RATE, 440.0, 0.4f);
        for (size_t i = 1; i < samples.size(); i += 2)
            samples[i] *= 0.5f;
        return oggfixture::encode(samples, 2, RATE, 0.4f);
    }();
    return ogg;
}

SDL_AudioSpec deviceSpec()
{
    SDL_AudioSpec spec;
    std::memset(&spec, 0, sizeof spec);
    spec.freq = RATE;
    spec.format = AUDIO_S16LSB;
    spec.channels = 2;
    spec.samples = BUFFER_FRAMES;
    spec.size = BUFFER_FRAMES * 4;
    return spec;
}

void mixVoices(benchmark::State& state, bool bFading)
{
    const int voices = static_cast<int>(state.range(0));
    const std::vector<uint8_t>& ogg = toneOgg();
    MixerOGGstatic sound(ogg.data(), static_cast<int32_t>(ogg.size()), true, voices);
    Mixer mixer(deviceSpec());
    std::vector<int> ids;
    for (int v = 0; v < voices; ++v)
    {
        int id = mixer.allocateChannel(&sound, false);
        mixer.setChannelFrequency(id, RATE * (0.75f + 0.5f * v / voices), 0.0);
        mixer.setChannelPosition(id, static_cast<float>(v) / voices);
        mixer.startChannel(id);
        ids.push_back(id);
    }
    std::vector<uint8_t> stream(BUFFER_FRAMES * 4);
    int round = 0;
    for (auto _ : state)
    {
        if (bFading && round % 8 == 0)
        {
            // Fades of 0.25 s (about 11 buffers) restarted every 8 buffers: always running.
            const float target = (round / 8) % 2 ? 0.9f : 0.3f;
            for (int v = 0; v < voices; ++v)
            {
                mixer.setChannelVolume(ids[v], target, 0.25);
                mixer.setChannelPan(ids[v], (v % 2 ? 1.0f : -1.0f) * target, 0.25);
            }
        }
        ++round;
        mixer.mix(stream.data(), static_cast<int>(stream.size()));
        benchmark::DoNotOptimize(stream.data());
    }
    if (mixer.countSourceChannels(&sound) != voices)
        state.SkipWithError("a voice ended");
    state.counters["per_frame_voice"] = benchmark::Counter(
        static_cast<double>(BUFFER_FRAMES) * voices,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MixFadingVoices(benchmark::State& state)
{
    mixVoices(state, true);
}

void BM_MixSteadyVoices(benchmark::State& state)
{
    mixVoices(state, false);
}

void BM_DecodeWhole(benchmark::State& state)
{
    const std::vector<uint8_t>& ogg = toneOgg();
    int32_t frames = 0;
    for (auto _ : state)
    {
        MixerOGGstatic sound(ogg.data(), static_cast<int32_t>(ogg.size()), false, 1);
        frames = sound.decodedFrames;
        benchmark::DoNotOptimize(sound.pFrames);
    }
    state.counters["per_frame"] = benchmark::Counter(
        frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DecodeStreamed(benchmark::State& state)
{
    const std::vector<uint8_t>& ogg = toneOgg();
    int64_t frames = 0;
    for (auto _ : state)
    {
        MixerOGGstream music(ogg.data(), static_cast<int32_t>(ogg.size()), false, 1);
        int32_t cursor = -1, max = -1;
        while (music.refill(cursor, max))
        {
            frames += max / 2;
            cursor = max;
        }
    }
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
}

BENCHMARK(BM_MixFadingVoices)->Arg(16)->Arg(64);
BENCHMARK(BM_MixSteadyVoices)->Arg(16)->Arg(64);
BENCHMARK(BM_DecodeWhole);
BENCHMARK(BM_DecodeStreamed);
