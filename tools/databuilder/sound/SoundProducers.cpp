// The sound module's producers: every sound effect and every music track, synthesized
// and encoded as Ogg Vorbis for the main archive. Sounds do not depend on the screen
// resolution, so both producers work in the scale-1 pass only.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

#include "BuildOptions.h"
#include "DataSink.h"
#include "MusicArrangements.h"
#include "MusicRenderer.h"
#include "OggVorbisEncoder.h"
#include "SoundEffects.h"
#include "SynthRandom.h"

namespace databuilder
{

namespace
{

const char* kArchive = "main";
const float kEffectQuality = 0.4f; // mono 22 kHz: about 50 kbit/s
const float kMusicQuality = 0.25f; // stereo 22 kHz: about 55 kbit/s
const int kMusicRate = 22050;      // the mixer's default rate; it resamples without filtering

using Job = std::function<std::vector<uint8_t>()>;

// Runs the jobs on the run's worker threads. Each job depends only on its own inputs,
// so the results (kept in job order) are the same whatever the scheduling.
std::vector<std::vector<uint8_t>> runJobs(const std::vector<Job>& jobs)
{
    std::vector<std::vector<uint8_t>> results(jobs.size());
    std::vector<std::exception_ptr> errors(jobs.size());
    std::atomic<size_t> next{0};
    const size_t threads = std::min(jobs.size(), size_t(std::max(1, buildOptions().threads)));
    std::vector<std::thread> pool;
    for (size_t k = 0; k < threads; ++k)
    {
        pool.emplace_back(
            [&]
            {
                for (size_t i = next++; i < jobs.size(); i = next++)
                {
                    try
                    {
                        results[i] = jobs[i]();
                    }
                    catch (...)
                    {
                        errors[i] = std::current_exception();
                    }
                }
            });
    }
    for (std::thread& t : pool)
        t.join();
    for (const std::exception_ptr& e : errors)
        if (e)
            std::rethrow_exception(e);
    return results;
}

void produceEffects(DataSink& sink, int scale)
{
    if (scale != 1)
        return;
    const std::vector<SoundEffect>& effects = SoundEffects::all();
    std::vector<Job> jobs;
    for (const SoundEffect& e : effects)
    {
        jobs.push_back(
            [&e] { return OggVorbisEncoder::encode(SoundEffects::render(e), 1, e.rate, kEffectQuality); });
    }
    std::vector<std::vector<uint8_t>> files = runJobs(jobs);
    for (size_t i = 0; i < effects.size(); ++i)
        sink.addFile(kArchive, effects[i].path, std::move(files[i]));
}

void produceMusic(DataSink& sink, int scale)
{
    if (scale != 1)
        return;
    const std::vector<MusicTrack>& tracks = MusicArrangements::tracks();
    std::vector<Job> jobs;
    for (const MusicTrack& track : tracks)
    {
        jobs.push_back(
            [&track]
            {
                const Score score = track.arrange();
                const uint64_t seed = SynthRandom::fromName(track.name).next();
                return OggVorbisEncoder::encode(MusicRenderer::render(score, kMusicRate, track.mix, seed), 2,
                                                kMusicRate, kMusicQuality);
            });
    }
    std::vector<std::vector<uint8_t>> files = runJobs(jobs);
    for (size_t i = 0; i < tracks.size(); ++i)
        sink.addFile(kArchive, tracks[i].path, std::move(files[i]));
}

} // namespace

} // namespace databuilder

DATABUILDER_PRODUCER(sound_effects, &databuilder::produceEffects);
DATABUILDER_PRODUCER(sound_music, &databuilder::produceMusic);
