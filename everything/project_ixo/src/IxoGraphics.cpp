#include "IxoGraphics.h"

#include <SDL.h>
#include <GL/gl.h>

#include "ClassInfo.h"
#include "ErrorManager.h"
#include "FileManager.h"
#include "Ixo.h"
#include "Logger.h"
#include "MemoryIniFile.h"
#include "Platform.h"

static ClassInfo ixoGraphicsClass(L"IxoGraphics", nullptr, nullptr);

ClassInfo* IxoGraphics::staticClass()
{
    return &ixoGraphicsClass;
}

ClassInfo* IxoGraphics::getClass() const
{
    return &ixoGraphicsClass;
}

namespace
{
std::wstring glString(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text ? utf8ToWide(reinterpret_cast<const char*>(text)) : std::wstring(L"(none)");
}
}

IxoGraphics::IxoGraphics()
    : bFullScreen(false), bBilinearFilter(false), bUseVSync(false), bEnableFontCache(false),
      bUseHardwareTL(false), bSimulate256x256TextureHW(false), designWidth(0), designHeight(0),
      videoModeWidth(0), videoModeHeight(0), displayDepth(0), bHighDetail(false), latchedGLError(0),
      bAllowLetterbox(false), windowWidth(0), windowHeight(0), desktopWidth(0), desktopHeight(0),
      surfaceHandle(nullptr)
{
    LOG_FUNCTION(L"IxoGraphics", L"Starting...");
    designWidth = 800;
    designHeight = 480;

    Ixo* ixo = getIXO();
    MemoryIniFile* config = ixo->userConfig;
    const wchar_t* section = L"IxoGraphics";
    videoModeWidth = config->readInt(section, L"videoModeWidth", -1);
    videoModeHeight = config->readInt(section, L"videoModeHeight", -1);
    bFullScreen = config->readBool(section, L"bFullScreen", true);
    bBilinearFilter = config->readBool(section, L"bBilinearFilter", true);
    bUseHardwareTL = config->readBool(section, L"bUseHardwareTL", true);
    bUseVSync = config->readBool(section, L"bUseVSync", false);
    bEnableFontCache = config->readBool(section, L"bEnableFontCache", true);
    bSimulate256x256TextureHW = config->readBool(section, L"bSimulate256x256TextureHW", true);
    bAllowLetterbox = config->readBool(section, L"bAllowLetterbox", true);

    std::string caption = wideToUtf8(L"Vantorra KLD");
    SDL_WM_SetCaption(caption.c_str(), caption.c_str());

    const SDL_VideoInfo* desktop = SDL_GetVideoInfo();
    desktopWidth = desktop ? desktop->current_w : 0;
    desktopHeight = desktop ? desktop->current_h : 0;
    if (videoModeWidth < 0)
        videoModeWidth = desktopWidth;
    if (videoModeHeight < 0)
        videoModeHeight = desktopHeight;

    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    restorePresentation(true);

    LOG_FUNCTION(L"IxoGraphics", L"OpenGL GL_VENDOR: %s", glString(GL_VENDOR).c_str());
    LOG_FUNCTION(L"IxoGraphics", L"OpenGL GL_RENDERER: %s", glString(GL_RENDERER).c_str());
    LOG_FUNCTION(L"IxoGraphics", L"OpenGL GL_VERSION: %s", glString(GL_VERSION).c_str());
    LOG_FUNCTION(L"IxoGraphics", L"Started.");
}

IxoGraphics::~IxoGraphics()
{
}

void IxoGraphics::onIXOmodeChange(int, int)
{
}

void IxoGraphics::saveSettings()
{
    MemoryIniFile* config = getIXO()->userConfig;
    const wchar_t* section = L"IxoGraphics";
    config->setInt(section, L"videoModeWidth", videoModeWidth);
    config->setInt(section, L"videoModeHeight", videoModeHeight);
    config->setBool(section, L"bFullScreen", bFullScreen);
    config->setBool(section, L"bBilinearFilter", bBilinearFilter);
    config->setBool(section, L"bUseVSync", bUseVSync);
    config->setBool(section, L"bAllowLetterbox", bAllowLetterbox);
}

void IxoGraphics::restorePresentation(bool)
{
    Uint32 flags = SDL_OPENGL | (bFullScreen ? SDL_FULLSCREEN : 0);
    surfaceHandle = SDL_SetVideoMode(videoModeWidth, videoModeHeight, 0, flags);
    if (!surfaceHandle)
        FATAL_ERROR(L"Could not set the video mode %dx%d: %s", videoModeWidth, videoModeHeight,
                    utf8ToWide(SDL_GetError()).c_str());
    windowWidth = surfaceHandle->w;
    windowHeight = surfaceHandle->h;
    displayDepth = surfaceHandle->format->BitsPerPixel;
}

void IxoGraphics::setInitialFrameRenderState()
{
    glViewport(0, 0, windowWidth, windowHeight);
    float red = getIXO()->bReleaseMode ? 0.0f : 1.0f;
    glClearColor(red, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void IxoGraphics::present()
{
    glFlush();
    SDL_GL_SwapBuffers();
}

bool IxoGraphics::saveScreenshot(const std::wstring&)
{
    return false;
}
