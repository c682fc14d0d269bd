#ifndef GAMESOUND_H
#define GAMESOUND_H

#include "IxoBase.h"

class Sound;

// A sound of the game, played centred or panned by its place on the game screen.
class GameSound : public IxoBase
{
public:
    // The sound stays the resource manager's.
    explicit GameSound(Sound* sound);
    ~GameSound() override;

    // Centred, with the sound's random pitch range.
    void play();
    // Once at its own pitch, panned by the game x (world scroll taken off): the screen's left
    // and right edges pan to -0.25 and 0.25. Nothing when its repeat interval has not passed.
    void playAt(double x);
    // The pan of playAt at x.
    static float panAt(double x);

    Sound* sound; // not owned

private:
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;
};

#endif
