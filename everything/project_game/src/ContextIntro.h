#ifndef CONTEXTINTRO_H
#define CONTEXTINTRO_H

#include "ContextGameBase.h"
#include "EngineFlame.h"
#include "MenuLogo.h"

class IntroChicken;
class Skin;
class Sprite;

// The opening scene, pushed over the main menu at start-up: the title picture with the game's
// logo, then a flight over the solar system to the Earth with story captions, a fighter that
// shoots a lone chicken, the flock that follows it, a record scratch and the fighter turning
// to leave. The whole timeline runs in renderOverlay against the game clock, each moment fired
// once; the scene closes itself after END_TIME game seconds, or at once on Escape, a fire key
// or a click.
//
// The world scroll starts at (640, 0) and pans left one pixel per draw until the Earth is
// centred. The scratch stops the music and the menu music comes back 2.6 game seconds later; a
// scene closed between the two brings the menu music back itself, so the main menu is never
// left silent. Closing also ends whatever of its own sounds still plays.
class ContextIntro : public ContextGameBase
{
public:
    static const int PLANET_COUNT = 11; // Pluto .. Mercury, then the Sun

    // The moments of the timeline, game seconds.
    static constexpr double LOGO_TIME = 2.6;           // the logo joins the title picture
    static constexpr double SOLAR_SYSTEM_TIME = 13.0;  // sky, planets, the first captions
    static constexpr double PAN_TIME = 14.3;           // the view starts panning to the Earth
    static constexpr double VISITOR_TIME = 41.6;       // the captions of the lone visitor
    static constexpr double SHIP_TIME = 57.2;          // the fighter and the lone chicken
    static constexpr double SHOT_TIME = 59.8;          // the fighter fires
    static constexpr double FLOCK_TIME = 63.7;         // the flock comes in from the left
    static constexpr double SCRATCH_TIME = 66.3;       // music off, the fighter turns round
    static constexpr double ENGINE_TIME = 66.95;       // the engine starts
    static constexpr double MUSIC_TIME = 68.9;         // the menu music again
    static constexpr double REVENGE_TIME = 96.2;       // the closing captions
    static constexpr double END_TIME = 126.1;          // the scene closes

    ContextIntro();
    // Deletes the ship (the other sprites are children).
    ~ContextIntro() override;

    // Always fades in from black over two seconds.
    void onEnterHook(bool firstTime) override;
    // The timeline.
    void renderOverlay() override;
    // Brings back the menu music when the scratch stopped it and ends the scene's sounds.
    void onClosedHook(bool closing) override;

    // Planet i's x in world pixels, from its distance to the Sun (astronomical units):
    // trunc(320 - (500 ln(1 + d) + 100)); the Sun (index 10) stands at 320.
    static int planetX(int index);

    Sprite* ship;              // the fighter seen from the side; owned, drawn by the scene
    Sprite* shot;              // the fighter's one shot while it flies; a child
    EngineFlame flame;         // the fighter's engine, drawn by the scene
    IntroChicken* loneChicken; // the chicken that is shot; a child
    MenuLogo logo;             // ticked and drawn by the scene from LOGO_TIME to SOLAR_SYSTEM_TIME
    int planetTable[PLANET_COUNT];
    bool bMusicStopped; // the scratch stopped the music and the menu music is not back yet

private:
    ContextIntro(const ContextIntro&) = delete;
    ContextIntro& operator=(const ContextIntro&) = delete;

    void drawTitlePicture();
    void addCaption(int textId, double delay);
    void showSolarSystem();
    void panTowardsEarth();
    void flyIn();
    void addFlock();
    void leave();

    Skin* titlePicture; // "intro:0"; the resource manager's
};

#endif
