#pragma once
// The cartoon chicken in its three views: from the front (the roaming chickens, the bosses,
// the umbrella chicken), from above (the rotating chicken, drawn facing up so that callers
// rotate it to any heading) and from the side (the intro's flock, facing right).
//
// Each view is drawn around the origin in art units (scale-1 pixels); the caller translates,
// rotates and scales. The front view spans about x -48..48 and y -42..43, the top view fits
// a circle of radius 30, the side view about x -22..22 and y -20..20.
#include "EnemyArt.h"

namespace databuilder
{
namespace enemyart
{

enum class ChickenHat
{
    None,
    Crown,  // the chicken boss
    Helmet, // the sergeant
};

struct ChickenLook
{
    Rgb body;
    Rgb wing;
    Rgb belly;
    Rgb comb;
    Rgb beak;
    Rgb legs;
    ChickenHat hat = ChickenHat::None;
    bool angry = false;    // frowning brows
    bool chevrons = false; // sergeant's stripes on the wings
    bool cigar = false;
    double line = 2.0; // outline width, art units
};

// The colour variants 0 to 7 of the roaming chickens: red, orange, yellow, green, cyan,
// blue, purple, pink.
constexpr int kChickenVariants = 8;
ChickenLook chickenLook(int variant);
const char* chickenColourName(int variant); // "red", "orange", ... as used in file names

// Front view. Wing angles in degrees, 0 straight out to the side, positive raised.
// `lookX`, `lookY` move the pupils (-1..1). `bob` moves the whole chicken down.
struct FrontPose
{
    double wingLeft = 0;
    double wingRight = 0;
    double bob = 0;
    double lookX = 0;
    double lookY = 0.4;
    double feetSwing = 0;   // degrees the feet hang off the vertical
    bool holdingUp = false; // left wing raised gripping a handle above the head
};
void paintChickenFront(const Pen& p, const ChickenLook& look, const FrontPose& pose);

// Top view facing up (-y). `wingLift` in degrees: positive raised towards the viewer,
// negative lowered below the body.
void paintChickenTop(const Pen& p, const ChickenLook& look, double wingLift);

// Side view facing right (+x). `wingLift` in degrees, positive raised.
void paintChickenSide(const Pen& p, const ChickenLook& look, double wingLift);

} // namespace enemyart
} // namespace databuilder
