/*
 * Drives the OpenGL display through SDL. The constructor reads the user's settings, learns the
 * desktop size, builds a sorted list of offered modes and sets the first mode. restorePresentation
 * turns the requested mode into a window size and a viewport, sets the SDL mode and the global GL
 * state, and can tell every registered object. changePresentationParameters only records a new
 * size, screen kind or letterbox choice and asks the engine to reset, while filter changes reapply
 * the render state at once. The viewport also drives the conversions between window pixels and
 * design space, the detail scale and screenshots, and the first GL error seen is latched.
 */
#include "IxoGraphics.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <GL/gl.h>

#include "ClassInfo.h"
#include "ErrorManager.h"
#include "FileManager.h"
#include "GLCheck.h"
#include "Ixo.h"
#include "Logger.h"
#include "Matrix.h"
#include "MemoryFile.h"
#include "MemoryImageFile.h"
#include "MemoryIniFile.h"
#include "OwnerLink.h"
#include "Platform.h"
#include "VideoMode.h"
#include "WideString.h"

// Registered with no base class and no factory, so the class system cannot build one by name.
static ClassInfo ixoGraphicsClass(L"IxoGraphics", nullptr, nullptr);

namespace
{
const wchar_t* const SECTION = L"IxoGraphics";

// A requested mode's sides; -1 (the default) asks for the desktop's. A window a few pixels wide
// rounds to no pixels at all and divides by zero in the aspect ratio.
const int32_t MODE_SIDE_LOWEST = 160;    // pixels
const int32_t MODE_SIDE_HIGHEST = 16384; // pixels

std::wstring glString(GLenum name)
{
    const GLubyte* text = glGetString(name);
    // glGetString returns null without a current context; the log then shows "(none)" instead of
    // failing.
    return text ? utf8ToWide(reinterpret_cast<const char*>(text)) : std::wstring(L"(none)");
}

int32_t roundDownToEven(int32_t value)
{
    // Clears the lowest bit: 641 becomes 640, and in two's complement -3 becomes -4.
    return value & ~1;
}
}

ClassInfo* IxoGraphics::staticClass()
{
    return &ixoGraphicsClass;
}

ClassInfo* IxoGraphics::getClass() const
{
    return &ixoGraphicsClass;
}

// Builds a device without any SDL call: design sizes and the default ratio only, and a null
// surfaceHandle, so the destructor sets no mode and saveScreenshot refuses.
IxoGraphics::IxoGraphics(WithoutDisplay)
    : bFullScreen(false), bBilinearFilter(false), bUseVSync(false), bEnableFontCache(false),
      bUseHardwareTL(false), bSimulate256x256TextureHW(false), designWidth(DESIGN_WIDTH),
      designHeight(DESIGN_HEIGHT), videoModeWidth(0), videoModeHeight(0), viewportWidth(0), viewportHeight(0),
      displayDepth(0), designAspectRatio(defaultDesignAspectRatio()), viewportAspectRatio(0.0f),
      bHighDetail(false), latchedGLError(0), bAllowLetterbox(false), windowWidth(0), windowHeight(0),
      desktopWidth(0), desktopHeight(0), surfaceHandle(nullptr)
{
}

IxoGraphics::IxoGraphics()
    : bFullScreen(false), bBilinearFilter(false), bUseVSync(false), bEnableFontCache(false),
      bUseHardwareTL(false), bSimulate256x256TextureHW(false), designWidth(0), designHeight(0),
      videoModeWidth(0), videoModeHeight(0), viewportWidth(0), viewportHeight(0), displayDepth(0),
      designAspectRatio(0.0f), viewportAspectRatio(0.0f), bHighDetail(false), latchedGLError(0),
      bAllowLetterbox(false), windowWidth(0), windowHeight(0), desktopWidth(0), desktopHeight(0),
      surfaceHandle(nullptr)
{
    LOG_FUNCTION(L"IxoGraphics", L"Starting...");
    designWidth = DESIGN_WIDTH;
    designHeight = DESIGN_HEIGHT;
    // Settings come first because the mode sides read here may be -1, which is replaced by the
    // desktop size below.
    readSettings();
    // Height over width, for example a 640x480 design gives 0.75; the frustum, the viewport fit
    // and the conversions all use this form.
    designAspectRatio = static_cast<float>(designHeight) / static_cast<float>(designWidth);

    // SDL 1.2 takes a window icon only before the first SDL_SetVideoMode, so the icon is loaded
    // here, ahead of restorePresentation.
    loadIcon();
    std::string caption = wideToUtf8(L"Vantorra KLD");
    SDL_WM_SetCaption(caption.c_str(), caption.c_str());

    LOG_FUNCTION(L"IxoGraphics", L"Desktop SDL_GetVideoInfo():");
    // No mode is set yet, so this describes the desktop.
    const SDL_VideoInfo* desktop = SDL_GetVideoInfo();
    // These desktop sides later fill in -1 requests and limit the size of a window.
    desktopWidth = desktop->current_w;
    desktopHeight = desktop->current_h;
    logVideoInfo(desktop);
    if (videoModeWidth < 0)
        videoModeWidth = desktopWidth;
    if (videoModeHeight < 0)
        videoModeHeight = desktopHeight;

    LOG_FUNCTION(L"IxoGraphics", L"Available fullscreen resolutions:");
    // SDL_ListModes returns (SDL_Rect**)-1 when any size works and null when none does.
    SDL_Rect** modes = SDL_ListModes(desktop->vfmt, SDL_FULLSCREEN | SDL_ANYFORMAT | SDL_OPENGL);
    if (modes == reinterpret_cast<SDL_Rect**>(-1))
    {
        LOG_FUNCTION(L"IxoGraphics", L"\tAll resolutions are supported.");
        // With every size allowed, the list holds just the design size, so fullscreen requests
        // settle on it or on a debug mode.
        addVideoMode(designWidth, designHeight);
    }
    else if (!modes)
    {
        FATAL_ERROR(L"No resolutions are supported.");
    }
    else
    {
        // The array ends at a null entry; addVideoMode drops duplicates and keeps the list sorted.
        for (int i = 0; modes[i]; ++i)
        {
            LOG_FUNCTION(L"IxoGraphics", L"\tFound: %dx%d", modes[i]->w, modes[i]->h);
            addVideoMode(modes[i]->w, modes[i]->h);
        }
    }
    // The two small modes exist only outside release mode, for trying low resolutions.
    if (!getIXO()->bReleaseMode)
    {
        addVideoMode(320, 240);
        addVideoMode(480, 360);
    }
    LOG_FUNCTION(L"IxoGraphics", L"Sorted adapter modes:");
    for (BasicLink* node = videoModes.firstChild; node; node = node->next)
        LOG_FUNCTION(L"IxoGraphics", L" %s", static_cast<VideoMode*>(node)->toString().c_str());

    // SDL reads GL attributes when the mode is set, so this must come before restorePresentation.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    restorePresentation(true);

    LOG_FUNCTION(L"IxoGraphics", L"Created SDL_GetVideoInfo():");
    logVideoInfo(SDL_GetVideoInfo());
    // These queries need the GL context that restorePresentation has just made.
    LOG_FUNCTION(L"IxoGraphics", L"OpenGL GL_VENDOR: %s", glString(GL_VENDOR).c_str());
    LOG_FUNCTION(L"IxoGraphics", L"OpenGL GL_RENDERER: %s", glString(GL_RENDERER).c_str());
    LOG_FUNCTION(L"IxoGraphics", L"OpenGL GL_VERSION: %s", glString(GL_VERSION).c_str());
    LOG_FUNCTION(L"IxoGraphics", L"OpenGL GL_EXTENSIONS: %s", glString(GL_EXTENSIONS).c_str());
    LOG_FUNCTION(L"IxoGraphics", L"Started.");
}

void IxoGraphics::readSettings()
{
    // Mode sides default to -1, the desktop size. bEnableFontCache, bUseHardwareTL and
    // bSimulate256x256TextureHW are read here but saveSettings does not write them back.
    MemoryIniFile* config = getIXO()->userConfig;
    videoModeWidth =
        config->readIntInRange(SECTION, L"videoModeWidth", -1, MODE_SIDE_LOWEST, MODE_SIDE_HIGHEST);
    videoModeHeight =
        config->readIntInRange(SECTION, L"videoModeHeight", -1, MODE_SIDE_LOWEST, MODE_SIDE_HIGHEST);
    bFullScreen = config->readBool(SECTION, L"bFullScreen", true);
    bBilinearFilter = config->readBool(SECTION, L"bBilinearFilter", true);
    bUseHardwareTL = config->readBool(SECTION, L"bUseHardwareTL", true);
    bUseVSync = config->readBool(SECTION, L"bUseVSync", false);
    bEnableFontCache = config->readBool(SECTION, L"bEnableFontCache", true);
    bSimulate256x256TextureHW = config->readBool(SECTION, L"bSimulate256x256TextureHW", true);
    bAllowLetterbox = config->readBool(SECTION, L"bAllowLetterbox", true);
}

void IxoGraphics::loadIcon()
{
    // The icon lives beside the program, outside the archives; a missing file (or a folder or a
    // FIFO in its place) is the file manager's fatal error, an image SDL cannot decode leaves the
    // window without an icon. One far larger than any window icon is refused before it is read.
    const int32_t MOST_ICON_BYTES = 4 << 20;
    const std::wstring path = getApplicationFolder() + BUILD_ID + L".icon";
    FileManager* files = getIXO()->fileManager;
    std::wstring why;
    // Only an unreadable result stops the program; why carries the file manager's reason into the
    // message.
    if (files->checkDiskFile(path, MOST_ICON_BYTES, why) == FileManager::DISK_FILE_UNREADABLE)
        FATAL_ERROR(L"The window icon '%s' cannot be read: %s.", path.c_str(), why.c_str());
    // Disk reading is turned on for this one MemoryFile and off again after, so later reads go
    // back to the archives.
    files->bReadFromDisk = true;
    MemoryFile icon(path, 0);
    if (icon.bytes.size > 0)
    {
        // The stream reads icon's buffer in place, and that buffer lives until the function
        // returns; freesrc is 0, so SDL_FreeRW below frees the stream.
        SDL_RWops* stream = SDL_RWFromMem(icon.bytes.bytes, icon.bytes.size);
        if (stream)
        {
            if (SDL_Surface* image = SDL_LoadBMP_RW(stream, 0))
            {
                SDL_WM_SetIcon(image, nullptr);
                SDL_FreeSurface(image);
            }
            SDL_FreeRW(stream);
        }
    }
    files->bReadFromDisk = false;
}

IxoGraphics::~IxoGraphics()
{
    // Leave the player on a desktop; a device that never set a mode has nothing to leave.
    if (bFullScreen && surfaceHandle)
    {
        // Clearing the flag first makes restorePresentation set a window, and notify true tells
        // the registered objects as well.
        bFullScreen = false;
        restorePresentation(true);
    }
}

void IxoGraphics::onIXOmodeChange(int, int) {}

void IxoGraphics::saveSettings()
{
    MemoryIniFile* config = getIXO()->userConfig;
    config->setInt(SECTION, L"videoModeWidth", videoModeWidth);
    config->setInt(SECTION, L"videoModeHeight", videoModeHeight);
    config->setBool(SECTION, L"bFullScreen", bFullScreen);
    config->setBool(SECTION, L"bBilinearFilter", bBilinearFilter);
    config->setBool(SECTION, L"bUseVSync", bUseVSync);
    config->setBool(SECTION, L"bAllowLetterbox", bAllowLetterbox);
}

void IxoGraphics::addVideoMode(int32_t width, int32_t height)
{
    // Modes sort by width, then by height. Example: adding 800x480 to 640x480, 800x600 leaves
    // before at 640x480 and gives 640x480, 800x480, 800x600.
    BasicLink* before = nullptr; // the last mode that sorts before (width, height)
    for (BasicLink* node = videoModes.firstChild; node; node = node->next)
    {
        VideoMode* mode = static_cast<VideoMode*>(node);
        if (mode->width == width && mode->height == height)
            return;
        if (mode->width < width || (mode->width == width && mode->height < height))
            before = node;
    }
    VideoMode* mode = new VideoMode(width, height);
    if (before)
        videoModes.insertAfter(mode, before);
    else
        videoModes.prependChild(mode);
}

void IxoGraphics::logVideoInfo(const SDL_VideoInfo* info)
{
    Logger* logger = getIXO()->logger;
    // Nothing is logged without a logger or a video info.
    if (!logger || !info)
        return;
    const SDL_PixelFormat* format = info->vfmt;
    logger->log(L"\t%s: %d", L"info->hw_available", info->hw_available ? 1 : 0);
    logger->log(L"\t%s: %d", L"info->wm_available", info->wm_available ? 1 : 0);
    logger->log(L"\t%s: %d", L"info->blit_hw", info->blit_hw ? 1 : 0);
    logger->log(L"\t%s: %d", L"info->blit_hw_CC", info->blit_hw_CC ? 1 : 0);
    logger->log(L"\t%s: %d", L"info->blit_hw_A", info->blit_hw_A ? 1 : 0);
    logger->log(L"\t%s: %d", L"info->blit_sw", info->blit_sw ? 1 : 0);
    logger->log(L"\t%s: %d", L"info->blit_sw_CC", info->blit_sw_CC ? 1 : 0);
    logger->log(L"\t%s: %d", L"info->blit_sw_A", info->blit_sw_A ? 1 : 0);
    logger->log(L"\t%s: %d", L"info->blit_fill", info->blit_fill ? 1 : 0);
    logger->log(L"\t%s: %d", L"info->video_mem", static_cast<int>(info->video_mem));
    logger->log(L"\t%s: 0x%x", L"info->vfmt->palette",
                static_cast<unsigned>(reinterpret_cast<uintptr_t>(format->palette)));
    logger->log(L"\t%s: %d", L"info->vfmt->BitsPerPixel", format->BitsPerPixel);
    logger->log(L"\t%s: %d", L"info->vfmt->BytesPerPixel", format->BytesPerPixel);
    logger->log(L"\t%s: %d", L"info->vfmt->Rloss", format->Rloss);
    logger->log(L"\t%s: %d", L"info->vfmt->Gloss", format->Gloss);
    logger->log(L"\t%s: %d", L"info->vfmt->Bloss", format->Bloss);
    logger->log(L"\t%s: %d", L"info->vfmt->Aloss", format->Aloss);
    logger->log(L"\t%s: %d", L"info->vfmt->Rshift", format->Rshift);
    logger->log(L"\t%s: %d", L"info->vfmt->Gshift", format->Gshift);
    logger->log(L"\t%s: %d", L"info->vfmt->Bshift", format->Bshift);
    logger->log(L"\t%s: %d", L"info->vfmt->Ashift", format->Ashift);
    logger->log(L"\t%s: 0x%x", L"info->vfmt->Rmask", format->Rmask);
    logger->log(L"\t%s: 0x%x", L"info->vfmt->Gmask", format->Gmask);
    logger->log(L"\t%s: 0x%x", L"info->vfmt->Bmask", format->Bmask);
    logger->log(L"\t%s: 0x%x", L"info->vfmt->Amask", format->Amask);
    logger->log(L"\t%s: 0x%x", L"info->vfmt->colorkey", format->colorkey);
    logger->log(L"\t%s: %d", L"info->vfmt->alpha", format->alpha);
    logger->log(L"\t%s: %d", L"info->current_w", info->current_w);
    logger->log(L"\t%s: %d", L"info->current_h", info->current_h);
}

void IxoGraphics::calcClosestMatchParameters(bool fullScreen, int32_t w, int32_t h)
{
    const wchar_t* const function = L"calcClosestMatchParameters";
    const wchar_t* kind = fullScreen ? L"fullscreen" : L"windowed";
    LOG_FUNCTION(function, L"Requested mode %dx%d %s.", w, h, kind);

    int32_t modeWidth = w;
    int32_t modeHeight = h;
    int32_t W = 0;
    int32_t H = 0;
    // Fullscreen uses a listed mode as both the mode and the window size; a windowed request keeps
    // the requested sides as the mode.
    if (fullScreen)
    {
        const VideoMode* kept = nullptr;
        for (BasicLink* node = videoModes.firstChild; node; node = node->next)
        {
            const VideoMode* mode = static_cast<VideoMode*>(node);
            if (mode->width > w)
                continue;
            // Because the list is sorted, the last fitting mode is the widest one, and the tallest
            // of that width. Example: listing 640x480, 800x600 and 1024x768 with a request of
            // 1000x700 keeps 800x600.
            if (mode->height <= h)
                kept = mode;
        }
        if (!kept)
        {
            // Smaller than every listed mode (an edited configuration, another display): the
            // nearest listed mode, never a mode the display does not offer. Ties go to the
            // smaller mode.
            double nearest = 0.0;
            for (BasicLink* node = videoModes.firstChild; node; node = node->next)
            {
                const VideoMode* mode = static_cast<VideoMode*>(node);
                double dx = static_cast<double>(mode->width) - w;
                double dy = static_cast<double>(mode->height) - h;
                double distance = dx * dx + dy * dy;
                // The strict < keeps the earlier, smaller mode on a tie. With an empty list kept
                // stays null, and the request is used unchanged.
                if (!kept || distance < nearest)
                {
                    kept = mode;
                    nearest = distance;
                }
            }
        }
        if (kept)
        {
            modeWidth = kept->width;
            modeHeight = kept->height;
        }
        W = modeWidth;
        H = modeHeight;
    }
    else
    {
        // The window's height follows from its width and the design ratio, so the requested h
        // plays no part here.
        const int32_t availW = desktopWidth - 20;
        const int32_t availH = desktopHeight - 40;
        LOG_FUNCTION(function, L"Limiting resolution to %dx%d, available space (%d,%d).", availW, availH,
                     desktopWidth, desktopHeight);
        // Example: w 1280, ratio 0.75, desktop 1280x1024 gives availW 1260 and H 960; scaling by
        // 1260/1280 gives 1260x945, which fits availH 984 and rounds to 1260x944.
        W = w;
        H = static_cast<int32_t>(w * static_cast<double>(designAspectRatio));
        if (W > availW)
        {
            const double s = static_cast<double>(availW) / W;
            W = static_cast<int32_t>(W * s);
            H = static_cast<int32_t>(H * s);
        }
        if (H > availH)
        {
            const double s = static_cast<double>(availH) / H;
            W = static_cast<int32_t>(W * s);
            H = static_cast<int32_t>(H * s);
        }
        W = roundDownToEven(W);
        H = roundDownToEven(H);
    }
    LOG_FUNCTION(function, L"Best mode found %dx%d (window %dx%d) %s.", modeWidth, modeHeight, W, H, kind);

    // Both ratios are compared as width over height, and the bars are added only when they differ
    // by 0.2 or more.
    const float heightPerWidth = static_cast<float>(H) / static_cast<float>(W);
    const float windowAspect = 1.0f / heightPerWidth;
    const float fovAspect = 1.0f / designAspectRatio;
    LOG_FUNCTION(function, L"Window aspect ratio = %.6lf, fov aspect ratio = %.6lf",
                 static_cast<double>(windowAspect), static_cast<double>(fovAspect));
    const bool bCloseEnough = std::fabs(windowAspect - fovAspect) < 0.2f;
    LOG_FUNCTION(function, L"bCloseEnough=%d", bCloseEnough ? 1 : 0);

    PixelRect rect;
    rect.right = W;
    rect.bottom = H;
    // Example: a 1920x1080 window against a 0.75 design compares 1.778 with 1.333, which is not
    // close enough. Since 0.75 > 0.5625 it pillarboxes: width 1080 / 0.75 = 1440, left 240, right
    // 1680.
    if (!bCloseEnough && bAllowLetterbox)
    {
        if (designAspectRatio > heightPerWidth)
        {
            LOG_FUNCTION(function, L"Pillarboxing.");
            const int32_t width =
                roundDownToEven(static_cast<int32_t>(H / static_cast<double>(designAspectRatio)));
            rect.left = (W - width) / 2;
            rect.right = rect.left + width;
        }
        else
        {
            LOG_FUNCTION(function, L"Letterboxing.");
            const int32_t height =
                roundDownToEven(static_cast<int32_t>(W * static_cast<double>(designAspectRatio)));
            rect.top = (H - height) / 2;
            rect.bottom = rect.top + height;
        }
    }
    LOG_FUNCTION(function, L"Viewport %dx%d (%d,%d)-(%d,%d)", rect.width(), rect.height(), rect.left,
                 rect.top, rect.right, rect.bottom);

    // Every derived size is stored only here, at the end, so the fields never hold a half-worked
    // result.
    viewport = rect;
    bFullScreen = fullScreen;
    videoModeWidth = modeWidth;
    videoModeHeight = modeHeight;
    windowWidth = W;
    windowHeight = H;
    viewportWidth = rect.width();
    viewportHeight = rect.height();
    // Height over width, matching designAspectRatio.
    viewportAspectRatio = static_cast<float>(viewportHeight) / static_cast<float>(viewportWidth);
}

bool IxoGraphics::restorePresentation(bool notify)
{
    // Works from the stored request, so the constructor, the destructor and an engine reset after
    // changePresentationParameters all go through this one path.
    calcClosestMatchParameters(bFullScreen, videoModeWidth, videoModeHeight);

    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    // A window takes the desktop's depth, fullscreen asks for 32 bits, and a hardware surface is
    // requested whenever SDL reports one.
    Uint32 flags = SDL_ANYFORMAT | SDL_OPENGL;
    int depth = info->vfmt->BitsPerPixel;
    if (bFullScreen)
    {
        flags |= SDL_FULLSCREEN;
        depth = 32;
    }
    if (info->hw_available)
        flags |= SDL_HWSURFACE;
    surfaceHandle = SDL_SetVideoMode(windowWidth, windowHeight, depth, flags);
    // On a null surface, ASSERTION_FAILED reports SDL's error message; otherwise the function
    // returns true.
    if (surfaceHandle == nullptr)
        ASSERTION_FAILED(utf8ToWide(SDL_GetError()), "surfaceHandle!=NULL");
    // Read after the mode is set, so this is the depth actually granted, which can differ from the
    // one asked for.
    displayDepth = SDL_GetVideoInfo()->vfmt->BitsPerPixel;

    updateDetailScale();
    // GL state is set afresh after every SDL_SetVideoMode, which can hand back a new context.
    setGlobalRenderState();

    if (notify)
    {
        Ixo* ixo = getIXO();
        LOG_FUNCTION(L"restorePresentation", L"Notifying %d objects.", ixo->registry.countChildren());
        // Every registered object is told, so objects can rebuild what depends on the display.
        ixo->forEachRegistered([](IxoBase* object) { object->onPresentationRestored(); });
    }
    return true;
}

void IxoGraphics::updateDetailScale()
{
    // Objects scaled by detailScale cover one window pixel per design unit while the viewport
    // is near the design size, half a pixel on small displays, and grow with large ones.
    const float sx = static_cast<float>(viewportWidth) / static_cast<float>(designWidth);
    const float toDesignX = static_cast<float>(designWidth) / static_cast<float>(viewportWidth);
    const float toDesignY = static_cast<float>(designHeight) / static_cast<float>(viewportHeight);
    // Example: a 640-unit design shown in an 800-pixel viewport gives sx 1.25 and toDesignX 0.8,
    // so one scaled design unit covers one pixel.
    if (sx < 0.85f)
        detailScale = Vector3(0.5f * toDesignX, 0.5f * toDesignY, 0.5f);
    else if (sx < 1.5f)
        detailScale = Vector3(toDesignX, toDesignY, 1.0f);
    else
        detailScale = Vector3(1.0f, 1.0f, 1.0f);
}

void IxoGraphics::changePresentationParameters(int32_t width, int32_t height, bool fullScreen,
                                               bool allowLetterbox, bool bilinearFilter, bool useVSync)
{
    // A negative side keeps the current mode's side.
    if (width < 0)
        width = videoModeWidth;
    if (height < 0)
        height = videoModeHeight;
    const bool letterboxChanged = allowLetterbox != bAllowLetterbox;
    bAllowLetterbox = allowLetterbox;
    bBilinearFilter = bilinearFilter;
    bUseVSync = useVSync;
    // A new size, screen kind or letterbox choice is only recorded here; bResetPresentation asks
    // the engine to run the reset later, which then uses the recorded values.
    if (width != videoModeWidth || height != videoModeHeight || fullScreen != bFullScreen || letterboxChanged)
    {
        videoModeWidth = width;
        videoModeHeight = height;
        bFullScreen = fullScreen;
        LOG_FUNCTION(L"changePresentationParameters", L"Restarting to apply configuration.");
        getIXO()->bResetPresentation = true;
    }
    else
    {
        // With the mode unchanged, reapplying the render state is enough to bring in the new
        // filter setting.
        setGlobalRenderState();
    }
}

Vector3 IxoGraphics::windowToDesign(float x, float y, float z) const
{
    float tx = (x - viewport.left) / static_cast<float>(viewport.right - viewport.left);
    // Window y grows downward while design y grows up, hence the mapping from bottom to top.
    // Example: viewport (240,0)-(1680,1080), design 640x480, point (960,270) gives tx 0.5 and ty
    // 0.75, so (320,360).
    float ty = (y - viewport.bottom) / static_cast<float>(viewport.top - viewport.bottom);
    // Points in the bars clamp to the nearest edge of design space.
    tx = std::fmin(std::fmax(tx, 0.0f), 1.0f);
    ty = std::fmin(std::fmax(ty, 0.0f), 1.0f);
    return Vector3(tx * designWidth, ty * designHeight, z);
}

Vector3 IxoGraphics::designToWindow(float x, float y, float z) const
{
    // The inverse of windowToDesign, with design points outside the design rectangle clamped to
    // its edges.
    float tx = x / static_cast<float>(designWidth);
    float ty = y / static_cast<float>(designHeight);
    tx = std::fmin(std::fmax(tx, 0.0f), 1.0f);
    ty = std::fmin(std::fmax(ty, 0.0f), 1.0f);
    return Vector3(viewport.left + tx * (viewport.right - viewport.left),
                   viewport.bottom + ty * (viewport.top - viewport.bottom), z);
}

Vector3 IxoGraphics::getDesignToViewportScale() const
{
    return Vector3(static_cast<float>(viewportWidth) / designWidth,
                   static_cast<float>(viewportHeight) / designHeight, 1.0f);
}

Vector3 IxoGraphics::getViewportToDesignScale() const
{
    return Vector3(static_cast<float>(designWidth) / viewportWidth,
                   static_cast<float>(designHeight) / viewportHeight, 1.0f);
}

void IxoGraphics::setGlobalRenderState()
{
    // Only the last step has a check of its own here; one check after it reports, with the
    // statement "0", an error left by any of the unchecked calls before.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    // At distance designWidth / 2 the mirrored frustum is designWidth wide and designHeight
    // high, so the world plane z = 0 shows the design space with x to the right and y up.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(1, -1, -designAspectRatio, designAspectRatio, 1, 999999);
    Matrix::lookAt(Vector3(0.0f, 0.0f, -static_cast<float>(designWidth / 2)), Vector3(0.0f, 0.0f, 0.0f),
                   Vector3(0.0f, 1.0f, 0.0f));

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Blending and the alpha test are on by default; callers turn them off through
    // useAlphaBlend(false).
    useAlphaBlend(true);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
    glEnable(GL_TEXTURE_2D);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // The texture parameters depend on bBilinearFilter, which is why a filter change calls
    // setGlobalRenderState again.
    setTextureRenderState();
    GL_CHECK("0");
}

void IxoGraphics::setInitialFrameRenderState()
{
    static const uint8_t BLACK[4] = {0, 0, 0, 255};
    static const uint8_t RED[4] = {255, 0, 0, 255};
    // glClear ignores the viewport, so the whole window is cleared, bars included: black in
    // release mode and red otherwise.
    clearDevice(getIXO()->bReleaseMode ? BLACK : RED);
    // OpenGL counts y from the window's bottom; the margins above and below are equal or one
    // pixel apart, so the top margin serves.
    // clang-format off
    GL_CHECKED(glViewport(viewport.left,viewport.top,viewport.width(),viewport.height()));
    // clang-format on
}

void IxoGraphics::clearDevice(const uint8_t rgba[4])
{
    struct ByteColor
    {
        uint8_t r, g, b, a;
    };
    const ByteColor color = {rgba[0], rgba[1], rgba[2], rgba[3]};
    // clang-format off
    GL_CHECKED(glClearColor(float(color.r)/255.0,float(color.g)/255.0,float(color.b)/255.0,0.0));
    // clang-format on
    GL_CHECKED(glClear(GL_COLOR_BUFFER_BIT));
}

void IxoGraphics::useAlphaBlend(bool on)
{
    if (on)
    {
        GL_CHECKED(glEnable(GL_BLEND));
        // clang-format off
        GL_CHECKED(glBlendFunc(GL_SRC_ALPHA,GL_ONE_MINUS_SRC_ALPHA));
        // clang-format on
        GL_CHECKED(glEnable(GL_ALPHA_TEST));
        // clang-format off
        GL_CHECKED(glAlphaFunc(GL_NOTEQUAL,0));
        // clang-format on
    }
    else
    {
        GL_CHECKED(glDisable(GL_BLEND));
        GL_CHECKED(glDisable(GL_ALPHA_TEST));
    }
}

void IxoGraphics::setTextureRenderState()
{
    // GL applies these parameters to the texture bound at the time of the call, not to textures
    // bound later.
    GL_CHECKED(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT));
    GL_CHECKED(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT));
    // clang-format off
    GL_CHECKED(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, bBilinearFilter? GL_LINEAR : GL_NEAREST ));
    // clang-format on
    // clang-format off
    GL_CHECKED(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, bBilinearFilter? GL_LINEAR : GL_NEAREST ));
    // clang-format on
}

void IxoGraphics::resetWorldTransform()
{
    GL_CHECKED(glLoadIdentity());
}

void IxoGraphics::setWorldTransform(const Matrix* m)
{
    // Loads into whatever matrix is current, which setViewTransform and setGlobalRenderState leave
    // as the modelview.
    GL_CHECKED(glLoadMatrixf(m->m));
}

// Ends with the modelview current again, which setWorldTransform and resetWorldTransform depend
// on.
void IxoGraphics::setViewTransform(const Matrix* m)
{
    // clang-format off
    GL_CHECKED(glMatrixMode( GL_PROJECTION ));
    // clang-format on
    GL_CHECKED(glLoadMatrixf(m->m));
    // clang-format off
    GL_CHECKED(glMatrixMode( GL_MODELVIEW ));
    // clang-format on
}

void IxoGraphics::getViewTransform(Matrix* result)
{
    // clang-format off
    GL_CHECKED(glGetFloatv(GL_PROJECTION_MATRIX ,result->m));
    // clang-format on
}

void IxoGraphics::present()
{
    // Flushes the queued commands, then shows the drawn buffer.
    glFlush();
    SDL_GL_SwapBuffers();
}

void IxoGraphics::onFatalError() {}

MemoryImageFile* IxoGraphics::getBackBufferAsImage()
{
    return getBackBufferAsImage(nullptr);
}

MemoryImageFile* IxoGraphics::getBackBufferAsImage(bool* success)
{
    if (success)
        *success = false;
    // The window, not the requested mode: a window can be smaller than the mode, or of
    // another height, and only what it shows has been drawn.
    MemoryImageFile* image = new MemoryImageFile(windowWidth, windowHeight);
    // Reads from the window's bottom-left corner over the whole window; on a GL error the image is
    // returned unflipped, *success stays false, and the caller still owns it.
    glReadPixels(0, 0, windowWidth, windowHeight, GL_RGBA, GL_UNSIGNED_BYTE, image->pImageData);
    // Not followed by the device's error check: a failed read is no frame error.
    if (glGetError() != GL_NO_ERROR)
        return image;
    flipRows(image);
    if (success)
        *success = true;
    return image;
}

void IxoGraphics::flipRows(MemoryImageFile* image)
{
    // OpenGL reads the bottom row first; images keep the top row first.
    const size_t rowBytes = static_cast<size_t>(image->width) * 4;
    std::vector<uint8_t> row(rowBytes);
    // Swaps row i with row height-1-i. Example: height 5 swaps rows 0 and 4, then 1 and 3, and
    // leaves row 2 in place.
    for (int32_t i = 0; i < image->height / 2; ++i)
    {
        uint8_t* top = image->pImageData + static_cast<size_t>(i) * rowBytes;
        uint8_t* bottom = image->pImageData + static_cast<size_t>(image->height - 1 - i) * rowBytes;
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
}

bool IxoGraphics::saveScreenshot(const std::wstring& path)
{
    // No window, nothing drawn: a fatal error during start-up has no picture to keep.
    if (!surfaceHandle || windowWidth <= 0 || windowHeight <= 0)
        return false;
    MemoryImageFile* image = getBackBufferAsImage();
    bool bWritten = false;
    // The format comes from whether the path contains ".tga" or ".jpg", checked in that order; a
    // path with neither writes nothing and returns false. JPEG quality is 60.
    if (path.find(L".tga") != std::wstring::npos)
        image->saveTGA(path);
    else if (path.find(L".jpg") != std::wstring::npos)
        bWritten = image->saveJPG(path, 60);
    delete image;
    return bWritten;
}

void IxoGraphics::checkGLError(const char* statement, const char* function, const char* sourcePath, int line)
{
    // glGetError returns one error flag per call, so any other pending errors are left for later
    // checks.
    const GLenum code = glGetError();
    if (code == GL_NO_ERROR)
        return;
    Ixo* ixo = getIXO();
    // Only the first error is kept, until something sets latchedGLError back to 0; every error is
    // logged all the same.
    if (ixo && ixo->graphics && ixo->graphics->latchedGLError == 0)
        ixo->graphics->latchedGLError = code;
    const std::wstring functionName = utf8ToWide(function);
    LOG_FUNCTION(functionName.c_str(),
                 L"OpenGL error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d",
                 ErrorManager::getGLErrorName(code).c_str(), utf8ToWide(statement).c_str(),
                 functionName.c_str(), extractFileName(utf8ToWide(sourcePath)).c_str(), line);
}
