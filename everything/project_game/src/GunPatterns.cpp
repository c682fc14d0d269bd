#include "GunPatterns.h"

#include "IxoAssert.h"

// The bullets each gun fires by firepower level. Rows 0..8 are levels 0..8, row 9 serves levels
// 9 to 19 and row 10 every level from 20 on. A turn is the bullet's heading relative to straight
// up (-pi/2 on the game screen): negative turns left, positive right. Pairs are listed left
// bullet first, and the bullets are created in the order listed.
namespace
{

const double PI = 3.14159265358979323846;
const int ROWS = 11;

// A pair of mirrored bullets: the left one at -dx turned left by a, the right one at +dx turned
// right by a.
#define PAIR(dx, dy, a, damage)                                                                              \
    {-(dx), (dy), -(a), (damage)},                                                                           \
    {                                                                                                        \
        (dx), (dy), (a), (damage)                                                                            \
    }

// Crystal bullets.
const GunBullet kDefault0[] = {{0, -25, 0, 100}};
const GunBullet kDefault1[] = {PAIR(8, -20, 0, 100)};
const GunBullet kDefault2[] = {{0, -25, 0, 100}, PAIR(8, -20, 0, 100)};
const GunBullet kDefault3[] = {{0, -25, 0, 100}, PAIR(8, -20, PI / 20, 100)};
const GunBullet kDefault4[] = {PAIR(3, -22, PI / 30, 100), PAIR(8, -20, PI / 10, 100)};
const GunBullet kDefault5[] = {{0, -25, 0, 100}, PAIR(4, -22, PI / 20, 100), PAIR(8, -20, PI / 10, 100)};
const GunBullet kDefault6[] = {{0, -25, 0, 200}, PAIR(4, -22, PI / 20, 100), PAIR(8, -20, PI / 10, 100)};
const GunBullet kDefault7[] = {{0, -25, 0, 100}, PAIR(4, -22, PI / 20, 200), PAIR(8, -20, PI / 10, 100)};
const GunBullet kDefault8[] = {{0, -25, 0, 200}, PAIR(4, -22, PI / 20, 200), PAIR(8, -20, PI / 10, 100)};
const GunBullet kDefault9[] = {{0, -25, 0, 200}, PAIR(4, -22, PI / 20, 200), PAIR(8, -20, PI / 10, 200)};
const GunBullet kDefault20[] = {
    {0, -25, 0, 300}, PAIR(4, -22, PI / 20, 300), PAIR(8, -20, PI / 10, 300), PAIR(12, 0, PI / 4, 300)};

// Zigzag bullets.
const GunBullet kNeutron0[] = {{0, -20, 0, 100}};
const GunBullet kNeutron1[] = {PAIR(10, -8, 0, 100)};
const GunBullet kNeutron2[] = {PAIR(10, -8, 0, 100), {0, -20, 0, 100}};
const GunBullet kNeutron3[] = {PAIR(10, -8, 0, 100), {0, -20, 0, 200}};
const GunBullet kNeutron4[] = {PAIR(10, -8, 0, 250)};
const GunBullet kNeutron5[] = {PAIR(10, -8, 0, 200), {0, -20, 0, 200}};
const GunBullet kNeutron6[] = {PAIR(20, 5, PI / 128, 150), {0, -20, 0, 400}};
const GunBullet kNeutron7[] = {PAIR(20, 5, PI / 128, 200), {0, -20, 0, 400}};
const GunBullet kNeutron8[] = {PAIR(20, 5, PI / 96, 50), PAIR(10, -8, PI / 150, 250), {0, -20, 0, 300}};
const GunBullet kNeutron9[] = {PAIR(20, 5, PI / 96, 100), PAIR(10, -8, PI / 150, 250), {0, -20, 0, 400}};
const GunBullet kNeutron20[] = {PAIR(20, 5, PI / 32, 400), PAIR(10, -8, PI / 64, 300), {0, -20, 0, 800}};

// Laser beams: they all go straight up.
const GunBullet kLaser0[] = {{0, -15, 0, 100}};
const GunBullet kLaser1[] = {PAIR(8, -8, 0, 100)};
const GunBullet kLaser2[] = {PAIR(12, 10, 0, 100), {0, -20, 0, 100}};
const GunBullet kLaser3[] = {PAIR(12, 10, 0, 100), {0, -20, 0, 200}};
const GunBullet kLaser4[] = {PAIR(12, 10, 0, 200), {0, -20, 0, 100}};
const GunBullet kLaser5[] = {PAIR(12, 10, 0, 200), {0, -20, 0, 200}};
const GunBullet kLaser6[] = {PAIR(12, 10, 0, 150), {0, -20, 0, 400}};
const GunBullet kLaser7[] = {PAIR(12, 10, 0, 400)};
const GunBullet kLaser8[] = {PAIR(12, 10, 0, 400), {0, -20, 0, 100}};
const GunBullet kLaser9[] = {PAIR(12, 10, 0, 400), {0, -20, 0, 200}};
const GunBullet kLaser20[] = {PAIR(14, 10, 0, 800), {0, -20, 0, 800}};

#undef PAIR

#define ROW(bullets)                                                                                         \
    {                                                                                                        \
        bullets, static_cast<int32_t>(sizeof(bullets) / sizeof(bullets[0]))                                  \
    }

const GunPatternRow kRows[3][ROWS] = {
    {ROW(kDefault0), ROW(kDefault1), ROW(kDefault2), ROW(kDefault3), ROW(kDefault4), ROW(kDefault5),
     ROW(kDefault6), ROW(kDefault7), ROW(kDefault8), ROW(kDefault9), ROW(kDefault20)},
    {ROW(kNeutron0), ROW(kNeutron1), ROW(kNeutron2), ROW(kNeutron3), ROW(kNeutron4), ROW(kNeutron5),
     ROW(kNeutron6), ROW(kNeutron7), ROW(kNeutron8), ROW(kNeutron9), ROW(kNeutron20)},
    {ROW(kLaser0), ROW(kLaser1), ROW(kLaser2), ROW(kLaser3), ROW(kLaser4), ROW(kLaser5), ROW(kLaser6),
     ROW(kLaser7), ROW(kLaser8), ROW(kLaser9), ROW(kLaser20)},
};

#undef ROW

} // namespace

GunPatternRow GunPatterns::row(int gun, int32_t level)
{
    ASSERT(gun >= GUN_DEFAULT && gun <= GUN_LASER);
    int index = level;
    if (level < 0)
        index = 0;
    else if (level >= 20)
        index = 10;
    else if (level >= 9)
        index = 9;
    return kRows[gun][index];
}
