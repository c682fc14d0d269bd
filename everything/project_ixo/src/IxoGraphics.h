#ifndef IXOGRAPHICS_H
#define IXOGRAPHICS_H

#include <cstdint>
#include <string>

#include "IxoBase.h"
#include "PixelRect.h"
#include "Vector3.h"

class ClassInfo;
class Matrix;
class MemoryImageFile;
struct SDL_Surface;
struct SDL_VideoInfo;

// The video device: the SDL 1.2 video surface with its OpenGL context, the design space every
// screen is laid out in (800 x 480 units), the window and the viewport that shows the design
// space (the whole window, or a letterboxed or pillarboxed part of it that keeps the design's
// 5:3 shape), the list of full-screen modes, the fixed-function render state and the OpenGL
// error check. Built by the engine after the input and before the audio; reached through the
// engine's accessor.
//
// Three coordinate spaces meet here: window pixels (origin top left, y down), design units
// (origin at the viewport's bottom left, y up) and the world, whose plane z = 0 shows the
// design space centred on the origin under the global projection.
class IxoGraphics
{
public:
    // Opens the window: reads the settings, sets the icon and caption, lists the modes, sets
    // the mode and the global render state.
    IxoGraphics();
    // A device without a display: members as after step 1 of construction plus the design
    // size, no SDL or OpenGL call. Tests drive the mode choice and the conversions with it.
    struct WithoutDisplay
    {
    };
    explicit IxoGraphics(WithoutDisplay);
    virtual ClassInfo* getClass() const;
    // Leaves full screen in a window first; the mode list goes with the device.
    virtual ~IxoGraphics();
    virtual void onIXOmodeChange(int oldMode, int newMode);

    static ClassInfo* staticClass();

    static constexpr int32_t DESIGN_WIDTH = 800;
    static constexpr int32_t DESIGN_HEIGHT = 480;
    // DESIGN_HEIGHT / DESIGN_WIDTH as a 32-bit float (the float nearest 0.6, slightly above it).
    static float defaultDesignAspectRatio() { return static_cast<float>(DESIGN_HEIGHT) / DESIGN_WIDTH; }

    // Settings and modes.
    // Writes videoModeWidth/Height, bFullScreen, bBilinearFilter, bUseVSync and bAllowLetterbox
    // into the user configuration held in memory (not to the file).
    void saveSettings();
    // Adds a mode to videoModes, keeping the list sorted by width, then height, without
    // duplicates.
    void addVideoMode(int32_t width, int32_t height);
    // One log line per field of SDL's video information.
    void logVideoInfo(const SDL_VideoInfo* info);

    // Presentation.
    // Chooses the mode, the window size and the viewport for a request and stores them; no SDL
    // call. A full-screen request that no listed mode fits takes the nearest listed mode.
    void calcClosestMatchParameters(bool fullScreen, int32_t width, int32_t height);
    // Sets the SDL video mode for the current settings, derives displayDepth and detailScale,
    // sets the global render state and, with notify, tells every registered object. A mode that
    // cannot be set is fatal; otherwise true.
    bool restorePresentation(bool notify);
    // detailScale for the viewport in use (part of restorePresentation).
    void updateDetailScale();
    // The run-time change of the settings step (-1 keeps the current width or height): raises
    // the engine's presentation reset when the size, full screen or letterbox flag changes,
    // otherwise applies the render state at once.
    void changePresentationParameters(int32_t width, int32_t height, bool fullScreen, bool allowLetterbox,
                                      bool bilinearFilter, bool useVSync);
    // Window pixels to design units; a point outside the viewport lands on its edge.
    Vector3 windowToDesign(float x, float y, float z) const;
    // Design units to window pixels; the design point is clamped to the design space first.
    Vector3 designToWindow(float x, float y, float z) const;
    // Viewport pixels per design unit, (sx, sy, 1).
    Vector3 getDesignToViewportScale() const;
    // Design units per viewport pixel, (sx, sy, 1).
    Vector3 getViewportToDesignScale() const;

    // Render state. Main thread, OpenGL context current; the matrix mode is left at modelview.
    // Projection (the design space on the world plane z = 0), blending, texturing.
    void setGlobalRenderState();
    // Clears the window (black, or red while the debug features are unlocked) and sets the
    // viewport; the first thing of every rendered frame.
    void setInitialFrameRenderState();
    // Clears the colour buffer to color (bytes r, g, b, a in memory order; a is not used, the
    // cleared alpha is 0).
    void clearDevice(const uint8_t color[4]);
    // Blending with the alpha test (fragments of alpha 0 are dropped) on, or both off.
    void useAlphaBlend(bool on);
    // Wrap and filter parameters of the texture bound to GL_TEXTURE_2D.
    void setTextureRenderState();
    void resetWorldTransform();              // identity into the modelview matrix
    void setWorldTransform(const Matrix* m); // m into the modelview matrix
    void setViewTransform(const Matrix* m);  // m into the projection matrix
    void getViewTransform(Matrix* result);   // the projection matrix into result
    // Ends the frame: glFlush, then the buffer swap.
    void present();
    // Called by the error manager during a fatal error; nothing to do.
    void onFatalError();
    // The picture drawn so far in the window (what is on screen: the window, which in full
    // screen is the mode), as a new image the caller deletes: RGBA, top row first. When the read
    // fails the image comes back unflipped; success (when given) says whether it completed.
    MemoryImageFile* getBackBufferAsImage();
    MemoryImageFile* getBackBufferAsImage(bool* success);
    // Turns an image upside down in place, through one row buffer of the image's width.
    static void flipRows(MemoryImageFile* image);
    // Captures and writes the picture by the path's extension: ".tga" anywhere is the TGA
    // writer's fatal error, else ".jpg" a JPEG of quality 60, else nothing. True when a file was
    // written. A JPEG that cannot be written is a quiet failure that leaves no file: the fatal
    // error path saves its crash screenshot through here.
    bool saveScreenshot(const std::wstring& path);

    // The OpenGL error check after one OpenGL call (use the macros of GLCheck.h): fetches one
    // error code; a failing one is latched into latchedGLError when none is latched yet and
    // logged with the statement text, function, source file name and line. Never fatal.
    static void checkGLError(const char* statement, const char* function, const char* sourcePath, int line);

    Vector3 detailScale;            // scale for objects that keep their pixel size; 0 until presented
    bool bFullScreen;               // setting: full screen or a window
    bool bBilinearFilter;           // setting: textures filtered linearly, else nearest texel
    bool bUseVSync;                 // setting: kept, changed and saved; not applied
    bool bEnableFontCache;          // setting: bitmap fonts may draw through their text cache
    bool bUseHardwareTL;            // setting: read and kept; unused
    bool bSimulate256x256TextureHW; // setting: texture sizes rounded up to multiples of 256
    int32_t designWidth;            // 800 design units
    int32_t designHeight;           // 480 design units
    int32_t videoModeWidth;         // setting (-1: the desktop's), then the mode in use, pixels
    int32_t videoModeHeight;
    int32_t viewportWidth; // window pixels
    int32_t viewportHeight;
    int32_t displayDepth;      // bits per pixel of the display surface
    float designAspectRatio;   // designHeight / designWidth
    float viewportAspectRatio; // viewportHeight / viewportWidth
    bool bHighDetail;          // the application's Detail option; extras such as text shadows
    IxoBase videoModes;        // children: the VideoMode list, ascending by width, then height
    PixelRect viewport;        // in window pixels, y down
    uint32_t latchedGLError;   // first OpenGL error since the frame loop cleared it; 0 none
    bool bAllowLetterbox;      // setting: the viewport may be letterboxed or pillarboxed
    int32_t windowWidth;       // the window (or full-screen mode) that is set, pixels
    int32_t windowHeight;
    int32_t desktopWidth; // desktop size before the device set any mode
    int32_t desktopHeight;
    SDL_Surface* surfaceHandle; // owned by SDL

    // Reads the settings of the user configuration's "IxoGraphics" section into the members, the
    // requested mode's sides kept to a working range (-1: the desktop's). Run by the constructor.
    void readSettings();

private:
    void loadIcon();

    IxoGraphics(const IxoGraphics&) = delete;
    IxoGraphics& operator=(const IxoGraphics&) = delete;
};

#endif
