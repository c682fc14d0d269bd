#ifndef CONTEXTCUTSCENE_H
#define CONTEXTCUTSCENE_H

#include "ContextGameBase.h"
#include "CutsceneShip.h"
#include "SkyBackground.h"

// The base of every cutscene: the start scene, the scene that opens each later star system and
// the results scene. A short game screen over a sky that follows the world scroll, with snow
// falling in front of everything; the cutscene music plays when in-game music is on. A fire key
// of either player or a click skips it (the screen stack does that, through bAnyKeyCloses); the
// stack deletes it when it closes, and closing fades the music out.
//
// The scene's `hero` is not one of its children: a system cutscene moves and draws it from its
// renderOverlay, so the drawing order of a frame is sky, children, overlay (hero), snow.
// The foregroundLayer (125 snowflakes) is the scene's own. Subclasses that own a sound channel stop it in
// their onClosedHook before calling this one's.
class ContextCutscene : public ContextGameBase
{
public:
    ContextCutscene();
    // The snow first, then the hero and the sky (member order).
    ~ContextCutscene() override;

    // Fades the current music to silence over one second.
    void onClosedHook(bool closing) override;

    SkyBackground sky; // the backgroundLayer
    CutsceneShip hero; // flown by the system cutscenes; not a child

protected:
    // The hero's pace: its path speed (pixels per draw) and the target size of both flames.
    void setHeroPace(double speed, int flame);
    // A leg of the hero's path that leaves the way the last one arrived and arrives with no
    // handle of its own.
    void heroTo(double x, double y);
    // The end of a system cutscene's frame: the scene closes once the hero's path has run out.
    void closeWhenHeroIsDone();

private:
    ContextCutscene(const ContextCutscene&) = delete;
    ContextCutscene& operator=(const ContextCutscene&) = delete;
};

#endif
