#include "PlanetRow.h"

#include <cmath>

#include "IxoAssert.h"

namespace
{

// x = SUN_X - (SPREAD x ln(1 + d) + GAP): the Sun sits at the middle of the first screen and
// Mercury, the nearest, still clears it by GAP pixels.
const double SUN_X = 320.0;
const double SPREAD = 500.0;
const double GAP = 100.0;

} // namespace

const double PlanetRow::DISTANCES_AU[PlanetRow::SUN] = {39.5, 30.1, 19.2, 9.5,  5.2,
                                                        3.0,  1.5,  1.0,  0.67, 0.39};

int PlanetRow::planetX(int index)
{
    ASSERT(index >= 0 && index < COUNT);
    if (index == SUN)
        return static_cast<int>(SUN_X);
    return static_cast<int>(SUN_X - (SPREAD * std::log(1.0 + DISTANCES_AU[index]) + GAP));
}
