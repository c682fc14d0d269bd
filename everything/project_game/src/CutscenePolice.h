#ifndef CUTSCENEPOLICE_H
#define CUTSCENEPOLICE_H

#include "ContextCutscene.h"
#include "SoundChannel.h"

class EngineFlame;
class Sprite;

// Venus (system 8): the fighter races up past a roadside billboard; a police car hidden behind
// it switches on its siren and pulls out after it, up the screen.
class CutscenePolice : public ContextCutscene
{
public:
    CutscenePolice();
    // The siren channel goes with the scene.
    ~CutscenePolice() override;

    void renderOverlay() override;
    // Stops the siren before the music fades.
    void onClosedHook(bool closing) override;

    Sprite* car;               // a child of the scene
    EngineFlame* carFlameLeft; // children of the scene, drawn under the car
    EngineFlame* carFlameRight;
    SoundChannel siren; // "wav_policeSiren", a loop

protected:
    // The chase as a scene sets it: where the hero flies up and how long it stays gone, where
    // the car waits (behind the billboard or not), and when the siren starts the car climbing
    // at carClimb pixels a draw.
    CutscenePolice(double heroX, double heroGoneWait, double carY, bool bBillboard, double sirenAt,
                   double carClimb);

private:
    // Both car flames under the car's tail.
    void placeCarFlames();

    double sirenAt; // game seconds
    double carClimb;
};

#endif
