#ifndef PUFF_H
#define PUFF_H

#include "Sprite.h"

// The little cloud left where an item was collected: "bmp_smokeBubble" from frame 0, gone when
// its frame chain ends.
class Puff : public Sprite
{
public:
    Puff(double x, double y);
    ~Puff() override;

    // A puff at (x, y) in the running game's front effect layer.
    static void release(double x, double y);
};

#endif
