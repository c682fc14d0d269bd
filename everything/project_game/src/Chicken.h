#ifndef CHICKEN_H
#define CHICKEN_H

#include "Enemy.h"
#include "PingPongCounter.h"

class GameSound;
class SurfaceChain;

// The plain chicken: flaps, lays eggs and wanders for ever between random points of the upper
// screen once its first path and wait have run out.
class Chicken : public Enemy
{
public:
    // variant 0..7 selects the colour set and raises the kill score.
    Chicken(double x, double y, int32_t variant, double waitSeconds);
    ~Chicken() override;

    void draw() override;
    void die(int32_t player) override;
    // Knocks the chicken back 10 pixels, then damages it.
    void damage(int32_t amount, int32_t player) override;
    // Queues a segment to a random point of the upper screen.
    void onPathFinished() override;

    // The frame set of a colour variant 0..7.
    static SurfaceChain* variantFrames(int32_t variant);

    // What the plain, rotating and diving chickens share, for the running star system: hit
    // points, kill score (raised by the colour variant) and the drop table.
    static void applySettings(Enemy* chicken, int32_t variant);
    // Knocked back 10 pixels up, then Enemy::damage.
    static void knockBack(Enemy* chicken, int32_t amount, int32_t player);
    // A ring of smoke and a sound at the chicken; the caller then lets Enemy::die score it.
    static void puff(Enemy* chicken, GameSound* sound);

    PingPongCounter animation;
    int32_t variant;
};

#endif
