// The guns: firing by the context time (tapped at the interval, held at twice it, the first shot
// at once), the bullets of a level's row placed around the ship in order, and the credits of a
// raised level.
#include "ArmsFixture.h"

#include "BonusPopup.h"
#include "BulletDefault.h"
#include "BulletLaser.h"
#include "BulletNeutron.h"
#include "GunPatterns.h"
#include "Language.h"
#include "PlayerHud.h"
#include "WeaponDefault.h"
#include "WeaponLaser.h"
#include "WeaponNeutron.h"

namespace
{

using namespace armstest;
using WeaponTest = ArmsTest;

TEST_F(WeaponTest, TappedFireWaitsTheIntervalAndHeldFireTwice)
{
    const struct
    {
        int gun;
        double interval;
    } guns[] = {{0, 0.15666666666666665}, {1, 0.19}, {2, 0.12333333333333334}};
    for (const auto& g : guns)
    {
        Weapon* weapon = game->players[0]->weapons[g.gun];
        EXPECT_EQ(weapon->interval, g.interval);
        // A new gun fires at once.
        game->contextTime = 0.0;
        // At context time 0 an unfired gun passes both checks.
        EXPECT_TRUE(weapon->isReady());
        EXPECT_TRUE(weapon->isReadyDouble());

        game->contextTime = 5.0;
        weapon->fire();
        // fire stores absolute ready times: the tap time one interval on, the hold time two.
        EXPECT_EQ(weapon->nextTapTime, 5.0 + g.interval);
        EXPECT_EQ(weapon->nextHoldTime, 5.0 + 2.0 * g.interval);
        const struct
        {
            double t;
            bool tap;
            bool hold;
        } times[] = {{5.0, false, false},
                     {5.0 + g.interval - 1e-9, false, false},
                     {5.0 + g.interval, true, false},
                     {5.0 + 2.0 * g.interval - 1e-9, true, false},
                     {5.0 + 2.0 * g.interval, true, true}};
        for (const auto& t : times)
        {
            game->contextTime = t.t;
            EXPECT_EQ(weapon->isReady(), t.tap) << "gun " << g.gun << " at " << t.t;
            EXPECT_EQ(weapon->isReadyDouble(), t.hold) << "gun " << g.gun << " at " << t.t;
        }
    }
}

TEST_F(WeaponTest, AShotAppendsTheRowAroundTheShipInOrder)
{
    PlayerShip* fighter = ship(1);
    fighter->x = 300.0;
    fighter->y = 350.0;
    const struct
    {
        int gun;
        int32_t level;
    } cases[] = {{0, 4}, {0, 20}, {1, 8}, {2, 7}, {2, 20}};
    for (const auto& c : cases)
    {
        Weapon* weapon = game->players[1]->weapons[c.gun];
        weapon->level = c.level;
        weapon->fire();
        // The pattern row gives the bullet count and each bullet's offset, damage and turn;
        // bullets are appended in row order.
        const GunPatternRow row = GunPatterns::row(c.gun, c.level);
        const auto bullets = childrenOf<PlayerBullet>(game->playerBulletLayer);
        ASSERT_EQ(static_cast<int32_t>(bullets.size()), row.count) << c.gun << " " << c.level;
        for (int32_t i = 0; i < row.count; ++i)
        {
            const PlayerBullet* bullet = bullets[i];
            const GunBullet& b = row.bullets[i];
            EXPECT_EQ(bullet->playerIndex, 1);
            EXPECT_EQ(bullet->x, 300.0 + b.dx);
            EXPECT_EQ(bullet->y, 350.0 + b.dy);
            double heading = 0.0;
            if (c.gun == 0)
            {
                ASSERT_NE(dynamic_cast<const BulletDefault*>(bullet), nullptr);
                heading = static_cast<const BulletDefault*>(bullet)->heading;
                EXPECT_EQ(bullet->damage, b.damage);
            }
            else if (c.gun == 1)
            {
                ASSERT_NE(dynamic_cast<const BulletNeutron*>(bullet), nullptr);
                heading = static_cast<const BulletNeutron*>(bullet)->heading;
                // Damage is scaled with integer division: a row damage of 10 gives the neutron 12
                // (50 / 4) and the laser 8 (40 / 5).
                EXPECT_EQ(bullet->damage, b.damage * 5 / 4);
            }
            else
            {
                ASSERT_NE(dynamic_cast<const BulletLaser*>(bullet), nullptr);
                // The laser's heading is taken as straight up, so a laser row's turn must be 0 for
                // the check to pass.
                heading = UP;
                EXPECT_EQ(bullet->damage, b.damage * 4 / 5);
            }
            EXPECT_DOUBLE_EQ(heading, UP + b.turn) << c.gun << " " << c.level << " bullet " << i;
        }
        // The layer is emptied so the next case counts only its own bullets.
        game->playerBulletLayer->releaseAllChildren();
    }
}

TEST_F(WeaponTest, RaisingTheLevelToTwentyGivesMaxPowerOtherwiseFirepower)
{
    const struct
    {
        int32_t from;
        int32_t amount;
        int32_t points;
        int32_t kind;
        int titleId;
    } cases[] = {
        {0, 1, 1000, 2, TXT_BONUSFIREPOWER},   {19, 1, 100000, 4, TXT_BONUSMAXPOWER},
        {20, 1, 21000, 2, TXT_BONUSFIREPOWER}, {18, 2, 100000, 4, TXT_BONUSMAXPOWER},
        {5, 1, 6000, 2, TXT_BONUSFIREPOWER},
    };
    for (const auto& c : cases)
    {
        Weapon* weapon = game->players[1]->weapons[2];
        weapon->level = c.from;
        // The second HUD's popups are cleared so front() is the popup of this raise.
        game->huds[1]->popupLayer.releaseAllChildren();
        weapon->addPower(c.amount);
        EXPECT_EQ(weapon->level, c.from + c.amount);
        const auto popups = childrenOf<BonusPopup>(&game->huds[1]->popupLayer);
        ASSERT_FALSE(popups.empty()) << c.from;
        const BonusPopup* popup = popups.front();
        EXPECT_EQ(popup->playerIndex, 1);
        EXPECT_EQ(popup->points, c.points) << c.from << " + " << c.amount;
        EXPECT_EQ(popup->colourKind, c.kind) << c.from << " + " << c.amount;
        EXPECT_EQ(popup->titleText, languageText(c.titleId));
        EXPECT_TRUE(game->huds[0]->popupLayer.firstChild == nullptr) << "the other player gets nothing";
    }
}

// The popup credits its points to the player's score.
TEST_F(WeaponTest, MaxPowerAndFirepowerReachTheScore)
{
    PlayerData* player = game->players[0];
    Weapon* weapon = player->weapons[0];
    weapon->level = 18;
    weapon->addPower(2);
    // Raising 18 by 2 reaches 20, worth 100000.
    EXPECT_EQ(player->score.get(), 100000);
    weapon->addPower(1);
    // Raising to 21 adds 21000, bringing the score to 121000.
    EXPECT_EQ(player->score.get(), 121000);
}

} // namespace
