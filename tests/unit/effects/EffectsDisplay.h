#ifndef EFFECTSDISPLAY_H
#define EFFECTSDISPLAY_H

// A video device on a private Xvfb display for the drawing tests of the effects: an engine
// without parts (logger in a private per-user folder) and an 800 x 480 window, so that one
// design unit is one window pixel and world point (x, y) shows at window pixel
// (400 + x, 240 - y). Helpers draw renderables into a cleared frame and read pixels back.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "GLTestDisplay.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "Logger.h"
#include "MemoryImageFile.h"
#include "Platform.h"
#include "Renderable.h"
#include "TempFolder.h"

// One RGBA pixel read back from the frame.
struct Pixel
{
    uint8_t r, g, b, a;
};

inline std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ")";
}

class EffectsDisplayTest : public GLTestDisplay<>
{
protected:
    EffectsDisplayTest() : homeScope("HOME", home.path().c_str()) {}

    void SetUp() override
    {
        engine = new Ixo(Ixo::WithoutParts());
        engine->logger = new Logger();
        openWindow(engine); // nearest texels (no filter): crisp edges for the pixel probes
    }

    void TearDown() override
    {
        delete frame;
        frame = nullptr;
        if (!engine)
            return;
        closeWindow(engine);
        delete engine;
        engine = nullptr;
    }

    // Clears the frame to black, ready for drawing.
    void beginFrame() { device->setInitialFrameRenderState(); }

    // Reads the frame drawn so far; pixel() reads from this copy.
    void grab()
    {
        delete frame;
        frame = device->getBackBufferAsImage();
    }

    // The pixel showing world point (x, y) in the last grab.
    Pixel pixelAt(float x, float y) const
    {
        const int px = static_cast<int>(400.0f + x);
        const int py = static_cast<int>(240.0f - y);
        if (!frame || px < 0 || py < 0 || px >= frame->width || py >= frame->height)
            return Pixel{1, 2, 3, 4};
        const uint8_t* p = frame->pImageData + (py * frame->width + px) * 4;
        return Pixel{p[0], p[1], p[2], p[3]};
    }

    // An image of w x h pixels filled with one opaque colour.
    static MemoryImageFile* solidImage(int w, int h, uint8_t r, uint8_t g, uint8_t b)
    {
        MemoryImageFile* image = new MemoryImageFile(w, h);
        fillRect(image, 0, 0, w, h, r, g, b, 255);
        return image;
    }

    static void fillRect(MemoryImageFile* image, int x0, int y0, int x1, int y1, uint8_t r, uint8_t g,
                         uint8_t b, uint8_t a)
    {
        for (int y = y0; y < y1; ++y)
        {
            for (int x = x0; x < x1; ++x)
            {
                uint8_t* p = image->pImageData + (y * image->width + x) * 4;
                p[0] = r;
                p[1] = g;
                p[2] = b;
                p[3] = a;
            }
        }
    }

    TempFolder home;
    EnvironmentScope homeScope;
    Ixo* engine = nullptr;
    MemoryImageFile* frame = nullptr;
};

// Colour expectations of the probes, with a little room for the renderer's rounding.
#define EXPECT_PIXEL(pixel, R, G, B)                                                                         \
    do                                                                                                       \
    {                                                                                                        \
        const Pixel _p = (pixel);                                                                            \
        EXPECT_TRUE(std::abs(int(_p.r) - (R)) <= 2 && std::abs(int(_p.g) - (G)) <= 2 &&                      \
                    std::abs(int(_p.b) - (B)) <= 2)                                                          \
            << #pixel << " is " << _p << ", expected (" << (R) << ", " << (G) << ", " << (B) << ")";         \
    } while (0)

#endif
