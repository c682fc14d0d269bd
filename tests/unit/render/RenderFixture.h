#ifndef RENDERFIXTURE_H
#define RENDERFIXTURE_H

// The drawing tests' world: an engine without parts but with a logger, a file manager reading
// from the disk, and a video device with an 800 x 480 window on a private Xvfb display (Mesa's
// software renderer), so that one window pixel is one design unit. A Context is the engine's
// current context while a test draws, so renderables cull against its default camera; the
// design space (800 x 480) is centred on the world origin.
//
// Helpers write the test's own images: 32-bit TGA files and their sprite-sheet ".ini" files,
// and read back the picture drawn so far.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Camera.h"
#include "Context.h"
#include "FileManager.h"
#include "GLTestDisplay.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "Logger.h"
#include "MemoryImageFile.h"
#include "Platform.h"
#include "TempFolder.h"
#include "WideString.h"

namespace render_test
{
struct Rgba
{
    uint8_t r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c)
{
    return out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

// A 32-bit uncompressed TGA of w x h whose pixel (x, y) (y from the top) is colour(x, y).
inline std::vector<uint8_t> makeTga(int w, int h, const std::function<Rgba(int, int)>& colour)
{
    std::vector<uint8_t> bytes(18, 0);
    bytes[2] = 2;
    bytes[12] = static_cast<uint8_t>(w);
    bytes[13] = static_cast<uint8_t>(w >> 8);
    bytes[14] = static_cast<uint8_t>(h);
    bytes[15] = static_cast<uint8_t>(h >> 8);
    bytes[16] = 32;
    bytes[17] = 8; // 8 alpha bits, bottom-up rows
    for (int row = h - 1; row >= 0; --row)
    {
        for (int x = 0; x < w; ++x)
        {
            const Rgba c = colour(x, row);
            bytes.push_back(c.b);
            bytes.push_back(c.g);
            bytes.push_back(c.r);
            bytes.push_back(c.a);
        }
    }
    return bytes;
}

inline void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

inline void writeText(const std::string& path, const std::string& text)
{
    writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

class RenderFixture : public GLTestDisplay<>
{
protected:
    RenderFixture() : homeScope("HOME", home.path().c_str()) {}

    void SetUp() override
    {
        engine = new Ixo(Ixo::WithoutParts());
        engine->logger = new Logger();
        engine->fileManager = new FileManager();
        engine->fileManager->bReadFromDisk = true;
        engine->hq2x = 1;
        engine->bReleaseMode = true;
        gltest::WindowOptions window;
        window.bSimulate256x256TextureHW = true;
        window.bListDesktopMode = false;
        ASSERT_NO_FATAL_FAILURE(openWindow(engine, window));
        engine->mode = IXO_MODE_OK;
        context = new Context();
        engine->currentContext = context;
    }

    void TearDown() override
    {
        if (!engine)
            return;
        engine->currentContext = nullptr;
        delete context;
        context = nullptr;
        closeWindow(engine);
        delete engine;
        engine = nullptr;
    }

    std::string path(const std::string& name) const { return home.path() + "/" + name; }
    std::wstring widePath(const std::string& name) const { return utf8ToWide(path(name)); }

    // Starts a frame as the frame loop does: the clear (black) and the viewport, with the
    // context's camera projection.
    void beginFrame()
    {
        device->setInitialFrameRenderState();
        context->pCamera->render();
    }

    // The picture drawn so far, top row first.
    std::vector<Rgba> readPixels()
    {
        MemoryImageFile* image = device->getBackBufferAsImage();
        std::vector<Rgba> pixels(static_cast<size_t>(image->width * image->height));
        std::memcpy(pixels.data(), image->pImageData, pixels.size() * 4);
        shotWidth = image->width;
        delete image;
        return pixels;
    }

    // Window pixel (x, y from the top) of the design point (dx, dy) (world point dx - 400,
    // dy - 240), as the last readPixels saw it.
    Rgba at(const std::vector<Rgba>& pixels, int x, int y) const
    {
        return pixels[static_cast<size_t>(y * shotWidth + x)];
    }
    // The pixel that shows world point (wx, wy) of the plane z = 0.
    Rgba atWorld(const std::vector<Rgba>& pixels, float wx, float wy) const
    {
        return at(pixels, static_cast<int>(wx + 400.0f), static_cast<int>(240.0f - wy));
    }

    TempFolder home;
    EnvironmentScope homeScope;
    Ixo* engine = nullptr;
    Context* context = nullptr;
    int shotWidth = 0;
};
}

#endif
