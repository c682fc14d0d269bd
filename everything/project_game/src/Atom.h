#ifndef ATOM_H
#define ATOM_H

#include "Pickup.h"

// An atom falling straight down: one firepower level. A charity atom is only for players whose
// gun is still weak.
class Atom : public Pickup
{
public:
    Atom(double x, double y, bool charity);
    ~Atom() override;

    void draw() override;
    void onCollect(ShipBase* ship) override;

    double fallSpeed;
    bool bCharity;
};

#endif
