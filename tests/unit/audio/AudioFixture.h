#ifndef AUDIOFIXTURE_H
#define AUDIOFIXTURE_H

// Shared pieces of the audio tests: a sample source over a hand-made frame array, device specs,
// an engine with just the parts audio needs, and measurements of mixed output.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <SDL.h>

#include "ByteBuffer.h"
#include "FileManager.h"
#include "Ixo.h"
#include "IxoAudio.h"
#include "MemoryIniFile.h"
#include "Mixer.h"
#include "MixerChannel.h"
#include "MixerOGG.h"
#include "OggFixture.h"
#include "Platform.h"
#include "TempFolder.h"
#include "TimeKeeper.h"

namespace audiotest
{
// A source over frames the test writes itself: plays them once, or looping, like a decoded
// sound. Built without data (a non-fatal source whose decoder never opened).
class ArraySource : public MixerOGG
{
public:
    ArraySource(const std::vector<float>& interleaved, int32_t sampleRate, bool loop = false,
                int32_t playbacks = 8)
        : MixerOGG(nullptr, 0, loop, playbacks, false)
    {
        rate = sampleRate;
        numChannels = 2;
        playLength = bufferLength = static_cast<int32_t>(interleaved.size());
        pFrames = new float[interleaved.size() + 1];
        std::memcpy(pFrames, interleaved.data(), interleaved.size() * sizeof(float));
        totalFrames = playLength / 2;
    }
    bool refill(int32_t& playCursor, int32_t& playMax) override
    {
        if (playMax < 0)
        {
            playCursor = 0;
            playMax = playLength;
        }
        if (playCursor < playMax)
            return true;
        if (bLoop && playMax > 0)
        {
            playCursor = 0;
            return true;
        }
        return false;
    }
};

// Frames of a constant left and right level.
inline std::vector<float> levels(int frames, float left, float right)
{
    return oggfixture::constant(frames, {left, right});
}

// Frames whose left and right values are the frame's index (to see which frames are played).
inline std::vector<float> ramp(int frames)
{
    std::vector<float> v;
    for (int i = 0; i < frames; ++i)
    {
        v.push_back(static_cast<float>(i));
        v.push_back(static_cast<float>(i));
    }
    return v;
}

inline SDL_AudioSpec makeSpec(int freq, uint16_t format, int frames)
{
    SDL_AudioSpec spec;
    std::memset(&spec, 0, sizeof spec);
    spec.freq = freq;
    spec.format = format;
    spec.channels = 2;
    spec.samples = static_cast<Uint16>(frames);
    int bytes = (format & 0xFF) / 8;
    spec.size = static_cast<Uint32>(frames * 2 * bytes);
    return spec;
}

// Runs the mixer for frames output frames in S16LSB (the device format) and returns the values.
inline std::vector<int16_t> mixS16(Mixer& mixer, int frames)
{
    std::vector<int16_t> out;
    const int chunk = mixer.spec.samples;
    std::vector<uint8_t> bytes(static_cast<size_t>(chunk) * 4);
    while (frames > 0)
    {
        int n = std::min(frames, chunk);
        mixer.mix(bytes.data(), n * 4);
        for (int i = 0; i < n * 2; ++i)
            out.push_back(static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
        frames -= n;
    }
    return out;
}

// Runs the mixer on its float buffer for exactly frames output frames (one call) and returns
// the summed values before conversion.
inline std::vector<float> mixFloat(Mixer& mixer, int frames)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(frames) * 4);
    mixer.mix(bytes.data(), frames * 4);
    return std::vector<float>(mixer.mixBuffer, mixer.mixBuffer + frames * 2);
}

// One side (0 left, 1 right) of interleaved values.
template <typename T> std::vector<double> side(const std::vector<T>& interleaved, int which)
{
    std::vector<double> v;
    for (size_t i = which; i < interleaved.size(); i += 2)
        v.push_back(static_cast<double>(interleaved[i]));
    return v;
}

inline double rms(const std::vector<double>& v, size_t from = 0)
{
    double sum = 0.0;
    for (size_t i = from; i < v.size(); ++i)
        sum += v[i] * v[i];
    return v.size() > from ? std::sqrt(sum / (v.size() - from)) : 0.0;
}

// Upward zero crossings per second of a signal at rate.
inline double frequencyOf(const std::vector<double>& v, int rate, size_t from = 0)
{
    int crossings = 0;
    size_t first = 0, last = 0;
    for (size_t i = from + 1; i < v.size(); ++i)
    {
        if (v[i - 1] < 0.0 && v[i] >= 0.0)
        {
            if (crossings == 0)
                first = i;
            last = i;
            ++crossings;
        }
    }
    if (crossings < 2)
        return 0.0;
    return (crossings - 1) * static_cast<double>(rate) / static_cast<double>(last - first);
}

// An engine with a logger (when asked), an in-memory user configuration, the game clock and a
// file manager reading from disk; the test adds the audio device.
class AudioEngineTest : public ::testing::Test
{
protected:
    AudioEngineTest()
        : homeScope("HOME", home.path().c_str()), driverScope("SDL_AUDIODRIVER", "dummy"),
          engine(new Ixo(Ixo::WithoutParts()))
    {
        engine->userConfig = new MemoryIniFile(ByteBuffer());
        engine->timeKeeper = new TimeKeeper();
        engine->fileManager = new FileManager();
        engine->fileManager->bReadFromDisk = true;
    }
    ~AudioEngineTest() override { delete engine; }

    // Opens the device (dummy driver unless the test set another) and pauses it, so that the
    // test mixes by hand and nothing runs behind its back.
    IxoAudio* startAudio(bool bPaused = true)
    {
        engine->audio = new IxoAudio();
        if (bPaused)
            SDL_PauseAudio(1);
        return engine->audio;
    }

    // Writes bytes to a file of the temporary folder and returns its wide path.
    std::wstring writeData(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        writeFileBytes(home.file(name), std::string(bytes.begin(), bytes.end()));
        return utf8ToWide(home.file(name));
    }

    // The game clock reads t from now on (plus the moments the test itself takes).
    void setGameClock(double t)
    {
        TimeKeeper* clock = engine->timeKeeper;
        clock->discardedTime = clock->getMonotonicTime() - t;
    }

    TempFolder home;
    EnvironmentScope homeScope;
    EnvironmentScope driverScope;
    Ixo* engine;
};
}

#endif
