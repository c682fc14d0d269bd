/*
 * Runs the opening scene from renderOverlay, which picks a phase from ranges of the game clock and
 * fires each one-off moment through timePassed. In the title phase the picture and logo are drawn
 * directly. From the solar system onward the scene adds children (sky, planets, captions,
 * chickens, the shot, explosions, smoke), which the base draws before the overlay. The fighter and
 * its flame are drawn by the overlay itself, so they appear over the children. planetTable is
 * filled once by the constructor and is read both for placing the planets and as the pan's
 * stopping point.
 */
#include "ContextIntro.h"

#include <cmath>

#include "Caption.h"
#include "ContextManager.h"
#include "Explosion.h"
#include "GameGlobal.h"
#include "GUItransitionOverlay.h"
#include "GameSound.h"
#include "IntroChicken.h"
#include "Ixo.h"
#include "IxoAudio.h"
#include "Mixer.h"
#include "MixerOGGstatic.h"
#include "Renderable.h"
#include "ResourceManager.h"
#include "SharedRandom.h"
#include "SkyBackground.h"
#include "Skin.h"
#include "Smoke.h"
#include "Sound.h"
#include "Sprite.h"
#include "SurfaceChain.h"
#include "TextId.h"

namespace
{

// Distances of Pluto .. Mercury from the Sun, astronomical units (the asteroid belt at 3.0).
const double PLANET_DISTANCES[ContextIntro::PLANET_COUNT - 1] = {39.5, 30.1, 19.2, 9.5, 5.2,
                                                                 3.0,  1.5,  1.0,  0.67, 0.39};
// Index into PLANET_DISTANCES and planetTable, the entry at 1.0 astronomical units.
const int EARTH = 7;

// Captions stand low in the middle of the screen and show for 2.6 game seconds.
const double CAPTION_X = 320.0;
const double CAPTION_Y = 400.0;
// The delays the callers pass step by this duration or multiples of it, so captions queued
// together follow one another.
const double CAPTION_DURATION = 2.6;

// The fighter and the chickens fly at this height of the game screen.
const double FLIGHT_Y = 260.0;

// What the scene plays and ends when it closes.
GameSound* GameGlobal::*const SCENE_SOUNDS[] = {&GameGlobal::wavWeaponLaser, &GameGlobal::wavChickenHit,
                                                &GameGlobal::wavRecordscratch, &GameGlobal::wavEngineStart};

} // namespace

int ContextIntro::planetX(int index)
{
    // Any index from PLANET_COUNT - 1 up returns 320 before the table is read, so the ten-entry
    // table is never read past its end.
    if (index >= PLANET_COUNT - 1)
        return 320;
    // static_cast truncates toward zero. For the Earth, 500 ln 2 + 100 ≈ 446.6 gives trunc(-126.6)
    // = -126. For Pluto, 500 ln 40.5 + 100 ≈ 1950.7 gives -1630.
    return static_cast<int>(320.0 - (500.0 * std::log(1.0 + PLANET_DISTANCES[index]) + 100.0));
}

ContextIntro::ContextIntro()
    : ship(nullptr), shot(nullptr), loneChicken(nullptr), logo(true), bMusicStopped(false), titlePicture(nullptr)
{
    bDeleteWhenClosed = true;
    bEscapeCloses = true;
    bAnyKeyCloses = true;

    logo.position = Vector3(0.0f, 100.0f, 0.0f);
    logo.scale = Vector3(0.8f, 1.0f, 1.0f);
    logo.fadeIn = 0.5;
    logo.updateVisuals();

    // Filled once so that showSolarSystem and panTowardsEarth read the same positions.
    for (int i = 0; i < PLANET_COUNT; ++i)
        planetTable[i] = planetX(i);

    titlePicture = static_cast<Skin*>(getResourceManager()->find(L"intro:0", true));

    // ContextGameBase::onEnterHook copies these saved values into the world scroll on entry, which
    // is how the starting view takes effect.
    savedScrollX = 640.0;
    savedScrollY = 0.0;
}

ContextIntro::~ContextIntro()
{
    delete ship;
}

void ContextIntro::onEnterHook(bool firstTime)
{
    // The base call restores the scroll and sets the fade target. The overlay is then forced to
    // fully black whatever bFadeIn and bSkipFade said.
    ContextGameBase::onEnterHook(firstTime);
    GUItransitionOverlay* overlay = getGameGlobal()->contextManager->transitionOverlay;
    overlay->currentValue = 1.0f;
    overlay->targetValue = 0.0f;
}

void ContextIntro::onClosedHook(bool closing)
{
    ContextGameBase::onClosedHook(closing);
    GameGlobal* global = getGameGlobal();
    // Still set only when the scene closes between SCRATCH_TIME and MUSIC_TIME, the window in
    // which the music is off.
    if (bMusicStopped)
    {
        global->playMusic(L"musicMenu");
        bMusicStopped = false;
    }
    // Without an active mixer nothing is stopped. Otherwise each listed sound that has a sample is
    // stopped, so a laser or scratch still sounding does not carry over.
    if (Mixer* mixer = IxoAudio::activeMixer())
    {
        for (GameSound* GameGlobal::*sound : SCENE_SOUNDS)
        {
            Sound* effect = (global->*sound)->sound;
            if (effect->pSample)
                mixer->stopSource(effect->pSample);
        }
    }
}

void ContextIntro::drawTitlePicture()
{
    Renderable picture;
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    const Vector3 scale(0.8f, 0.8f, 1.0f);
    picture.set(titlePicture, &origin, nullptr, &scale, 0, nullptr);
    picture.render();
}

void ContextIntro::addCaption(int textId, double delay)
{
    appendChild(new Caption(CAPTION_X, CAPTION_Y, textId, getGameGlobal()->gameFontLarge, delay, CAPTION_DURATION));
}

void ContextIntro::showSolarSystem()
{
    GameGlobal* global = getGameGlobal();
    // Appended before the planets, so as a child it is drawn first and the planets over it.
    appendChild(new SkyBackground(true));
    for (int i = 0; i < PLANET_COUNT; ++i)
        appendChild(new Sprite(planetTable[i], 239.0, global->bmpPlanets->getSurf(i)));
    addCaption(TXT_INTRO1, 2.6);
    addCaption(TXT_INTRO2, 5.2);
    addCaption(TXT_INTRO3, 20.8);
    addCaption(TXT_INTRO4, 23.4);
}

void ContextIntro::panTowardsEarth()
{
    GameGlobal* global = getGameGlobal();
    // Moves one pixel per draw, so the pan speed follows the frame rate. It stops at
    // planetTable[EARTH] - 320 = -126 - 320 = -446, that is, 1086 draws after the start at 640.
    if (global->scrollX > planetTable[EARTH] - 320)
        global->scrollX -= 1.0;
}

void ContextIntro::addFlock()
{
    // Far and slow first, near and fast last, so the nearest are drawn over the rest.
    const struct
    {
        int count;
        double speed;
        int right;  // world x of the group's right edge; it is 640 pixels wide
        int top;    // game y of the group's top edge
        int height; // pixels
    } groups[] = {{120, 1.0, -640, 10, 460}, {60, 2.0, -960, 20, 440}, {10, 4.0, -1600, 30, 420}};
    for (const auto& group : groups)
    {
        for (int i = 0; i < group.count; ++i)
        {
            // Two separate draws keep x and y independent. Taking them into named values first
            // also fixes their order, which function arguments would leave unspecified.
            const int r1 = sharedRandom();
            const int r2 = sharedRandom();
            appendChild(new IntroChicken(group.right - r1 % 640, group.top + r2 % group.height, group.speed));
        }
    }
}

void ContextIntro::flyIn()
{
    GameGlobal* global = getGameGlobal();
    // shot is non-null only from SHOT_TIME until the hit. The test is on x alone: once the shot,
    // moving 10 pixels left per draw, is at or past the chicken's x, the chicken is hit.
    if (shot)
    {
        shot->x -= 10.0;
        if (loneChicken->x > shot->x)
        {
            // Subtracting the scroll turns the chicken's world position into a screen position for
            // the explosion.
            appendChild(new Explosion(loneChicken->x - global->scrollX, loneChicken->y - global->scrollY, 50, 3.0,
                                      0.0, 2.0 * M_PI));
            global->wavChickenHit->play();
            loneChicken->bFastFlap = true;
            loneChicken->speed = -6.0;
            // The shot is removed from the children before it is deleted, and shot is nulled so
            // the hit runs only once.
            removeChild(shot);
            delete shot;
            shot = nullptr;
        }
    }
    ship->x -= 5.0;
    // Flying left, the flame sits 16 pixels to the ship's right. Both are drawn here, after the
    // scene's children.
    flame.targetLevel = 3;
    flame.x = ship->x + 16.0;
    flame.y = ship->y + 5.0;
    flame.draw();
    ship->draw();
}

void ContextIntro::leave()
{
    GameGlobal* global = getGameGlobal();
    // After the turn the ship moves right 10 pixels per draw, with a bigger flame on its left.
    // Each draw also adds a smoke puff at the flame.
    ship->x += 10.0;
    flame.targetLevel = 5;
    flame.x = ship->x - 16.0;
    flame.y = ship->y + 5.0;
    flame.draw();
    ship->draw();
    appendChild(new Smoke(flame.x - global->scrollX, flame.y - global->scrollY, 12, 1.5, 0.0, 2.0 * M_PI));
}

void ContextIntro::renderOverlay()
{
    GameGlobal* global = getGameGlobal();
    // Each branch only tests the moments inside its own range, because timePassed is true only in
    // the frame whose clock crosses the moment.
    const double t = gameTime;
    if (t < LOGO_TIME)
    {
        drawTitlePicture();
    }
    else if (t < SOLAR_SYSTEM_TIME)
    {
        drawTitlePicture();
        // The logo is ticked with the base screen's time and step, not with the 1.2-times game
        // clock.
        logo.tick(Context::contextTime, contextStep);
        logo.render();
    }
    else if (t < PAN_TIME)
    {
        if (timePassed(SOLAR_SYSTEM_TIME))
            showSolarSystem();
    }
    else if (t < SCRATCH_TIME)
    {
        panTowardsEarth();
        if (timePassed(VISITOR_TIME))
        {
            addCaption(TXT_INTRO5, 0.0);
            addCaption(TXT_INTRO6, 2.6);
            addCaption(TXT_INTRO7, 5.2);
            addCaption(TXT_INTRO8, 7.8);
            addCaption(TXT_INTRO9, 13.0);
        }
        if (timePassed(SHIP_TIME))
        {
            // Placed relative to the current scroll, so both start beyond the right edge of the
            // 640-wide view: the fighter 960 pixels in, the chicken 660. Only the chicken becomes
            // a child.
            ship = new Sprite(global->scrollX + 960.0, FLIGHT_Y, global->bmpFighterSideView->getSurf(0));
            loneChicken = new IntroChicken(global->scrollX + 660.0, FLIGHT_Y, -3.0);
            appendChild(loneChicken);
        }
        if (timePassed(SHOT_TIME))
        {
            // The shot starts at the ship's position, one pixel lower.
            shot = new Sprite(ship->x, ship->y + 1.0, global->bmpCrystal->getSurf(24));
            appendChild(shot);
            global->wavWeaponLaser->play();
        }
        if (timePassed(FLOCK_TIME))
            addFlock();
        // ship stays null until SHIP_TIME, so flyIn cannot run earlier.
        if (ship)
            flyIn();
    }
    else
    {
        if (timePassed(SCRATCH_TIME))
        {
            // The music is stopped outright, not faded. bMusicStopped records this so onClosedHook
            // can restore the menu music if the scene ends first.
            if (IxoAudio* audio = getIXO()->audio)
                audio->stopMusic();
            bMusicStopped = true;
            global->wavRecordscratch->play();
            if (ship)
            {
                // The fighter switches to frame 1 and jumps to 540 pixels left of the view. From
                // there leave() carries it right at 10 pixels per draw.
                ship->frame = global->bmpFighterSideView->getSurf(1);
                ship->x = global->scrollX - 540.0;
            }
        }
        if (timePassed(ENGINE_TIME))
            global->wavEngineStart->play();
        if (timePassed(MUSIC_TIME))
        {
            global->playMusic(L"musicMenu");
            // Cleared here, so a later close does not restart the menu music a second time.
            bMusicStopped = false;
        }
        if (timePassed(REVENGE_TIME))
        {
            addCaption(TXT_INTRO10, 0.0);
            addCaption(TXT_INTRO11, 2.6);
            addCaption(TXT_INTRO12, 7.8);
            addCaption(TXT_INTRO13, 13.0);
        }
        if (timePassed(END_TIME))
            bFinished = true;
        if (ship)
            leave();
    }
}
