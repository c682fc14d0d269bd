// The three guns' pattern tables by firepower level: offsets, headings and nominal damage of
// every bullet, in creation order, and the level bands that share a row.
#include <cmath>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "GunPatterns.h"

namespace
{

// A row written out as "dx,dy,turn/pi*1000,damage;..." so a wrong bullet names itself.
std::string describe(const GunPatternRow& row)
{
    // Turns are printed in thousandths of pi, rounded by lround, so pi/20 prints as 50 and pi/30
    // (33.3) as 33.
    std::ostringstream out;
    for (int32_t i = 0; i < row.count; ++i)
    {
        const GunBullet& b = row.bullets[i];
        out << b.dx << ',' << b.dy << ',' << static_cast<long>(std::lround(b.turn / M_PI * 1000.0)) << ','
            << b.damage << ';';
    }
    return out.str();
}

// A row is the list of bullets one shot fires at a level. Some rows drop a bullet that the level
// below has: level 4 of the default gun has no centre bullet, and level 7 of the laser has only
// its side beams.
TEST(GunPatterns, RowsByLevelBand)
{
    // Turns in thousandths of pi: pi/20 = 50, pi/30 = 33, pi/10 = 100, pi/4 = 250, pi/128 = 8,
    // pi/96 = 10, pi/150 = 7, pi/32 = 31, pi/64 = 16.
    const struct
    {
        int gun;
        int32_t level;
        const char* row;
    } cases[] = {
        {GunPatterns::GUN_DEFAULT, 0, "0,-25,0,100;"},
        {GunPatterns::GUN_DEFAULT, 1, "-8,-20,0,100;8,-20,0,100;"},
        {GunPatterns::GUN_DEFAULT, 3, "0,-25,0,100;-8,-20,-50,100;8,-20,50,100;"},
        // No centre bullet at level 4.
        {GunPatterns::GUN_DEFAULT, 4, "-3,-22,-33,100;3,-22,33,100;-8,-20,-100,100;8,-20,100,100;"},
        {GunPatterns::GUN_DEFAULT, 5,
         "0,-25,0,100;-4,-22,-50,100;4,-22,50,100;-8,-20,-100,100;8,-20,100,100;"},
        {GunPatterns::GUN_DEFAULT, 6,
         "0,-25,0,200;-4,-22,-50,100;4,-22,50,100;-8,-20,-100,100;8,-20,100,100;"},
        {GunPatterns::GUN_DEFAULT, 7,
         "0,-25,0,100;-4,-22,-50,200;4,-22,50,200;-8,-20,-100,100;8,-20,100,100;"},
        {GunPatterns::GUN_DEFAULT, 8,
         "0,-25,0,200;-4,-22,-50,200;4,-22,50,200;-8,-20,-100,100;8,-20,100,100;"},
        {GunPatterns::GUN_DEFAULT, 9,
         "0,-25,0,200;-4,-22,-50,200;4,-22,50,200;-8,-20,-100,200;8,-20,100,200;"},
        {GunPatterns::GUN_DEFAULT, 20,
         "0,-25,0,300;-4,-22,-50,300;4,-22,50,300;-8,-20,-100,300;8,-20,100,300;-12,0,-250,300;12,0,250,"
         "300;"},
        {GunPatterns::GUN_NEUTRON, 0, "0,-20,0,100;"},
        {GunPatterns::GUN_NEUTRON, 2, "-10,-8,0,100;10,-8,0,100;0,-20,0,100;"},
        {GunPatterns::GUN_NEUTRON, 4, "-10,-8,0,250;10,-8,0,250;"},
        {GunPatterns::GUN_NEUTRON, 6, "-20,5,-8,150;20,5,8,150;0,-20,0,400;"},
        {GunPatterns::GUN_NEUTRON, 8, "-20,5,-10,50;20,5,10,50;-10,-8,-7,250;10,-8,7,250;0,-20,0,300;"},
        {GunPatterns::GUN_NEUTRON, 9, "-20,5,-10,100;20,5,10,100;-10,-8,-7,250;10,-8,7,250;0,-20,0,400;"},
        {GunPatterns::GUN_NEUTRON, 20, "-20,5,-31,400;20,5,31,400;-10,-8,-16,300;10,-8,16,300;0,-20,0,800;"},
        {GunPatterns::GUN_LASER, 0, "0,-15,0,100;"},
        {GunPatterns::GUN_LASER, 1, "-8,-8,0,100;8,-8,0,100;"},
        {GunPatterns::GUN_LASER, 4, "-12,10,0,200;12,10,0,200;0,-20,0,100;"},
        // Only the two side beams at level 7.
        {GunPatterns::GUN_LASER, 7, "-12,10,0,400;12,10,0,400;"},
        {GunPatterns::GUN_LASER, 9, "-12,10,0,400;12,10,0,400;0,-20,0,200;"},
        {GunPatterns::GUN_LASER, 20, "-14,10,0,800;14,10,0,800;0,-20,0,800;"},
    };
    // The whole row is compared as one string, so the count, the order and every field of every
    // bullet are checked together.
    for (const auto& c : cases)
        EXPECT_EQ(describe(GunPatterns::row(c.gun, c.level)), c.row)
            << "gun " << c.gun << " level " << c.level;
}

// Levels 10 to 19 must give the bullets of level 9, and every level above 20 those of level 20.
// The two inequalities pin the band edges, 8/9 and 19/20.
TEST(GunPatterns, LevelsNineToNineteenShareARowAndTwentyAndAboveTheLast)
{
    // The loop covers the three guns only while GUN_DEFAULT to GUN_LASER are consecutive values.
    for (int gun = GunPatterns::GUN_DEFAULT; gun <= GunPatterns::GUN_LASER; ++gun)
    {
        for (int32_t level = 10; level <= 19; ++level)
            EXPECT_EQ(GunPatterns::row(gun, level).bullets, GunPatterns::row(gun, 9).bullets)
                << gun << " " << level;
        for (int32_t level : {21, 50, 1000})
            EXPECT_EQ(GunPatterns::row(gun, level).bullets, GunPatterns::row(gun, 20).bullets)
                << gun << " " << level;
        EXPECT_NE(GunPatterns::row(gun, 19).bullets, GunPatterns::row(gun, 20).bullets);
        EXPECT_NE(GunPatterns::row(gun, 8).bullets, GunPatterns::row(gun, 9).bullets);
    }
}

// In every row from level 0 to 20, a bullet with dx 0 is a centre bullet with no turn. Any other
// bullet must be the left one of a pair, with its mirror directly after it, for example default
// level 3: -8,-20,-50 then 8,-20,50.
TEST(GunPatterns, PairsAreMirroredLeftFirst)
{
    for (int gun = GunPatterns::GUN_DEFAULT; gun <= GunPatterns::GUN_LASER; ++gun)
        for (int32_t level = 0; level <= 20; ++level)
        {
            const GunPatternRow row = GunPatterns::row(gun, level);
            for (int32_t i = 0; i < row.count; ++i)
            {
                const GunBullet& b = row.bullets[i];
                if (b.dx == 0.0)
                {
                    EXPECT_EQ(b.turn, 0.0);
                    continue;
                }
                ASSERT_LT(b.dx, 0.0) << "the left bullet of a pair comes first";
                // This is a fatal check, so row.bullets is never read past count when a left
                // bullet ends the row.
                ASSERT_LT(i + 1, row.count);
                // The pre-increment takes the right bullet, so the loop does not check it again as
                // a new left bullet.
                const GunBullet& right = row.bullets[++i];
                EXPECT_EQ(right.dx, -b.dx);
                EXPECT_EQ(right.dy, b.dy);
                EXPECT_EQ(right.turn, -b.turn);
                EXPECT_LE(b.turn, 0.0) << "the left bullet turns left";
                EXPECT_EQ(right.damage, b.damage);
                // Only the laser's pairs must have no turn; the other guns may fan out.
                if (gun == GunPatterns::GUN_LASER)
                {
                    EXPECT_EQ(b.turn, 0.0) << "beams go straight up";
                }
            }
        }
}

} // namespace
