#ifndef CUTSCENETRAFFICLIGHT_H
#define CUTSCENETRAFFICLIGHT_H

#include "ContextCutscene.h"
#include "PingPongCounter.h"
#include "SoundChannel.h"

class Sprite;

// Neptune (system 1): the fighter comes up to a traffic light floating in space and waits at it
// while a flying saucer hums across from left to right; then it flies on out of the top.
class CutsceneTrafficLight : public ContextCutscene
{
public:
    CutsceneTrafficLight();
    // The engine channel goes with the scene.
    ~CutsceneTrafficLight() override;

    void renderOverlay() override;
    // Stops the saucer's engine before the music fades.
    void onClosedHook(bool closing) override;

    Sprite* saucer;                  // a child of the scene
    PingPongCounter saucerAnimation; // over the saucer's frames
    SoundChannel engineSound;        // "wav_jetsonsEngine", a loop
};

#endif
