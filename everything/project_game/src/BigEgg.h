#ifndef BIGEGG_H
#define BIGEGG_H

#include "Enemy.h"

// A large egg falling straight down; shot on screen, it hatches a plain chicken.
class BigEgg : public Enemy
{
public:
    // fallSpeed in pixels per draw, kept as the path mover's speed (no path is followed).
    BigEgg(double x, double y, int32_t fallSpeed);
    ~BigEgg() override;

    // Falls and draws; gone unscored once below the screen.
    void draw() override;
    void die(int32_t player) override;
};

#endif
