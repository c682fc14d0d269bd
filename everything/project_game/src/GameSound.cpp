#include "GameSound.h"

#include "GameGlobal.h"
#include "Sound.h"
#include "SoundChannel.h"

GameSound::GameSound(Sound* sound) : sound(sound) {}

GameSound::~GameSound() {}

void GameSound::play()
{
    sound->play();
}

float GameSound::panAt(double x)
{
    return static_cast<float>((x - getGameGlobal()->scrollX - 320.0) / 1280.0);
}

void GameSound::playAt(double x)
{
    // A started channel belongs to the mixer and plays to its end after its handle is gone.
    SoundChannel channel(sound);
    channel.setPan(panAt(x), 0.0);
    channel.play();
}
