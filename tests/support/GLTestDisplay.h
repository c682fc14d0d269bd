#ifndef GLTESTDISPLAY_H
#define GLTESTDISPLAY_H

// The fixture of the tests that draw with a real OpenGL context: a private Xvfb display (Mesa's
// software renderer) for each test suite, a video device that opens its window and context
// through SDL the way the engine does, reading the window's pixels back, and the leak checker's
// suppressions for what Mesa, X and SDL keep.
//
// A fixture derives from GLTestDisplay<> (or GLTestDisplay<SomeFixture> to add the window to
// another fixture), makes its engine and calls openWindow(engine) in SetUp or in the test body
// (wrapped in ASSERT_NO_FATAL_FAILURE where the rest depends on it), and closeWindow(engine)
// before it deletes the engine. Including this header is all the leak checker needs.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <link.h>

#include <SDL.h>
#include <GL/gl.h>

#include "Ixo.h"
#include "IxoGraphics.h"
#include "XvfbDisplay.h"

// Mesa, X and SDL keep allocations for the life of the process; they are not ours to free. The
// leak checker looks this hook up by name once, at exit; being inline and `used`, it is emitted
// in every file that includes this header and the linker keeps one copy per program. A program
// that includes this header must not define the hook again.
extern "C" __attribute__((used)) inline const char* __lsan_default_suppressions()
{
    return "leak:libGL\nleak:libGLX\nleak:libGLX_mesa\nleak:libX11\nleak:libSDL\nleak:swrast_dri\n"
           "leak:libgallium\nleak:libLLVM\nleak:libglapi\nleak:libxcb\nleak:libdrm\n";
}

namespace gltest
{
// The test display's screen (XvfbDisplay's), pixels.
const int32_t DESKTOP_WIDTH = 1024;
const int32_t DESKTOP_HEIGHT = 768;

// How a test's window is opened. A device made without a display has every setting off; the
// defaults here keep them so.
struct WindowOptions
{
    int32_t width = 800;  // the video mode asked for, pixels: 800 x 480 shows
    int32_t height = 480; // the design space one unit per pixel
    bool bBilinearFilter = false;
    bool bEnableFontCache = false;
    bool bSimulate256x256TextureHW = false;
    bool bListDesktopMode = true; // the desktop's size is among the device's video modes
};

// The OpenGL driver is unloaded when SDL shuts down, after which a leak checker can no longer
// name (or suppress) its allocations; pinning the driver's modules keeps them mapped.
inline void pinOpenGLDriver()
{
    dl_iterate_phdr(
        [](struct dl_phdr_info* info, size_t, void*) -> int
        {
            const std::string path = info->dlpi_name ? info->dlpi_name : "";
            if (path.find("_dri.so") != std::string::npos || path.find("libgallium") != std::string::npos)
                dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
} // namespace gltest

template <class Base = ::testing::Test> class GLTestDisplay : public Base
{
protected:
    // One display for each test suite; none (and every openWindow fails) when Xvfb could not
    // be started.
    static void SetUpTestSuite()
    {
        Base::SetUpTestSuite();
        display() = new XvfbDisplay();
        if (!display()->start())
        {
            delete display();
            display() = nullptr;
        }
    }

    static void TearDownTestSuite()
    {
        delete display();
        display() = nullptr;
        Base::TearDownTestSuite();
    }

    static XvfbDisplay*& display()
    {
        static XvfbDisplay* instance = nullptr;
        return instance;
    }

    // Starts SDL's video, makes the device and opens its window (a window, not the full screen,
    // double-buffered), then hands the device to the engine.
    void openWindow(Ixo* engine, const gltest::WindowOptions& options = gltest::WindowOptions())
    {
        ASSERT_NE(display(), nullptr) << "Xvfb could not be started";
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        device = new IxoGraphics(IxoGraphics::WithoutDisplay());
        device->desktopWidth = gltest::DESKTOP_WIDTH;
        device->desktopHeight = gltest::DESKTOP_HEIGHT;
        device->bAllowLetterbox = true;
        device->bBilinearFilter = options.bBilinearFilter;
        device->bEnableFontCache = options.bEnableFontCache;
        device->bSimulate256x256TextureHW = options.bSimulate256x256TextureHW;
        device->videoModeWidth = options.width;
        device->videoModeHeight = options.height;
        if (options.bListDesktopMode)
            device->addVideoMode(gltest::DESKTOP_WIDTH, gltest::DESKTOP_HEIGHT);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        ASSERT_TRUE(device->restorePresentation(true));
        gltest::pinOpenGLDriver();
        engine->graphics = device;
    }

    // Takes the device from the engine and deletes it (the engine shuts SDL down later).
    void closeWindow(Ixo* engine)
    {
        engine->graphics = nullptr;
        delete device;
        device = nullptr;
    }

    // The whole window as OpenGL reads it: RGBA, rows from the bottom, once drawing finished.
    std::vector<uint8_t> readWindowPixels() const
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(device->windowWidth) * device->windowHeight * 4);
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, device->windowWidth, device->windowHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        return pixels;
    }

    // One pixel of the back buffer at window (x, y), origin bottom left, as 0xRRGGBB.
    static uint32_t readPixel(int x, int y)
    {
        uint8_t rgba[4] = {0, 0, 0, 0};
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
    }

    IxoGraphics* device = nullptr;
};

#endif
