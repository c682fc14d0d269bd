#ifndef PICKUPFLIGHT_H
#define PICKUPFLIGHT_H

#include <cstdint>

class Pickup;

// The flight of dropped items. Gift boxes and atoms fall straight down until they pass FALLEN_Y.
// Thrown items (drumsticks, roasts, coins) fall, bounce off the floor losing half their speed,
// and food too slow to bounce rests there for a countdown of drawn frames. In the air food has
// no time limit and no side walls.
class PickupFlight
{
public:
    enum
    {
        FLOOR_Y = 460, // below this line a thrown item is on the floor
        FALLEN_Y = 500 // below this line a falling item (gift box, atom) is gone
    };

    // One drawn frame before the item draws itself: counts the rest down (the item dies when it
    // runs out, and is still drawn this frame), moves, then falls with the gravity (pixels per
    // frame per frame) or, on the floor, bounces or comes to rest, starting the countdown of
    // 10 to 59 frames (one random draw) when none runs. True when the item rests this frame.
    static bool stepFood(Pickup* item, int32_t& lifeCountdown, double& velocityX, double& velocityY,
                         double gravity);

    // After a falling item has drawn itself: it moves down and is gone below FALLEN_Y.
    static void fall(Pickup* item, double fallSpeed);

    // On the floor: false when the item is too slow to bounce; else it bounces up at half speed.
    static bool bounce(double& velocityY);

    // Speeds below this on the floor end the bouncing.
    static constexpr double REST_SPEED = 0.5;
    // The greatest speed of a thrown item, pixels per frame (8.33).
    static constexpr double THROW_SPEED = 10.0 * 25.0 / 30.0;

    // The next output of the shared generator as a fraction, 0 up to below 1.
    static double randomUnit();
    // Food thrown out in any direction at up to THROW_SPEED: two draws, the angle, then the speed.
    static void throwFood(double& velocityX, double& velocityY);
};

#endif
