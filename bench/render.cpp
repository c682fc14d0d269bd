// Drawing many renderables with sprite-sheet skins in one frame, against a bare loop that sends
// the same quads straight through OpenGL vertex arrays (one matrix load and one glDrawArrays per
// quad, the texture bound once). Both run on Mesa's software renderer under a private Xvfb
// display, in an 800 x 480 window, and end each frame with glFinish so the rasterising is
// counted. The ratio of the two times is the engine's cost per object over the bare minimum;
// with tiny objects (tiny:1) it is the bookkeeping alone (culling, colour writes, counters).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <SDL.h>
#include <GL/gl.h>

#include "../tests/support/XvfbDisplay.h"
#include "Camera.h"
#include "Context.h"
#include "FileManager.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "Logger.h"
#include "MemoryImageFile.h"
#include "Quad.h"
#include "Renderable.h"
#include "SpriteSheetRecord.h"
#include "Texture.h"

namespace
{
// The world of both benchmarks, made once: the engine without parts, the window, a 128 x 128
// sprite sheet of sixteen 32 x 32 skins and the objects.
struct Scene
{
    XvfbDisplay display;
    Ixo* engine = nullptr;
    IxoGraphics* device = nullptr;
    Context* context = nullptr;
    Texture* sheet = nullptr;
    std::vector<Renderable*> objects;
    bool bReady = false;

    bool open()
    {
        char home[] = "/tmp/vk-bench-XXXXXX";
        if (!mkdtemp(home) || !display.start())
            return false;
        setenv("HOME", home, 1);
        engine = new Ixo(Ixo::WithoutParts());
        engine->logger = new Logger();
        engine->fileManager = new FileManager();
        engine->hq2x = 1;
        engine->bReleaseMode = true;
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return false;
        device = new IxoGraphics(IxoGraphics::WithoutDisplay());
        device->desktopWidth = 1024;
        device->desktopHeight = 768;
        device->bSimulate256x256TextureHW = true;
        device->videoModeWidth = 800;
        device->videoModeHeight = 480;
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        device->restorePresentation(false);
        engine->graphics = device;
        context = new Context();
        engine->currentContext = context;

        MemoryImageFile image(128, 128);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
            {
                uint8_t* p = image.pImageData + 4 * (y * 128 + x);
                p[0] = static_cast<uint8_t>(x * 2);
                p[1] = static_cast<uint8_t>(y * 2);
                p[2] = static_cast<uint8_t>(255 - x);
                p[3] = static_cast<uint8_t>((x % 32 < 2 || y % 32 < 2) ? 0 : 255);
            }
        sheet = new Texture(&image, 0);
        SpriteSheetRecord record;
        for (int i = 0; i < 16; ++i)
            record.skins.push_back({ (i % 4) * 32, (i / 4) * 32, 32, 32, 0, 0 });
        Texture::buildSkins(sheet, record);
        bReady = true;
        return true;
    }

    // count objects spread over the view, each with its own skin, turn, scale and colour; tiny
    // objects (a pixel or two) leave the per-object cost alone, without rasterising.
    void populate(int count, bool bTiny)
    {
        for (Renderable* r : objects)
            delete r;
        objects.clear();
        for (int i = 0; i < count; ++i)
        {
            Renderable* r = new Renderable();
            r->pSkin = sheet->getSkin(1 + i % 16);
            r->position = Vector3(static_cast<float>((i * 37) % 760 - 380), static_cast<float>((i * 53) % 440 - 220),
                                  0.0f);
            r->rotation.z = static_cast<float>(i % 7) * 0.3f;
            const float size = (bTiny ? 0.05f : 1.0f) * (0.75f + static_cast<float>(i % 3) * 0.25f);
            r->scale = Vector3(size, size, 1.0f);
            const uint8_t colour[4] = { 255, static_cast<uint8_t>(128 + i % 128), 255, static_cast<uint8_t>(i % 2 ? 255 : 200) };
            std::memcpy(r->color, colour, 4);
            r->updateVisuals();
            objects.push_back(r);
        }
    }

    void beginFrame()
    {
        device->setInitialFrameRenderState();
        context->pCamera->render();
    }
};

Scene& scene()
{
    static Scene instance;
    if (!instance.bReady)
        instance.open();
    return instance;
}

void BM_EngineRenderables(benchmark::State& state)
{
    Scene& s = scene();
    if (!s.bReady)
    {
        state.SkipWithError("no display");
        return;
    }
    s.populate(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
    {
        s.beginFrame();
        for (Renderable* r : s.objects)
            r->render();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineRenderables)->ArgNames({ "objects", "tiny" })
    ->Args({ 1000, 0 })
    ->Args({ 5000, 0 })
    ->Args({ 5000, 1 })
    ->Unit(benchmark::kMillisecond);

void BM_BareVertexArrays(benchmark::State& state)
{
    Scene& s = scene();
    if (!s.bReady)
    {
        state.SkipWithError("no display");
        return;
    }
    s.populate(static_cast<int>(state.range(0)), state.range(1) != 0);
    // The same quads: each object's skin vertices in its colour, and its world matrix.
    struct BareQuad
    {
        Vertex vertices[4];
        float matrix[16];
    };
    std::vector<BareQuad> quads(s.objects.size());
    for (size_t i = 0; i < s.objects.size(); ++i)
    {
        const Renderable* r = s.objects[i];
        std::memcpy(quads[i].vertices, r->pSkin->vertexBuffer.data, sizeof quads[i].vertices);
        for (Vertex& v : quads[i].vertices)
        {
            v.r = r->color[0];
            v.g = r->color[1];
            v.b = r->color[2];
            v.a = r->color[3];
        }
        std::memcpy(quads[i].matrix, r->Xform.m, sizeof quads[i].matrix);
    }
    for (auto _ : state)
    {
        s.beginFrame();
        s.sheet->useTexture();
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        for (const BareQuad& q : quads)
        {
            glLoadMatrixf(q.matrix);
            glInterleavedArrays(GL_T2F_C4UB_V3F, 0, q.vertices);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareVertexArrays)->ArgNames({ "objects", "tiny" })
    ->Args({ 1000, 0 })
    ->Args({ 5000, 0 })
    ->Args({ 5000, 1 })
    ->Unit(benchmark::kMillisecond);
}
