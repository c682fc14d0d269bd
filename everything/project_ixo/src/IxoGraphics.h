#ifndef IXOGRAPHICS_H
#define IXOGRAPHICS_H

#include <cstdint>
#include <string>

class ClassInfo;
struct SDL_Surface;

// The video device: the SDL 1.2 window with its OpenGL context and the design space every screen
// is laid out in (800 x 480 units).
// Stand-in: reads its settings, opens the window in the configured (or desktop) size, clears and
// presents frames; display-mode lists, the letterboxed viewport, presentation resets and
// screenshots come with the real device.
class IxoGraphics
{
public:
    IxoGraphics();
    virtual ClassInfo* getClass() const;
    virtual ~IxoGraphics();
    virtual void onIXOmodeChange(int oldMode, int newMode);

    static ClassInfo* staticClass();

    // Writes the saved settings into the user configuration held in memory.
    void saveSettings();
    // Sets the mode again; returns only when it is set (a failure is fatal).
    void restorePresentation(bool notify);
    // Clears the window (black, or red while the debug features are unlocked).
    void setInitialFrameRenderState();
    // Ends the frame: glFlush, then the buffer swap.
    void present();
    // Writes a JPEG of the back buffer; the stand-in writes nothing and answers false.
    bool saveScreenshot(const std::wstring& path);

    bool bFullScreen;               // setting
    bool bBilinearFilter;           // setting
    bool bUseVSync;                 // setting, kept and saved, not applied
    bool bEnableFontCache;          // setting
    bool bUseHardwareTL;            // setting, kept, unused
    bool bSimulate256x256TextureHW; // setting
    int32_t designWidth;            // 800
    int32_t designHeight;           // 480
    int32_t videoModeWidth;         // setting (-1: the desktop's), then the mode in use
    int32_t videoModeHeight;
    int32_t displayDepth;           // bits per pixel of the display surface
    bool bHighDetail;
    uint32_t latchedGLError;        // first OpenGL error since the frame loop cleared it; 0 none
    bool bAllowLetterbox;           // setting
    int32_t windowWidth;
    int32_t windowHeight;
    int32_t desktopWidth;           // desktop size before the device set any mode
    int32_t desktopHeight;
    SDL_Surface* surfaceHandle;     // owned by SDL
};

#endif
