#ifndef MOTHEREGG_H
#define MOTHEREGG_H

#include "Enemy.h"

// The giant egg of a boss wave: hovers in the middle of the screen firing rings of bullets. A
// lethal hit cracks it instead (six times, each crack raising its hit points and dropping an
// atom); cracks 1, 3 and 5 summon chickens, the sixth sets it roaming and makes it fire aimed
// bursts. In systems 3 and 6 it flies away after a few cracks; destroyed, it pays every player
// in play for the lives and missiles left. Its StateBase state is STATE_*.
class MotherEgg : public Enemy
{
public:
    enum
    {
        STATE_DESCEND = 1,
        STATE_FIGHT = 2,
        STATE_ESCAPE = 3
    };
    enum
    {
        LAST_CRACK = 6
    };

    // Starts above the middle of the screen.
    MotherEgg();
    ~MotherEgg() override;

    void draw() override;
    void die(int32_t player) override;
    void damage(int32_t amount, int32_t player) override;
    void onStateChange() override;
    void onPathFinished() override;

    int32_t crack; // 0..6; also the frame shown

private:
    void fire();
    // A ring of count bullets at even steps from a random heading.
    void fireRing(int count);
    // The chickens a new crack stage calls in, or its other changes.
    void onCrack();
    // One chicken for each t = k x step, k = first..last: from (320 + 400 cos t, startY) to
    // (320 + radiusX cos t, centreY + radiusY sin t).
    void summon(int first, int last, double step, double startY, double radiusX, double centreY,
                double radiusY);
    // Queues a segment to a random point of the screen.
    void roam();
    // Whether this star system sees it escape at the current crack.
    bool escapes() const;
};

#endif
