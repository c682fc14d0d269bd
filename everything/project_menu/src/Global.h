#ifndef GLOBAL_H
#define GLOBAL_H

#include <cstdint>
#include <string>

#include "GameConfiguration.h"
#include "ProfileManager.h"
#include "Vector3.h"

class ContextManager;
class ContextMenuBackground;
class FontQuad;
class GUIthemeMinimal;
class GUIthemeStandard;
class IxoBase;
class SnowLayer;

// The application object: what the application layer shares between screens. It owns the
// settings and highscores record, the player profiles, the screen stack and the node under which
// every named resource lives, and runs the start-up in two halves around the Loader.
// Exactly one exists at a time, built right after the engine and deleted before it; the game
// derives GameGlobal from it. Main thread only.
class Global
{
public:
    // Reads the settings and highscores file and the profiles file; creates nothing else.
    Global();
    // Releases the screens still on the stack (top first), the menu background, the snow layer,
    // the two themes, the stack, then every named resource; the profiles file is saved, then
    // the settings file (member destruction order).
    virtual ~Global();
    // The game's hook, called once by initPostLoader: looks up its resources and pushes its
    // first screens.
    virtual void loadResources() = 0;

    // Start-up before the loader, called once right after construction: checks the class
    // registry, mounts the main archive, registers the progress bar and pointer textures,
    // creates the screen stack and pushes the Loader.
    void initPreLoader();
    // Start-up after the loader, called once by its last step: the two themes (after their
    // frame textures are registered), the menu background and the snow layer, the game's
    // screens, the logo and, when an earlier run crashed, the error report.
    void initPostLoader();

    // Applies the stored settings to the engine's devices; width and height: the display mode
    // to switch to, -1 and -1 to keep the current one.
    void applySettings(int width, int height);
    // Plays baseName + "Original" or + "Remastered" as bOriginalMusic says; a missing track is fatal.
    void playMusic(const std::wstring& baseName);
    // Writes the profiles, the settings and highscores and the user configuration.
    void saveUserData();

    // Decimal with the current language's thousands separator every three digits.
    static std::wstring formatThousands(int value);
    // "mm:ss" of the whole seconds.
    static std::wstring formatMinutesSeconds(double seconds);
    // tenths / 10 with the language's decimal separator and a percent sign ("12.3%").
    static std::wstring formatPercentTenths(int tenths);
    // Unit vector of a point on the globe; longitude and latitude in radians.
    static Vector3 globeVector(float longitude, float latitude);
    // Inverse of globeVector; longitude in [-pi, pi].
    static void globeAngles(const Vector3& v, float& longitude, float& latitude);
    // centre + radius in a random direction of the xy plane (one draw of the shared generator).
    static Vector3 randomPointOnCircle(const Vector3& centre, float radius);
    // An opaque colour (bytes R, G, B, A as one little-endian word) with one to two full channels.
    static uint32_t randomColour();
    static int countBits(int value);
    // The signed turn from one angle to another, in (-pi, pi); radians.
    static float angleDifference(float from, float to);

    GameConfiguration configuration; // settings, bindings and highscores (".hst")
    ProfileManager profiles;         // current profile and the ten profiles (".pro"); destroyed,
                                     // and so saved, before the settings
    FontQuad* fontTiny;              // the four fonts; registered resources under resourceNode
    FontQuad* fontSmall;
    FontQuad* fontMedium;
    FontQuad* fontLarge;
    ContextManager* contextManager;        // the root context handed to the engine frame; owned
    ContextMenuBackground* menuBackground; // drifting scene behind every menu screen (their
                                           // pre-render object); owned
    SnowLayer* snowLayer;                  // snow over the main menu (its post-render object); owned
    GUIthemeStandard* standardTheme;       // the two looks of themed items (GUIitem); owned,
    GUIthemeMinimal* minimalTheme;         // from initPostLoader to destruction
    IxoBase* resourceNode;                 // parent of every named resource; owned
    std::wstring exitAddress;              // web address opened in a browser after the main loop
    int32_t highlightedHighscoreRow;       // Hall of Fame row 0..9 to highlight, -1 for none

private:
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;
};

// The application accessor: the application object, or null while none exists.
Global* getGlobal();
void setGlobal(Global* global);

// Creates the application object. Defined by the game, so that neither the engine nor the menus
// name the game's classes.
Global* createApplicationObject();

// Raised (with the engine's defaultLanguage set to -1) to have the main loop delete and rebuild
// the engine and the application object between two passes; only the main loop clears it.
extern bool bRestartRequested;

#endif
