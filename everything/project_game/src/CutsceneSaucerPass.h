#ifndef CUTSCENESAUCERPASS_H
#define CUTSCENESAUCERPASS_H

#include "ContextCutscene.h"
#include "PingPongCounter.h"
#include "SoundChannel.h"

class Sprite;

// Earth (system 7): a flying saucer cruises in from the left towards a give-way sign, brakes
// hard and honks while the fighter races past it up the screen, then speeds off to the right.
class CutsceneSaucerPass : public ContextCutscene
{
public:
    CutsceneSaucerPass();
    // The engine channel goes with the scene.
    ~CutsceneSaucerPass() override;

    void renderOverlay() override;
    // Stops the saucer's engine before the music fades.
    void onClosedHook(bool closing) override;

    Sprite* saucer;                  // a child of the scene
    double saucerSpeed;              // pixels per draw, to the right
    PingPongCounter saucerAnimation; // over the saucer's frames
    SoundChannel engineSound;        // "wav_jetsonsEngine", a loop
};

#endif
