// The player's bullets: damage by difficulty and image by strength, the crystal's acceleration,
// death off screen, one enemy per bullet, the laser's choice of target, the missile's strike on
// every enemy, and the sparks that only high detail makes.
#include "ArmsFixture.h"

#include <cmath>
#include <memory>

#include "Burst.h"
#include "BulletDefault.h"
#include "BulletLaser.h"
#include "BulletNeutron.h"
#include "Missile.h"
#include "SharedRandom.h"
#include "SkyBackground.h"

namespace
{

using namespace armstest;
using BulletsTest = ArmsTest;

TEST_F(BulletsTest, DamageFollowsTheDifficulty)
{
    const struct
    {
        int gun;
        int32_t nominal;
        int32_t difficulty;
        int32_t damage;
    } cases[] = {
        {0, 100, 0, 100}, {0, 100, 1, 50}, {0, 300, 1, 150}, {1, 800, 0, 1000}, {1, 800, 1, 500},
        {1, 50, 0, 62},   {1, 50, 1, 31},  {2, 800, 0, 640}, {2, 800, 1, 320},  {2, 150, 0, 120},
    };
    for (const auto& c : cases)
    {
        // The difficulty is set before the bullet is made, because damage is read straight after
        // construction with no draw in between.
        game->difficulty.set(c.difficulty);
        // These bullets are never added to a layer, so the unique_ptr owns each one and frees it
        // on the next case.
        std::unique_ptr<PlayerBullet> bullet;
        if (c.gun == 0)
            bullet.reset(new BulletDefault(0, 100.0, 100.0, UP, c.nominal));
        else if (c.gun == 1)
            bullet.reset(new BulletNeutron(0, 100.0, 100.0, UP, c.nominal));
        else
            bullet.reset(new BulletLaser(0, 100.0, 100.0, UP, c.nominal));
        EXPECT_EQ(bullet->damage, c.damage)
            << "gun " << c.gun << " nominal " << c.nominal << " difficulty " << c.difficulty;
    }
    // The missile is not a gun's shot: it deals its full strike on Veteran too.
    game->difficulty.set(1);
    // The enemy is far from the missile's path, yet the strike still reaches it.
    RecordingEnemy* enemy = addEnemy(100.0, 100.0);
    // The missile starts 5 units below (320, 200), the point it flies to, so the single draw that
    // follows is enough for it to strike and die.
    Missile missile(0, 320.0, 205.0);
    missile.draw();
    ASSERT_TRUE(missile.bDead);
    ASSERT_EQ(enemy->damages.size(), 1u);
    EXPECT_EQ(enemy->damages[0].first, 2500);
}

// The images change at two nominal strengths. Below 200 a bullet has the single crystal, the small
// zigzag and beam size 0. From 200 to 399 it has the double crystal, the middle zigzag and beam
// size 1. At 400 and above the crystal stays double, while the zigzag and beam move to their
// largest.
TEST_F(BulletsTest, ImagesFollowTheNominalStrength)
{
    const struct
    {
        int32_t nominal;
        const Surface* crystal;
        const Surface* zigzag;
        int32_t beamSize;
    } cases[] = {
        {100, global->bmpCrystal->getSurf(0), global->bmpZigzagSmall, 0},
        {199, global->bmpCrystal->getSurf(0), global->bmpZigzagSmall, 0},
        {200, global->bmpCrystalDouble->getSurf(0), global->bmpZigzag, 1},
        {399, global->bmpCrystalDouble->getSurf(0), global->bmpZigzag, 1},
        {400, global->bmpCrystalDouble->getSurf(0), global->bmpZigzagBig, 2},
        {800, global->bmpCrystalDouble->getSurf(0), global->bmpZigzagBig, 2},
    };
    for (const auto& c : cases)
    {
        // Straight up is frame 0 of a heading set.
        EXPECT_EQ(BulletDefault(0, 0.0, 0.0, UP, c.nominal).frame, c.crystal) << c.nominal;
        // A zigzag's frame is compared with a single surface, not a frame of a heading set, so it
        // does not turn with the heading.
        EXPECT_EQ(BulletNeutron(0, 0.0, 0.0, UP, c.nominal).frame, c.zigzag) << c.nominal;
        EXPECT_EQ(BulletLaser(0, 0.0, 0.0, UP, c.nominal).beamSize, c.beamSize) << c.nominal;
    }
    // A crystal turned right shows the frame of its heading.
    const double right = UP + M_PI / 4.0;
    // Screen y grows downward, so UP + pi/4 points up and to the right.
    EXPECT_EQ(BulletDefault(0, 0.0, 0.0, right, 100).frame,
              GameGlobal::getSurfByAngle(right, global->bmpCrystal));
}

// The speed grows by one unit each draw: 100 becomes 99, 97, 94, 90, 85 (steps of 1, 2, 3, 4, 5),
// while x never changes.
TEST_F(BulletsTest, ACrystalAcceleratesAndDiesOffScreen)
{
    BulletDefault* crystal = new BulletDefault(0, 300.0, 100.0, UP, 100);
    game->playerBulletLayer->appendChild(crystal);
    const double expected[] = {99.0, 97.0, 94.0, 90.0, 85.0};
    for (double y : expected)
    {
        game->playerBulletLayer->draw();
        EXPECT_NEAR(crystal->y, y, 1e-9);
        EXPECT_NEAR(crystal->x, 300.0, 1e-9);
    }
    // A zigzag keeps its 14 units along its heading.
    BulletNeutron zigzag(0, 300.0, 300.0, 0.0, 100);
    // With heading 0 the zigzag moves right: two draws of 14 take x from 300 to 328.
    zigzag.draw();
    zigzag.draw();
    EXPECT_NEAR(zigzag.x, 328.0, 1e-9);
    EXPECT_NEAR(zigzag.y, 300.0, 1e-9);

    // Past the top edge the crystal dies, and an enemy further up is never hit.
    RecordingEnemy* beyond = addEnemy(300.0, -200.0);
    // The crystal is drawn until its layer empties. The cap of 100 stops a bullet that never dies
    // from looping forever, and the check below expects far fewer draws.
    int draws = 0;
    while (game->playerBulletLayer->firstChild && draws < 100)
    {
        game->playerBulletLayer->draw();
        ++draws;
    }
    EXPECT_EQ(game->playerBulletLayer->firstChild, nullptr) << "released by its layer";
    EXPECT_LT(draws, 30);
    EXPECT_TRUE(beyond->bulletHits.empty());
    // There are no sparks, since nothing was hit.
    EXPECT_EQ(game->explosionLayer->firstChild, nullptr);
}

TEST_F(BulletsTest, ABulletStrikesOnlyTheFirstEnemyItOverlaps)
{
    // The layers are cleared each round, so the counts below cover only that round's detail
    // setting.
    for (int detail : {1, 0})
    {
        config->detail = detail;
        game->enemyLayer->releaseAllChildren();
        game->explosionLayer->releaseAllChildren();
        // The dead enemy comes first in the layer and overlaps the bullet, so it shows that dead
        // enemies are skipped and do not use up the hit.
        RecordingEnemy* dead = addEnemy(300.0, 90.0);
        dead->bDead = true;
        RecordingEnemy* first = addEnemy(302.0, 90.0);
        RecordingEnemy* second = addEnemy(298.0, 92.0);
        // The expected 250 is 1.25 times the nominal 200, the neutron factor of the difficulty-0
        // rows above.
        BulletNeutron* bullet = new BulletNeutron(1, 300.0, 104.0, UP, 200);
        game->playerBulletLayer->appendChild(bullet);
        // After one draw the bullet overlaps both live enemies. Only the one earlier in the
        // layer's order is struck.
        game->playerBulletLayer->draw();
        EXPECT_TRUE(dead->bulletHits.empty()) << "dead enemies are passed over";
        EXPECT_EQ(first->bulletHits, std::vector<int32_t>{250});
        EXPECT_TRUE(second->bulletHits.empty());
        EXPECT_EQ(game->playerBulletLayer->firstChild, nullptr) << "the bullet died on its hit";
        // Hit sparks with high detail only.
        EXPECT_EQ(game->explosionLayer->countChildren(), detail == 1 ? 1 : 0);
    }
}

TEST_F(BulletsTest, ALaserBeamStrikesTheNearestEnemyStraightAbove)
{
    Surface* image = chickenFrame();
    double cx, cy, r;
    // The circle's centre is returned as an offset from the given origin, so cx is the offset from
    // the sprite's x. r above 4 keeps the tie case's enemy, 3 units off, within its circle.
    image->getBoundingCircle(0.0, 0.0, cx, cy, r);
    ASSERT_GT(r, 4.0);
    const double beamX = 300.0;
    const double beamY = 380.0;
    // Enemies placed by their circle's centre relative to the beam's x.
    const double reach = beamX - cx;
    struct Placed
    {
        double x;
        double y;
    };
    const struct
    {
        const char* name;
        std::vector<Placed> enemies;
        int hit; // index into enemies, -1 none
    } cases[] = {
        {"below the ship", {{reach, beamY}, {reach, beamY + 30.0}}, -1},
        {"circle short of x", {{reach + r + 1.0, 200.0}, {reach - r - 1.0, 200.0}}, -1},
        {"circle just reaching x", {{reach + r, 200.0}}, 0},
        {"largest y wins", {{reach, 100.0}, {reach + 2.0, 250.0}, {reach, 150.0}}, 1},
        {"tie: first in the list", {{reach + 3.0, 200.0}, {reach, 200.0}}, 0},
        {"above the top edge", {{reach, -1.0}}, -1},
        {"at the top edge", {{reach, 0.0}}, 0},
    };
    for (const auto& c : cases)
    {
        game->enemyLayer->releaseAllChildren();
        std::vector<RecordingEnemy*> enemies;
        for (const Placed& p : c.enemies)
            enemies.push_back(addEnemy(p.x, p.y));
        BulletLaser* beam = new BulletLaser(0, beamX, beamY, UP, 400);
        game->playerBulletLayer->appendChild(beam);
        // The value the beam will draw is taken first, then the generator is reseeded so the beam
        // draws that same value for a miss.
        seedSharedRandom(4242);
        const int32_t draw = sharedRandom();
        seedSharedRandom(4242);
        beam->draw();
        EXPECT_TRUE(beam->bDead) << c.name;
        for (size_t i = 0; i < enemies.size(); ++i)
        {
            const bool hit = static_cast<int>(i) == c.hit;
            // 320 is 0.8 times the laser's nominal 400.
            EXPECT_EQ(enemies[i]->bulletHits, hit ? std::vector<int32_t>{320} : std::vector<int32_t>{})
                << c.name << ", enemy " << i;
        }
        if (c.hit >= 0)
            EXPECT_EQ(beam->endY, enemies[c.hit]->Sprite::y) << c.name;
        else
        {
            // A miss ends the beam above the screen at -16 - draw % 96. A remainder of 0 gives -16
            // and 95 gives -111, the bounds checked below.
            EXPECT_EQ(beam->endY, -16.0 - draw % 96) << c.name;
            EXPECT_LE(beam->endY, -16.0);
            EXPECT_GE(beam->endY, -111.0);
        }
        // The beam is drawn directly rather than through its layer, so the dead beam is cleared
        // from the layer here.
        game->playerBulletLayer->releaseAllChildren();
    }
}

TEST_F(BulletsTest, LaserFlashesAndSparksNeedHighDetail)
{
    for (int detail : {1, 0})
    {
        config->detail = detail;
        game->frontEffectLayer->releaseAllChildren();
        game->explosionLayer->releaseAllChildren();
        game->enemyLayer->releaseAllChildren();
        RecordingEnemy* enemy = addEnemy(300.0, 200.0);
        BulletLaser beam(0, 300.0, 380.0, UP, 100);
        // The flash is made when the beam is constructed, before any draw.
        EXPECT_EQ(game->frontEffectLayer->countChildren(), detail) << "muzzle flash";
        beam.draw();
        // 80 is 0.8 times 100, the same at both detail settings.
        EXPECT_EQ(enemy->bulletHits, std::vector<int32_t>{80}) << "damage is the same";
        EXPECT_EQ(game->explosionLayer->countChildren(), detail) << "hit sparks";
    }
}

TEST_F(BulletsTest, AMissileFliesToTheMiddleAndStrikesEveryEnemyOnce)
{
    const struct
    {
        double x;
        double y;
    } starts[] = {{320.0, 410.0}, {20.0, 470.0}, {620.0, 470.0}, {0.0, 480.0}, {640.0, 80.0}, {330.0, 195.0}};
    for (const auto& s : starts)
    {
        game->enemyLayer->releaseAllChildren();
        game->explosionLayer->releaseAllChildren();
        // The shake is reset for each start, so the 15 checked below comes from this strike alone.
        game->sky->shakeX = 0;
        RecordingEnemy* near = addEnemy(320.0, 200.0);
        // The strike reaches every live enemy wherever it is, not only those near the missile.
        RecordingEnemy* far = addEnemy(-500.0, 900.0); // anywhere at all
        RecordingEnemy* dead = addEnemy(320.0, 200.0);
        dead->bDead = true;
        game->enemyProjectileLayer->appendChild(
            new RecordingProjectile(100.0, 100.0, global->bmpEgg->getSurf(0)));
        game->enemyProjectileLayer->appendChild(
            new RecordingProjectile(500.0, 300.0, global->bmpEgg->getSurf(0)));

        Missile* missile = new Missile(1, s.x, s.y);
        // The heading points from the start to (320, 200). The tail is kept in [0, 2π), and its
        // cosine is the negative of the heading's.
        EXPECT_NEAR(missile->heading, std::atan2(200.0 - s.y, 320.0 - s.x), 1e-12);
        EXPECT_GE(missile->tailHeading, 0.0);
        EXPECT_LT(missile->tailHeading, 2.0 * M_PI);
        EXPECT_NEAR(std::cos(missile->tailHeading), -std::cos(missile->heading), 1e-9);
        EXPECT_EQ(missile->frame, GameGlobal::getSurfByAngle(missile->heading, global->bmpMissile));
        game->playerBulletLayer->appendChild(missile);
        int draws = 0;
        while (game->playerBulletLayer->firstChild && draws < 200)
        {
            // This is checked before each draw, so damage may appear only on the last draw, the
            // one that ends the flight.
            EXPECT_TRUE(near->damages.empty()) << "nothing is hit on the way";
            // The back-effect layer is cleared before each draw, so the count after it is that
            // draw's smoke alone.
            game->backEffectLayer->releaseAllChildren();
            game->playerBulletLayer->draw();
            ++draws;
            EXPECT_EQ(game->backEffectLayer->countChildren(), 1) << "exhaust smoke every frame";
        }
        ASSERT_EQ(game->playerBulletLayer->firstChild, nullptr) << "from " << s.x << ", " << s.y;
        // The pair is (amount, player): 2500 dealt once, credited to player 1, the missile's first
        // constructor argument.
        const std::vector<std::pair<int32_t, int32_t>> once{{2500, 1}};
        EXPECT_EQ(near->damages, once);
        EXPECT_EQ(far->damages, once);
        EXPECT_TRUE(dead->damages.empty());
        EXPECT_EQ(game->enemyProjectileLayer->firstChild, nullptr) << "eggs and boss bullets vanish";
        EXPECT_EQ(game->sky->shakeX, 15);
        ASSERT_EQ(game->explosionLayer->countChildren(), 1);
        EXPECT_EQ(static_cast<Burst*>(game->explosionLayer->firstChild)->numSparcs, 200);
    }
}

} // namespace
