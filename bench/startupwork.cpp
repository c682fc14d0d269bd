// The raw work of the program's start-up, measured alone: reading every texture of the data
// archives, decoding it into pixels and uploading it to OpenGL, and reading and decoding every
// sound whole (the music is streamed as it plays, so it is not part of it). The archives are the
// ones the program mounts: the main one, the language flags' and the font archive of one code page.
// bench/run.py sets this beside the time the program takes from its exec to its main menu; run
// alone it needs the program's data beside it and a display (DISPLAY).
//
// Environment: VK_HQ2X (1 or 2, the archives of that pixel scale; 1 when unset) and
// VK_CODE_PAGE (the font archive's code page; "1252" when unset).
//
// BM_StartUpWork is all of it, one pass in a fresh process as the start-up does it (so that the
// first touch of new memory and the driver's first allocations count as they do there; it runs
// first). The others are its parts, five passes each:
// BM_ReadTextures reads and decodes the images, BM_UploadTextures only uploads the decoded
// pixels (glTexImage2D of each image at its size, then glFinish), BM_DecodeSounds reads and
// decodes the sounds. Counters: files, and MB (the decoded pixels or samples).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FileManager.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "Loader.h"
#include "Logger.h"
#include "MemoryFile.h"
#include "MemoryImageFile.h"
#include "MixerOGGstatic.h"
#include "Texture.h"
#include "WideString.h"

namespace
{
const int PASSES = 5;

bool endsWith(const std::wstring& text, const std::wstring& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The engine's parts that the work needs (files, a window with an OpenGL context) and the
// names of the files, from the mounted archives' directory.
struct Data
{
    std::vector<std::wstring> images;
    std::vector<std::wstring> sounds;
    bool bReady = false;

    bool open()
    {
        char home[] = "/tmp/vk-bench-XXXXXX";
        if (!mkdtemp(home))
            return false;
        setenv("HOME", home, 1);
        Ixo* engine = new Ixo(Ixo::WithoutParts());
        engine->logger = new Logger();
        engine->fileManager = new FileManager();
        const char* hq2x = std::getenv("VK_HQ2X");
        engine->hq2x = hq2x && std::atoi(hq2x) == 2 ? 2 : 1;
        engine->bReleaseMode = true;
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return false;
        IxoGraphics* device = new IxoGraphics(IxoGraphics::WithoutDisplay());
        device->desktopWidth = 1024;
        device->desktopHeight = 768;
        device->videoModeWidth = 1024;
        device->videoModeHeight = 768;
        device->bSimulate256x256TextureHW = true; // the program's default
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        device->restorePresentation(false);
        engine->graphics = device;

        const char* codePage = std::getenv("VK_CODE_PAGE");
        const std::wstring main = getMainArchivePath();
        FileManager* files = engine->fileManager;
        files->useWad(main);
        files->useWad(main + L".language.v2");
        files->useWad(main + L"." + utf8ToWide(codePage && *codePage ? codePage : "1252"));
        for (const auto& entry : files->directory)
        {
            const std::wstring& name = entry.first;
            if (entry.second.size == 0 && entry.second.offset == 0)
                continue; // an archive's own mark
            if (endsWith(name, L".tga") || endsWith(name, L".jpg"))
                images.push_back(name);
            else if (endsWith(name, L".ogg") && name.find(L"/music/") == std::wstring::npos)
                sounds.push_back(name);
        }
        bReady = !images.empty() && !sounds.empty();
        return bReady;
    }
};

Data& data()
{
    static Data instance;
    static bool bTried = false;
    if (!bTried)
    {
        bTried = true;
        instance.open();
    }
    return instance;
}

double megabytes(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

void upload(const MemoryImageFile& image)
{
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pImageData);
    glFinish();
    glDeleteTextures(1, &handle);
}

// Reads and decodes one sound whole; its decoded bytes.
double decodeSound(const std::wstring& name)
{
    MemoryFile file(name, 0);
    MixerOGGstatic sound(file.bytes.bytes, file.bytes.size, false, 1);
    benchmark::DoNotOptimize(sound.pFrames);
    return static_cast<double>(sound.decodedFrames) * 2.0 * sizeof(float);
}

bool ready(benchmark::State& state)
{
    if (data().bReady)
        return true;
    state.SkipWithError("no data or no display (run it through bench/run.py)");
    return false;
}

// Reads and decodes every image, uploading each when asked; the decoded bytes.
double readImages(const Data& d, bool bUpload)
{
    double bytes = 0.0;
    for (const std::wstring& name : d.images)
    {
        MemoryImageFile image(name, 0);
        benchmark::DoNotOptimize(image.pImageData);
        if (bUpload)
            upload(image);
        bytes += static_cast<double>(image.width) * image.height * 4.0;
    }
    return bytes;
}

void setCounters(benchmark::State& state, size_t files, double bytes)
{
    state.counters["files"] = static_cast<double>(files);
    state.counters["MB"] = megabytes(bytes);
}

void BM_StartUpWork(benchmark::State& state)
{
    if (!ready(state))
        return;
    const Data& d = data();
    double bytes = 0.0;
    for (auto _ : state)
    {
        bytes = readImages(d, true);
        for (const std::wstring& name : d.sounds)
            bytes += decodeSound(name);
    }
    setCounters(state, d.images.size() + d.sounds.size(), bytes);
}

void BM_ReadTextures(benchmark::State& state)
{
    if (!ready(state))
        return;
    const Data& d = data();
    double bytes = 0.0;
    for (auto _ : state)
        bytes = readImages(d, false);
    setCounters(state, d.images.size(), bytes);
}

void BM_UploadTextures(benchmark::State& state)
{
    if (!ready(state))
        return;
    const Data& d = data();
    std::vector<std::unique_ptr<MemoryImageFile>> decoded;
    double bytes = 0.0;
    for (const std::wstring& name : d.images)
    {
        decoded.emplace_back(new MemoryImageFile(name, 0));
        bytes += static_cast<double>(decoded.back()->width) * decoded.back()->height * 4.0;
    }
    for (auto _ : state)
        for (const auto& image : decoded)
            upload(*image);
    setCounters(state, d.images.size(), bytes);
}

// The same textures through the engine's Texture, as the loader makes them (flags 0): the
// engine's share of the start-up beside the raw reading, decoding and uploading.
void BM_EngineTextures(benchmark::State& state)
{
    if (!ready(state))
        return;
    const Data& d = data();
    for (auto _ : state)
        for (const std::wstring& name : d.images)
        {
            Texture texture(name, 0);
            glFinish();
        }
    state.counters["files"] = static_cast<double>(d.images.size());
}

void BM_DecodeSounds(benchmark::State& state)
{
    if (!ready(state))
        return;
    const Data& d = data();
    double bytes = 0.0;
    for (auto _ : state)
    {
        bytes = 0.0;
        for (const std::wstring& name : d.sounds)
            bytes += decodeSound(name);
    }
    setCounters(state, d.sounds.size(), bytes);
}
} // namespace

BENCHMARK(BM_StartUpWork)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTextures)->Iterations(PASSES)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UploadTextures)->Iterations(PASSES)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineTextures)->Iterations(PASSES)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeSounds)->Iterations(PASSES)->UseRealTime()->Unit(benchmark::kMillisecond);
