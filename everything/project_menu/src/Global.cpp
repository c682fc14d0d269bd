/*
 * Implements the application object's start-up, teardown and settings application, plus static
 * helpers for number and time text and for globe, angle and random-colour maths. The configuration
 * member has already read its file when the constructor body runs, so the constructor reads only
 * the profiles. initPreLoader must run before initPostLoader, because the latter pushes onto the
 * screen stack the former creates. The destructor releases screens before the objects they may use
 * and clears the accessor, so a rebuilt object after a restart never sees a dangling pointer.
 * applySettings indexes tables with stored values, so the record must be in range first.
 */
#include "Global.h"

#include <cmath>
#include <cstdio>

#include "ClassInfo.h"
#include "Console.h"
#include "ContextErrorReport.h"
#include "ContextLogo.h"
#include "ContextManager.h"
#include "ContextMenuBackground.h"
#include "ErrorManager.h"
#include "FileManager.h"
#include "FrameTimer.h"
#include "GUIthemeMinimal.h"
#include "GUIthemeStandard.h"
#include "Ixo.h"
#include "IxoAudio.h"
#include "IxoBase.h"
#include "IxoGraphics.h"
#include "IxoInput.h"
#include "Language.h"
#include "Loader.h"
#include "Logger.h"
#include "MusicStream.h"
#include "ResourceManager.h"
#include "RuntimeClassManager.h"
#include "SharedRandom.h"
#include "SnowLayer.h"
#include "Texture.h"
#include "TimeKeeper.h"
#include "WideString.h"

namespace
{
// The one object getGlobal returns. Only setGlobal changes it, and the destructor calls setGlobal
// only while it still points at the object being destroyed.
Global* theApplication = nullptr;

const double PI = 3.14159265358979323846;
}

bool bRestartRequested = false;

Global* getGlobal()
{
    return theApplication;
}

void setGlobal(Global* global)
{
    theApplication = global;
}

// Every owned pointer starts null, so the destructor's deletes do nothing for an object whose
// start-up never ran.
Global::Global()
    : fontTiny(nullptr), fontSmall(nullptr), fontMedium(nullptr), fontLarge(nullptr), contextManager(nullptr),
      menuBackground(nullptr), snowLayer(nullptr), standardTheme(nullptr), minimalTheme(nullptr),
      resourceNode(nullptr), highlightedHighscoreRow(-1)
{
    // configuration has read ".hst" in its constructor; the profiles read ".pro" here.
    profiles.init();
}

Global::~Global()
{
    // Screens may hold skins, sounds and fonts of the resource node, so they go first, top
    // first, while all of that still exists.
    if (contextManager)
        contextManager->releaseScreens();
    // resourceNode is deleted last, after every other owned object.
    delete menuBackground;
    menuBackground = nullptr;
    delete snowLayer;
    snowLayer = nullptr;
    delete standardTheme;
    standardTheme = nullptr;
    delete minimalTheme;
    minimalTheme = nullptr;
    delete contextManager;
    contextManager = nullptr;
    delete resourceNode;
    resourceNode = nullptr;
    // The fonts are resources under resourceNode, so their pointers are only cleared here and
    // never deleted.
    fontTiny = fontSmall = fontMedium = fontLarge = nullptr;
    // The accessor must never outlive its object: the next application object's constructor
    // (on a restart) already asks for it.
    if (getGlobal() == this)
        setGlobal(nullptr);
    // profiles then configuration are destroyed (and saved) after this body.
}

void Global::initPreLoader()
{
    RuntimeClassManager* m = RuntimeClassManager::getInstance();
    m->buildClassArray();
    // A bad class registry stops start-up here, before anything is created.
    ASSERT(!m->bBadClasses);

    Ixo* ixo = getIXO();
    if (ixo && !ixo->bReleaseMode && ixo->console)
    {
        // Debug console only: the class list and the record sizes, which can be compared with the
        // asserted layout (3280 and 296 bytes).
        for (ClassInfo* info : m->classArray)
            Console::print(L"%d (%08x): %s", info->index, info->id, info->name.c_str());
        Console::print(L"sizeof(bool)=%d", int(sizeof(bool)));
        Console::print(L"sizeof(GameConfiguration)=%d", int(sizeof(GameConfiguration)));
        Console::print(L"sizeof(HIGHSCOREENTRY)=%d", int(sizeof(HIGHSCOREENTRY)));
        Console::print(L"sizeof(ProfileData)=%d", int(sizeof(ProfileData)));
        Console::print(L"sizeof(ProfileManager)=%d", int(sizeof(ProfileManager)));
    }

    resourceNode = new IxoBase();
    // The main archive is mounted before any texture is registered.
    ixo->fileManager->useWad(getMainArchivePath());
    registerTexture(L"gui-game-progressBar", new Texture(L"welko-edition/gfx/gui/game/progressbar.tga", 2));
    registerTexture(L"mousePointer", new Texture(L"gfx/gui/game/mousepointer.tga", 0));
    contextManager = new ContextManager();
    contextManager->push(new Loader());
}

void Global::initPostLoader()
{
    // No loading step names the themes' frame textures; they must be registered before a
    // theme can style anything.
    GUItheme::registerTextures();
    // Pushes put the newest screen on top. The game's screens go in first, then the logo above
    // them, then the error report above the logo.
    standardTheme = new GUIthemeStandard();
    minimalTheme = new GUIthemeMinimal();
    menuBackground = new ContextMenuBackground();
    snowLayer = new SnowLayer();
    loadResources();
    contextManager->push(new ContextLogo());
    if (ContextErrorReport::reportExists())
        contextManager->push(new ContextErrorReport());
    LOG_FUNCTION(L"initPostLoader", L"Global initialization complete at t=%.3lf sec.", getGameTime());
}

void Global::applySettings(int width, int height)
{
    // Indexed by soundQuality 0..2.
    static const int32_t outputRates[3] = {11025, 22050, 44100}; // Hz by soundQuality

    Ixo* ixo = getIXO();
    if (!ixo)
        return;
    // The loaded record is brought into range, so frameRate >= 1 and soundQuality is 0..2.
    ixo->frameTimer.reset(1.0 / configuration.frameRate);
    if (ixo->audio)
    {
        ixo->audio->frequency = outputRates[configuration.soundQuality];
        if (configuration.bMuteAudio)
        {
            // Muting sets the device volumes to 0 and leaves the stored volumes as they are, so
            // unmuting restores them.
            ixo->audio->setSoundVolume(0.0f);
            ixo->audio->setMusicVolume(0.0f);
        }
        else
        {
            // The steps 0..24 map to 0..1; 12 gives 0.5.
            ixo->audio->setSoundVolume(configuration.soundVolume / 24.0f);
            ixo->audio->setMusicVolume(configuration.musicVolume / 24.0f);
        }
    }
    if (ixo->graphics)
    {
        ixo->graphics->changePresentationParameters(width, height, configuration.bFullScreen,
                                                    configuration.bAllowLetterbox,
                                                    configuration.bBilinearFilter, configuration.bUseVSync);
        // Only detail 1 counts as high; 0 is low.
        ixo->graphics->bHighDetail = configuration.detail > 0;
    }
    if (ixo->input)
        ixo->input->joystickDeadZone = configuration.joystickDeadZone / 24.0 * 0.5;
}

void Global::playMusic(const std::wstring& baseName)
{
    // Example: "Menu" with bOriginalMusic set looks up "MenuOriginal".
    std::wstring name = baseName + (configuration.bOriginalMusic ? L"Original" : L"Remastered");
    Ixo* ixo = getIXO();
    IxoBase* track = getResourceManager()->find(name, true);
    if (ixo->audio)
        ixo->audio->playMusic(static_cast<MusicStream*>(track));
}

void Global::saveUserData()
{
    LOG_FUNCTION(L"saveUserData", L"Saving.");
    // Order: profiles, then the settings record, then the engine's own user configuration.
    profiles.save();
    configuration.save();
    if (Ixo* ixo = getIXO())
        ixo->saveUserConfig();
}

std::wstring Global::formatThousands(int value)
{
    std::wstring text = formatString(L"%d", value);
    std::wstring separator = languageText(TXT_THOUSANDSEPARATOR, L",");
    // A minus sign is not a digit: groups are counted over the digits only.
    size_t digitsStart = (!text.empty() && text[0] == L'-') ? 1 : 0;
    // Offsets count from the end. Each insertion lengthens the text by the separator, so the next
    // group lies 3 + separator length further back.
    size_t step = 3 + separator.size();
    if (text.size() - digitsStart > 3)
    {
        // Trace for 1234567: offset 3 inserts at 4, giving "1234,567"; offset 7 inserts at 8 - 7 =
        // 1, giving "1,234,567"; offset 11 is not below 9, so the loop stops.
        for (size_t offset = 3; offset < text.size() - digitsStart; offset += step)
            text.insert(text.size() - offset, separator);
    }
    return text;
}

std::wstring Global::formatMinutesSeconds(double seconds)
{
    // Truncates; 125.9 gives 125, shown as "02:05". Minutes are not capped, so 6000 gives
    // "100:00".
    int s = static_cast<int>(seconds);
    return formatString(L"%02d:%02d", s / 60, s % 60);
}

std::wstring Global::formatPercentTenths(int tenths)
{
    std::wstring separator = languageText(TXT_DECIMALSEPARATOR, L".");
    // Example: 123 gives "12.3%".
    return formatString(L"%d%s%d%%", tenths / 10, separator.c_str(), tenths % 10);
}

Vector3 Global::globeVector(float longitude, float latitude)
{
    // Example: longitude 0, latitude 0 gives (0, 0, -1); longitude pi/2 gives (1, 0, 0); latitude
    // pi/2 gives (0, 1, 0).
    return Vector3(std::cos(latitude) * std::sin(longitude), std::sin(latitude),
                   -std::cos(latitude) * std::cos(longitude));
}

void Global::globeAngles(const Vector3& v, float& longitude, float& latitude)
{
    // Example: (1, 0, 0) gives atan2(0, 1) + pi/2 = pi/2. The added quarter turn can push the
    // result up to 3pi/2, so it is wrapped back.
    double lon = std::atan2(v.z, v.x) + PI / 2;
    if (lon > PI)
        lon -= 2 * PI;
    else if (lon < -PI)
        lon += 2 * PI;
    longitude = static_cast<float>(lon);
    // v must be unit length; an asin argument outside [-1, 1] yields NaN.
    latitude = std::asin(v.y);
}

Vector3 Global::randomPointOnCircle(const Vector3& centre, float radius)
{
    // One draw, divided by 65536, is taken as the fraction of a full turn.
    double a = sharedRandom() / 65536.0 * 2 * PI;
    return centre + Vector3(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0.0f) * radius;
}

uint32_t Global::randomColour()
{
    // mask is 1..6, never 0 or 7. So masks 1, 2 and 4 fill one channel and 3, 5 and 6 fill two;
    // the colour is never black or white.
    int mask = sharedRandom() % 6 + 1;
    uint32_t channels[3];
    for (int c = 0; c < 3; ++c)
        channels[c] = (mask & (1 << c)) ? 255u : uint32_t(sharedRandom() % 5) * 32u;
    return channels[0] | (channels[1] << 8) | (channels[2] << 16) | (255u << 24);
}

int Global::countBits(int value)
{
    int count = 0;
    // Each pass clears the lowest set bit. A negative value counts its two's-complement bits, so
    // -1 gives 32.
    for (uint32_t bits = static_cast<uint32_t>(value); bits; bits &= bits - 1)
        ++count;
    return count;
}

float Global::angleDifference(float from, float to)
{
    const double turn = 2 * PI;
    // fmod keeps the sign of its argument, so negative angles are shifted into [0, 2pi) below.
    double a = std::fmod(static_cast<double>(from), turn);
    double b = std::fmod(static_cast<double>(to), turn);
    if (a < 0)
        a += turn;
    if (b < 0)
        b += turn;
    if (a == b)
        return 0.0f;
    // Example: from 350 degrees (6.109) to 10 degrees (0.175), d = -5.93; adding 2pi gives 0.349,
    // a turn of +20 degrees.
    double d = b - a;
    if (d >= PI)
        d -= turn;
    else if (d <= -PI)
        d += turn;
    return static_cast<float>(d);
}
