#include "Ixo.h"

#include <cstdlib>

#include <SDL.h>

#include "ChildIterator.h"
#include "ClassInfo.h"
#include "DebugOverlay.h"
#include "Console.h"
#include "Context.h"
#include "EngineLanguageHost.h"
#include "ErrorManager.h"
#include "FileManager.h"
#include "FontGDI.h"
#include "IxoAssert.h"
#include "IxoAudio.h"
#include "IxoBase.h"
#include "IxoGraphics.h"
#include "IxoInput.h"
#include "IxoNetwork.h"
#include "Language.h"
#include "Logger.h"
#include "MemoryIniFile.h"
#include "OutsideText.h"
#include "OwnerLink.h"
#include "Platform.h"
#include "PointerRouter.h"
#include "ResidentMemory.h"
#include "ResourceManager.h"
#include "SaveWriter.h"
#include "SharedRandom.h"
#include "TimeKeeper.h"

static ClassInfo ixoClass(L"Ixo", nullptr, nullptr);

namespace
{
Ixo* theEngine = nullptr;

// OpenGL errors latched since the frame counter last passed a multiple of 1000.
int32_t glErrorCount = 0;

// Input codes read by the frame loop.
const int DIK_F9 = 67;
const int DIK_F10 = 68;
const int DIK_F11 = 87;

// putenv keeps the pointer, so the text must outlive the process's use of it.
char wmClassVariable[] = "SDL_VIDEO_X11_WMCLASS=qz";

const wchar_t* const ENGINE_SECTION = L"Ixo";

// A step cap of 0 or less stops every screen's clock (nothing ever moves or fades in); one above
// a second lets a stalled frame throw everything across the screen.
const double MAX_FRAME_DURATION_LOWEST = 0.001; // seconds
const double MAX_FRAME_DURATION_HIGHEST = 1.0;  // seconds

// Whole kilobytes of a resident-bytes counter, as the log's %lld takes them.
long long kilobytes(int64_t bytes)
{
    return static_cast<long long>(bytes / 1024);
}

// A number of the static configuration that must be exactly right: the digest keys and the debug
// access code. The value must be wholly a decimal number (an optional sign, then digits) within
// lowest..highest; anything else is fatal like a missing key. The lenient integer reading would
// take "0x6C3A95E1" or "" as 0 and silently change every digest or the debug lock.
bool parseStaticNumber(const std::wstring& text, int64_t lowest, int64_t highest, int64_t& value)
{
    const size_t digits = !text.empty() && (text[0] == L'-' || text[0] == L'+') ? 1 : 0;
    // parseDecimal's limits only keep the digits from overflowing them: "8" passes 0..7.
    return text.find_first_not_of(L"0123456789", digits) == std::wstring::npos &&
           parseDecimal(text, lowest, highest, value) && value >= lowest && value <= highest;
}

int64_t readStaticNumber(MemoryIniFile& config, const wchar_t* section, const wchar_t* key, int64_t lowest,
                         int64_t highest)
{
    int64_t value = 0;
    if (!parseStaticNumber(config.getString(section, key), lowest, highest, value))
        FATAL_ERROR(L"Key '%s' in section '%s' is not a number from %lld to %lld.", key, section,
                    static_cast<long long>(lowest), static_cast<long long>(highest));
    return value;
}

// The user configuration, from the per-user folder. A file of that name that cannot be read (a
// folder, a FIFO, far too long, no permission) is kept aside like any damaged user file, and the
// settings start from their defaults; the next save writes a fresh file in its place.
MemoryIniFile* readUserConfiguration(FileManager* files)
{
    const std::wstring folder = getUserDataFolder();
    const std::wstring fileName = std::wstring(BUILD_ID) + L".cfg";
    FileManager::removeLeftoverTemporaries(L"Ixo", folder + fileName);
    files->bReadFromDisk = true;
    MemoryIniFile* config = new MemoryIniFile(folder + fileName);
    files->bReadFromDisk = false;
    if (config->unreadable.empty())
        return config;
    FileManager::keepDamagedUserFile(L"Ixo", folder, fileName, config->unreadable);
    return config;
}

// The build's settings that size or index things read the same way, only within the values the
// program supports: taken unchecked, a pixel scale of 100000000 overflowed the font cache's sizes
// and a language index past the table read outside it. Not secrets, so the message shows the
// value (plain and short: the file is the build's, but it is still text from outside).
int32_t readStaticSetting(MemoryIniFile& config, const wchar_t* section, const wchar_t* key, int32_t lowest,
                          int32_t highest)
{
    const std::wstring text = config.getString(section, key);
    int64_t value = 0;
    if (!parseStaticNumber(text, lowest, highest, value))
    {
        const std::wstring range = lowest == INT32_MIN ? formatString(L"of at most %d", highest)
                                                       : formatString(L"from %d to %d", lowest, highest);
        FATAL_ERROR(L"Key '%s' in section '%s' is '%s', not a number %s.", key, section,
                    OutsideText::plain(text, 32).c_str(), range.c_str());
    }
    return static_cast<int32_t>(value);
}

// The supported values of those settings.
const int32_t PIXEL_SCALE_LOWEST = 1;    // hq2x: the normal graphics
const int32_t PIXEL_SCALE_HIGHEST = 2;   // hq2x: the double-resolution graphics and archives
const int32_t DITHER_DEPTH_LOWEST = 0;   // ditherDepth, bits a pixel: 15 and 12 dither, others do not
const int32_t DITHER_DEPTH_HIGHEST = 32; // a pixel holds no more bits
// singleLanguage: any negative value lets the language be chosen at run time (the build's own file
// says -1), and 0 or more names the one language of the build.
const int32_t SEVERAL_LANGUAGES_LOWEST = INT32_MIN;
}

void Ixo::forEachRegistered(void (*notify)(IxoBase* object, void* context), void* context)
{
    ChildIterator it(&registry, 0);
    for (it.next(); !it.bDone; it.next())
        notify(static_cast<OwnerLink*>(it.current)->owner, context);
}

Ixo* getIXO()
{
    return theEngine;
}

void setIXO(Ixo* ixo)
{
    theEngine = ixo;
}

ClassInfo* Ixo::staticClass()
{
    return &ixoClass;
}

ClassInfo* Ixo::getClass() const
{
    return &ixoClass;
}

Ixo::Ixo(WithoutParts)
    : logger(nullptr), userConfig(nullptr), errorManager(nullptr), input(nullptr), graphics(nullptr),
      audio(nullptr), network(nullptr), fileManager(nullptr), resourceManager(nullptr), timeKeeper(nullptr),
      console(nullptr), fontGDI(nullptr), pointerRouter(nullptr), language(nullptr), bReleaseMode(true),
      debugLevel(0), defaultLanguage(-2), bTickWhilePaused(false), maxFrameDuration(0.05), frameRate(0.0),
      bShutdownInProgress(false), singleLanguage(0), bHoliday(false), ditherDepth(0), hq2x(0),
      highscoreDigestKey(0), scoreUploadDigestKey(0), debugAccessCode(0), bEnableDelayedLoad(false),
      bHasFocus(true), bResetPresentation(false), frameNumber(0), fontScalingSwitch(1),
      previousFrameEndTime(0.0), totalBusyTime(0.0), currentContext(nullptr), mode(IXO_MODE_OK)
{
    zeroFrameCounters();
    setIXO(this);
}

Ixo::Ixo()
    : logger(nullptr), userConfig(nullptr), errorManager(nullptr), input(nullptr), graphics(nullptr),
      audio(nullptr), network(nullptr), fileManager(nullptr), resourceManager(nullptr), timeKeeper(nullptr),
      console(nullptr), fontGDI(nullptr), pointerRouter(nullptr), language(nullptr), bReleaseMode(true),
      debugLevel(0), defaultLanguage(-2), bTickWhilePaused(false), maxFrameDuration(0.05), frameRate(0.0),
      bShutdownInProgress(false), singleLanguage(0), bHoliday(false), ditherDepth(0), hq2x(0),
      highscoreDigestKey(0), scoreUploadDigestKey(0), debugAccessCode(0), bEnableDelayedLoad(false),
      bHasFocus(true), bResetPresentation(false), frameNumber(0), fontScalingSwitch(1),
      previousFrameEndTime(0.0), totalBusyTime(0.0), currentContext(nullptr), mode(IXO_MODE_OK)
{
    zeroFrameCounters();
    setIXO(this);
    seedSharedRandom(static_cast<uint32_t>(getAbsoluteTime()));

    logger = new Logger();
    LOG_FUNCTION(L"Ixo", L"Ixo engine starting up.");
    LOG_FUNCTION(L"Ixo", L"Version: IxoUXX build %s %s", utf8ToWide(__DATE__).c_str(),
                 utf8ToWide(__TIME__).c_str());
    const SDL_version* linked = SDL_Linked_Version();
    LOG_FUNCTION(L"Ixo", L"Using SDL linked version: %d.%d.%d", linked->major, linked->minor, linked->patch);
    LOG_FUNCTION(L"Ixo", L"Using SDL compiled version: %d.%d.%d", SDL_MAJOR_VERSION, SDL_MINOR_VERSION,
                 SDL_PATCHLEVEL);
    LOG_FUNCTION(L"Ixo", L"Starting SDL...");
    putenv(wmClassVariable);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        ASSERTION_FAILED(utf8ToWide(SDL_GetError()), "SDL_Init(SDL_INIT_VIDEO)==0");
    LOG_FUNCTION(L"Ixo", L"Ok.");

    errorManager = new ErrorManager();
    timeKeeper = new TimeKeeper();
    fileManager = new FileManager();

    readStaticConfiguration();

    userConfig = readUserConfiguration(fileManager);

    readEngineSettings();

    resourceManager = new ResourceManager();
    pointerRouter = new PointerRouter();
    input = new IxoInput();
    graphics = new IxoGraphics();
    input->setInputMode();

    audio = new IxoAudio();
    fontGDI = new FontGDI();
    console = new Console();
    network = new IxoNetwork();
    language = new Language(EngineLanguageHost::engine());

    frameTimer.reset(0.001);
    LOG_FUNCTION(L"Ixo", L"Started.");
}

void Ixo::readStaticConfiguration()
{
    // Read once and dropped unsaved; every key is required, so a missing one is fatal. The
    // [Keys] section holds the build's secrets (digest keys, debug access code), kept out of the
    // code so that a build can carry its own.
    std::wstring path = getApplicationFolder() + BUILD_ID + L".cfg.static";
    fileManager->bReadFromDisk = true;
    fileManager->verifyFile(path);
    MemoryIniFile staticConfig(path);
    if (!staticConfig.unreadable.empty())
        FATAL_ERROR(L"The static configuration '%s' cannot be read: %s.", path.c_str(),
                    staticConfig.unreadable.c_str());
    singleLanguage = readStaticSetting(staticConfig, L"Language", L"singleLanguage", SEVERAL_LANGUAGES_LOWEST,
                                       LANGUAGE_COUNT - 1);
    bHoliday = staticConfig.getBool(L"Edition", L"bHoliday");
    ditherDepth = readStaticSetting(staticConfig, L"Graphics", L"ditherDepth", DITHER_DEPTH_LOWEST,
                                    DITHER_DEPTH_HIGHEST);
    hq2x = readStaticSetting(staticConfig, L"Graphics", L"hq2x", PIXEL_SCALE_LOWEST, PIXEL_SCALE_HIGHEST);
    languageMask = staticConfig.getString(L"Language", L"languageMask");
    highscoreDigestKey =
        static_cast<uint32_t>(readStaticNumber(staticConfig, L"Keys", L"highscoreDigestKey", 0, UINT32_MAX));
    scoreUploadDigestKey = static_cast<uint32_t>(
        readStaticNumber(staticConfig, L"Keys", L"scoreUploadDigestKey", 0, UINT32_MAX));
    debugAccessCode = static_cast<int32_t>(
        readStaticNumber(staticConfig, L"Keys", L"debugAccessCode", INT32_MIN, INT32_MAX));
    fileManager->bReadFromDisk = false;
    LOG_FUNCTION(L"Ixo", L"HQ2X: %d", hq2x);
}

void Ixo::readEngineSettings()
{
    userConfig->readString(ENGINE_SECTION, L"warning",
                           L"Do NOT modify this file unless you are explicitly instructed to do so!");
    debugLevel = userConfig->readInt(ENGINE_SECTION, L"debugLevel", 0);
    int32_t debugCode = userConfig->readInt(ENGINE_SECTION, L"debugCode", 1);
    bReleaseMode = debugCode != debugAccessCode;
    if (bReleaseMode)
        debugLevel = 0;
    maxFrameDuration = userConfig->readDoubleInRange(ENGINE_SECTION, L"maxFrameDuration", 0.05,
                                                     MAX_FRAME_DURATION_LOWEST, MAX_FRAME_DURATION_HIGHEST);
    defaultLanguage = userConfig->readInt(ENGINE_SECTION, L"defaultLanguage", -2);
    bTickWhilePaused = userConfig->readBool(ENGINE_SECTION, L"bTickWhilePaused", true);
    bEnableDelayedLoad = userConfig->readBool(ENGINE_SECTION, L"bEnableDelayedLoad", true);
}

Ixo::~Ixo()
{
    LOG_FUNCTION(L"~Ixo", L"Initiating shutdown...");
    if (frameNumber > 0)
        LOG_FUNCTION(L"~Ixo", L"Rendered %d frames, avg=%.1lfms.", frameNumber,
                     totalBusyTime * 1000.0 / frameNumber);

    if (graphics)
        graphics->saveSettings();
    if (audio)
        audio->saveSettings();
    if (userConfig)
        userConfig->setInt(ENGINE_SECTION, L"defaultLanguage", defaultLanguage);

    LOG_FUNCTION(L"~Ixo", L"1...");
    delete language;
    language = nullptr;
    LOG_FUNCTION(L"~Ixo", L"2...");
    delete network;
    network = nullptr;
    LOG_FUNCTION(L"~Ixo", L"3...");
    delete console;
    console = nullptr;
    LOG_FUNCTION(L"~Ixo", L"4...");
    delete fontGDI;
    fontGDI = nullptr;
    LOG_FUNCTION(L"~Ixo", L"5...");
    delete audio;
    audio = nullptr;
    LOG_FUNCTION(L"~Ixo", L"6...");
    delete graphics;
    graphics = nullptr;
    LOG_FUNCTION(L"~Ixo", L"7...");
    delete input;
    input = nullptr;
    LOG_FUNCTION(L"~Ixo", L"8...");
    delete pointerRouter;
    pointerRouter = nullptr;
    LOG_FUNCTION(L"~Ixo", L"9...");
    delete resourceManager;
    resourceManager = nullptr;

    if (userConfig)
        userConfig->save();

    LOG_FUNCTION(L"~Ixo", L"10...");
    delete userConfig;
    userConfig = nullptr;
    LOG_FUNCTION(L"~Ixo", L"11...");
    delete fileManager;
    fileManager = nullptr;
    LOG_FUNCTION(L"~Ixo", L"12...");
    delete timeKeeper;
    timeKeeper = nullptr;
    LOG_FUNCTION(L"~Ixo", L"13...");
    delete errorManager;
    errorManager = nullptr;
    LOG_FUNCTION(L"~Ixo", L"14...");
    SDL_Quit();

    LOG_FUNCTION(L"~Ixo", L"Done. Clean exit.");
    delete logger;
    logger = nullptr;

    // Objects that outlive the engine keep their own registry entries; unlink them so that the
    // registry head does not delete what it does not own.
    while (BasicLink* entry = registry.lastChild)
        entry->unlink();
    if (theEngine == this)
        setIXO(nullptr);
}

void Ixo::registerObject(IxoBase* object)
{
    registry.appendChild(&object->registryLink);
}

double Ixo::getFrameTime() const
{
    return frameTimer.nextDeadline;
}

double Ixo::getFrameDelta() const
{
    double delta = frameTimer.nextDeadline - frameTimer.previousDeadline;
    if (!bReleaseMode && input)
    {
        if (input->keyDown[DIK_F11])
            delta *= 5.0;
        else if (input->keyDown[DIK_F10])
            delta /= 10.0;
    }
    return delta;
}

float Ixo::getAverageFrameTime() const
{
    if (frameNumber <= 0)
        return 0.0f;
    return static_cast<float>(totalBusyTime * 1000.0 / frameNumber);
}

void Ixo::saveUserConfig()
{
    if (graphics)
        graphics->saveSettings();
    if (audio)
        audio->saveSettings();
    userConfig->setInt(ENGINE_SECTION, L"defaultLanguage", defaultLanguage);
    userConfig->save();
}

void Ixo::sdlOnEvent(const SDL_Event& event)
{
    if (event.type == SDL_ACTIVEEVENT)
    {
        std::wstring state;
        if (event.active.state & SDL_APPMOUSEFOCUS)
            state += L"SDL_APPMOUSEFOCUS ";
        if (event.active.state & SDL_APPINPUTFOCUS)
            state += L"SDL_APPINPUTFOCUS ";
        if (event.active.state & SDL_APPACTIVE)
            state += L"SDL_APPACTIVE ";
        LOG_FUNCTION(L"sdlOnEvent", L"SDL_ACTIVEEVENT: gain=%d, state=%s", event.active.gain, state.c_str());
    }
    if (input)
        input->handleEvent(event);
}

void Ixo::changeIXOmode(int target)
{
    double now = getGameTime();
    LOG_FUNCTION(L"changeIXOmode", L"Change request from %d to %d (t=%.3lf).", mode, target, now);
    if (bShutdownInProgress)
    {
        LOG_FUNCTION(L"changeIXOmode", L"Shutdown in progress -- ignoring.");
        return;
    }
    for (;;)
    {
        if (mode == target)
        {
            LOG_FUNCTION(L"changeIXOmode", L"Mode change complete.");
            return;
        }
        int oldMode = mode;
        int step = mode < target ? mode + 1 : mode - 1;
        mode = step;
        LOG_FUNCTION(L"changeIXOmode", L"Changing mode from %d to %d.", oldMode, step);
        if (audio)
            audio->onIXOmodeChange(oldMode, step);
        if (graphics)
            graphics->onIXOmodeChange(oldMode, step);
        if (input)
            input->onIXOmodeChange(oldMode, step);
        LOG_FUNCTION(L"changeIXOmode", L"Notifying %d objects.", registry.countChildren());
        forEachRegistered([oldMode, step](IxoBase* object) { object->onIXOmodeChange(oldMode, step); });
    }
}

void Ixo::zeroFrameCounters()
{
    statRenderablesConsidered = 0;
    statRenderablesVisible = 0;
    statVertices = 0;
    statTexturesUsed = 0;
    statTexelsUsed = 0;
    statCollisions = 0;
    statVBufferWrites = 0;
    statUpdateVisuals = 0;
    statInvXforms = 0;
}

void Ixo::frame(Context* root)
{
    // Saves written in the background report their failures on this thread (SaveWriter.h).
    if (fileManager)
        fileManager->saveWriter().reportFailures();
    bool bTick = false;
    switch (mode)
    {
    case IXO_MODE_OK:
        if (!bHasFocus)
        {
            changeIXOmode(IXO_MODE_INACTIVE);
            return;
        }
        bTick = true;
        break;
    case IXO_MODE_INACTIVE:
        if (bHasFocus)
        {
            changeIXOmode(IXO_MODE_OK);
            return;
        }
        if (graphics && graphics->bFullScreen)
        {
            changeIXOmode(IXO_MODE_PRESENTATION_LOST);
            return;
        }
        if (bTickWhilePaused)
            bTick = true;
        else
            sleep(500);
        break;
    case IXO_MODE_PRESENTATION_LOST:
        if (!bHasFocus)
        {
            sleep(100);
            return;
        }
        if (graphics)
            graphics->restorePresentation(true);
        changeIXOmode(IXO_MODE_INACTIVE);
        return;
    default:
        break;
    }
    zeroFrameCounters();

    if (bTick)
    {
        ++frameNumber;
        if (input)
            input->update();
        if (audio)
            audio->update();
        statistics.tickStart = getGameTime();
        statistics.busyStart = getGameTime();
        if (previousFrameEndTime == 0.0)
            previousFrameEndTime = statistics.busyStart;
        if (root)
        {
            root->tickFrame(0.0, 0.0);
            if (pointerRouter)
                pointerRouter->update(root);
        }
        statistics.tickEnd = getGameTime();
        if (console)
            console->tickFrame(0.0, 0.0);
        statistics.consoleEnd = getGameTime();
    }

    if (graphics)
        graphics->setInitialFrameRenderState();
    if (root)
        root->renderFrame();

    if (!bTick)
    {
        if (graphics)
            graphics->present();
    }
    else
    {
        statistics.takeFrame(*this, getGameTime());

        if (input && input->keyDown[DIK_F9] && !input->keyDownPrevious[DIK_F9])
            takeScreenshot();
        if (console)
            console->renderFrame();
        if (debugLevel != 0)
            DebugOverlay::draw(*this);
        const double overlayEnd = getGameTime();
        if (graphics)
            graphics->present();
        const double presentEnd = getGameTime();
        frameTimer.wait();
        statistics.endFrame(overlayEnd, presentEnd, getGameTime());
    }

    if (input)
        input->nextTypedCharacter();
    if (frameNumber % 1000 == 0)
        glErrorCount = 0;
    if (graphics)
    {
        if (graphics->latchedGLError != 0)
            applyGLErrorPolicy(graphics->latchedGLError);
        graphics->latchedGLError = 0;
    }
    // A reset requested while the engine is not running waits until it runs again, where it
    // goes through the presentation-lost mode like any other.
    if (bResetPresentation && mode == IXO_MODE_OK)
    {
        changeIXOmode(IXO_MODE_PRESENTATION_LOST);
        bResetPresentation = false;
    }
}

void Ixo::takeScreenshot()
{
    std::wstring path = formatString(L"%s%s %s %.3lf.%s", getUserDataFolder().c_str(), BUILD_ID,
                                     DateTime::now().toString().c_str(), getGameTime(), L"jpg");
    graphics->saveScreenshot(path);
}

void Ixo::applyGLErrorPolicy(uint32_t error)
{
    LOG_FUNCTION(L"frame", L"WARNING: Frame %d OpenGL error is %s!", frameNumber,
                 ErrorManager::getGLErrorName(error).c_str());
    ++glErrorCount;
    // The report names the frame loop and its fixed place, whichever helper applies the policy.
    if (glErrorCount > 10)
        ErrorManager::fatal("frame", __FILE__, 718, L"Excessive OpenGL errors.");
    const int64_t texturesBefore = residentTextureBytes;
    changeIXOmode(IXO_MODE_PRESENTATION_LOST);
    LOG_FUNCTION(L"frame", L"Purged %lldK textures.", kilobytes(texturesBefore - residentTextureBytes));
}

void Ixo::onLowMemoryWarning()
{
    LOG_FUNCTION(L"onLowMemoryWarning", L"Received memory warning.");
    if (mode == IXO_MODE_PRESENTATION_LOST)
        return;
    const int64_t textures = residentTextureBytes;
    const int64_t sounds = residentSoundBytes;
    const int64_t streams = residentStreamBytes;
    LOG_FUNCTION(L"onLowMemoryWarning", L"Using %lldK textures, %lldK sounds, %lldK streams (approx.).",
                 kilobytes(textures), kilobytes(sounds), kilobytes(streams));
    double start = getGameTime();
    LOG_FUNCTION(L"onLowMemoryWarning", L"Notifying %d objects.", registry.countChildren());
    forEachRegistered([](IxoBase* object) { object->onMemoryWarning(); });
    LOG_FUNCTION(L"onLowMemoryWarning", L"Handled memory warning in %.3lf ms.",
                 (getGameTime() - start) * 1000.0);
    LOG_FUNCTION(L"onLowMemoryWarning", L"Now using %lldK textures, %lldK sounds, %lldK streams.",
                 kilobytes(residentTextureBytes), kilobytes(residentSoundBytes),
                 kilobytes(residentStreamBytes));
    LOG_FUNCTION(L"onLowMemoryWarning", L"Purged %lldK textures, %lldK sounds, %lldK streams.",
                 kilobytes(textures - residentTextureBytes), kilobytes(sounds - residentSoundBytes),
                 kilobytes(streams - residentStreamBytes));
}
