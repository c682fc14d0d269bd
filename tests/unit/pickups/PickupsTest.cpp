// The five pickups on the program's own data: what collecting each gives, how the thrown ones
// bounce, rest and vanish, how the falling ones leave the screen, the charity atom's rule, and the
// drop roll of a dying enemy making the right items.

#include "../gamerun/GameRunFixture.h"

#include "Atom.h"
#include "BonusPopup.h"
#include "ChickenLeg.h"
#include "Coin.h"
#include "Enemy.h"
#include "EntityLayer.h"
#include "GiftBox.h"
#include "PlayerHud.h"
#include "Puff.h"
#include "RoastChicken.h"
#include "SurfaceChain.h"
#include "Weapon.h"

#include <cmath>

using runtest::GameRunTest;

namespace
{

// The throw speed the food and coin constructors scale by a draw fraction; 10 × 25 / 30 is about
// 8.33, so a draw fraction of 0.5 gives a speed near 4.17.
const double THROW = 10.0 * 25.0 / 30.0;

// Turns one raw draw into the fraction the constructors use by dividing by 65536; a draw of 16384
// gives 0.25, which the tests then multiply by 2π for an angle or by THROW for a speed.
double unit(int32_t r)
{
    return r / 65536.0;
}

// Game-run fixture with both players in play, so one ship can collect while the other player's
// score shows that nothing leaked to it.
class PickupTest : public GameRunTest
{
protected:
    void SetUp() override
    {
        GameRunTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // Both players are put into play so player(0) and player(1) each have a ship that
        // onCollect can credit.
        setPlayerState(0, PlayerData::STATE_PLAYING);
        setPlayerState(1, PlayerData::STATE_PLAYING);
    }

    // Clears what collecting leaves behind: scores, counters, popups, puffs.
    void resetPlayer(int index)
    {
        // Zeroes the counters with set(), so the cases compare peek() against absolute values; it
        // also empties the HUD popups and the front effects, so the per-case counts start at zero.
        PlayerData* p = player(index);
        p->score.set(0);
        p->food.set(0);
        p->treasure.set(0);
        game->huds[index]->popupLayer.deleteChildren();
        game->frontEffectLayer->deleteChildren();
    }

    // Draws an item until it dies (at most `limit` draws); the number of draws.
    static int drawsUntilDead(Pickup* item, int limit = 1000)
    {
        // The limit bounds the loop, so an item that never dies returns the limit instead of
        // hanging the test.
        int draws = 0;
        while (!item->bDead && draws < limit)
        {
            item->draw();
            ++draws;
        }
        return draws;
    }
};

} // namespace

TEST_F(PickupTest, CollectingEachItemGivesItsEffects)
{
    // One row per collectable kind: the expected score, food and treasure after a single collect,
    // plus how many popups the HUD gets and how many puffs appear.
    const struct
    {
        const char* what;
        int kind;         // Enemy::DROP_*
        int32_t argument; // gift box gun
        int32_t system;
        int32_t score;
        int32_t food;
        int32_t treasure;
        int popups;
        int puffs;
    } cases[] = {
        {"drumstick", Enemy::DROP_LEG, 0, 0, 250, 1, 0, 0, 0},
        {"roast: Appetite", Enemy::DROP_ROAST, 0, 0, 10000, 10, 0, 1, 0},
        {"coin", Enemy::DROP_COIN, 0, 0, 1750, 0, 1, 0, 1},
        {"gift box in system 0", Enemy::DROP_GIFTBOX, 2, 0, 2000, 0, 0, 1, 1},
        {"gift box in system 4", Enemy::DROP_GIFTBOX, 1, 4, 10000, 0, 0, 1, 1},
        {"atom: Firepower for level 1", Enemy::DROP_ATOM, 0, 0, 1000, 0, 0, 1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Gun 0 at level 0 before every case: a gift box with argument 1 or 2 must switch guns,
        // and the atom row expects the level to go from 0 to 1.
        player(1)->switchWeapon(0);
        player(1)->currentWeapon->level = 0;
        resetPlayer(1);
        // The gift box's score depends on the system, which is 2000 in system 0 and 10000 in
        // system 4 in the table, so each case sets the system before creating the drop.
        game->system = c.system;
        Pickup* item = Enemy::createDrop(c.kind, 300.0, 200.0, c.argument);
        ASSERT_NE(item, nullptr);
        game->pickupLayer->appendChild(item);
        // The time is set just before collecting, so lastPickupTime must equal 12.5 if collecting
        // stamps it.
        game->contextTime = 12.5;
        item->onCollect(player(1)->ship);
        EXPECT_TRUE(item->bDead);
        EXPECT_DOUBLE_EQ(player(1)->lastPickupTime, 12.5);
        EXPECT_EQ(player(1)->score.peek(), c.score);
        EXPECT_EQ(player(1)->food.peek(), c.food);
        EXPECT_EQ(player(1)->treasure.peek(), c.treasure);
        EXPECT_EQ(game->huds[1]->popupLayer.countChildren(), c.popups);
        EXPECT_EQ(player(0)->score.peek(), 0) << "only the touching player is credited";
        ASSERT_EQ(game->frontEffectLayer->countChildren(), c.puffs);
        if (c.puffs)
        {
            // The puff is the first child of the front effects, with the smoke-bubble frame, and
            // sits where the item was created (300, 200).
            Puff* puff = dynamic_cast<Puff*>(game->frontEffectLayer->firstChild);
            ASSERT_NE(puff, nullptr);
            EXPECT_EQ(puff->frame, global->bmpSmokeBubble->getSurf(0));
            EXPECT_EQ(puff->x, 300.0);
            EXPECT_EQ(puff->y, 200.0);
        }
        if (c.kind == Enemy::DROP_GIFTBOX)
        {
            EXPECT_EQ(player(1)->currentWeapon, player(1)->weapons[c.argument]);
        }
        if (c.kind == Enemy::DROP_ATOM)
        {
            EXPECT_EQ(player(1)->currentWeapon->level, 1);
        }
    }
}

TEST_F(PickupTest, GiftBoxOfTheGunInUseRaisesItsLevel)
{
    player(0)->switchWeapon(1);
    const int32_t level = player(0)->currentWeapon->level;
    GiftBox box(100.0, 100.0, 1);
    box.onCollect(player(0)->ship);
    EXPECT_EQ(player(0)->currentWeapon, player(0)->weapons[1]);
    EXPECT_EQ(player(0)->currentWeapon->level, level + 1);
}

TEST_F(PickupTest, ConstructorsDrawInTheirOrder)
{
    // Replays the generator to what each constructor must have computed.
    const uint32_t seed = 12345u;
    // Records the next n draws from a fixed seed and then rewinds the generator to that seed, so
    // the constructor called next consumes exactly the recorded values.
    auto draws = [&](int n)
    {
        std::vector<int32_t> r;
        sharedRandomState = seed;
        for (int i = 0; i < n; ++i)
            r.push_back(sharedRandom());
        sharedRandomState = seed;
        return r;
    };

    std::vector<int32_t> r = draws(4);
    ChickenLeg leg(10.0, 20.0);
    // The drumstick uses draw 0 for its throw angle, draw 1 for its speed, draw 2 for its rotation
    // and draw 3 for its spin; the spin maps a fraction of 0.5 to 0 and stays between −π/4 and
    // π/4.
    const double legAngle = 2.0 * M_PI * unit(r[0]);
    const double legSpeed = unit(r[1]) * THROW;
    EXPECT_NEAR(leg.velocityX, legSpeed * std::cos(legAngle), 1e-9);
    EXPECT_NEAR(leg.velocityY, legSpeed * std::sin(legAngle), 1e-9);
    EXPECT_NEAR(leg.rotation, 2.0 * M_PI * unit(r[2]), 1e-9);
    EXPECT_NEAR(leg.spin, M_PI / 2.0 * unit(r[3]) - M_PI / 4.0, 1e-9);
    EXPECT_EQ(leg.frame, GameGlobal::getSurfByAngle(leg.rotation, global->bmpChickenLeg));
    EXPECT_EQ(leg.lifeCountdown, 0);
    EXPECT_FALSE(leg.bTeamplay);
    // The state after the constructor equals the state after replaying four draws from the seed,
    // which proves that it took four draws and no more.
    const uint32_t afterLeg = sharedRandomState;
    draws(4);
    for (int i = 0; i < 4; ++i)
        sharedRandom();
    EXPECT_EQ(afterLeg, sharedRandomState) << "four draws, no more";

    r = draws(2);
    RoastChicken roast(10.0, 20.0);
    const double roastAngle = 2.0 * M_PI * unit(r[0]);
    const double roastSpeed = unit(r[1]) * THROW;
    EXPECT_NEAR(roast.velocityX, roastSpeed * std::cos(roastAngle), 1e-9);
    EXPECT_NEAR(roast.velocityY, roastSpeed * std::sin(roastAngle), 1e-9);
    EXPECT_EQ(roast.frame, global->bmpRoastchicken);
    EXPECT_FALSE(roast.bTeamplay);

    r = draws(3);
    Coin coin(10.0, 20.0);
    // The coin angle lies in [−π, 0], so its sine is never positive; the horizontal speed is
    // halved and the vertical speed is not.
    const double coinAngle = -M_PI * unit(r[0]);
    const double coinSpeed = unit(r[1]) * THROW;
    EXPECT_NEAR(coin.velocityX, 0.5 * coinSpeed * std::cos(coinAngle), 1e-9);
    EXPECT_NEAR(coin.velocityY, coinSpeed * std::sin(coinAngle), 1e-9);
    EXPECT_LE(coin.velocityY, 0.0) << "thrown upward";
    // The third draw picks the coin's starting animation frame by taking the draw modulo the frame
    // count.
    EXPECT_EQ(coin.frame, global->bmpCoin->getSurf(r[2] % global->bmpCoin->frameCount));
    EXPECT_FALSE(coin.bTeamplay);

    const SurfaceChain* boxes[3] = {global->bmpGiftbox0, global->bmpGiftbox1, global->bmpGiftbox2};
    for (int gun = 0; gun < 3; ++gun)
    {
        r = draws(1);
        GiftBox box(10.0, 20.0, gun);
        // Gift boxes fall at 2 plus the draw modulo 5; atoms (below) fall at 2 plus the draw
        // modulo 4.
        EXPECT_EQ(box.fallSpeed, 2 + r[0] % 5);
        EXPECT_EQ(box.gunIndex, gun);
        EXPECT_EQ(box.frame, boxes[gun]->getSurf(0));
        EXPECT_TRUE(box.bTeamplay);
    }

    r = draws(1);
    Atom atom(10.0, 20.0, true);
    EXPECT_EQ(atom.fallSpeed, 2 + r[0] % 4);
    EXPECT_TRUE(atom.bCharity);
    EXPECT_TRUE(atom.bTeamplay);
    EXPECT_EQ(atom.frame, global->bmpAtom->getSurf(0));
}

TEST_F(PickupTest, FallingItemsStayInTheirRangesAndGoBelow500)
{
    // Two hundred constructions, each taking fresh draws from the shared generator, test the
    // fall-speed bounds over many values.
    for (int i = 0; i < 200; ++i)
    {
        GiftBox box(0.0, 0.0, i % 3);
        Atom atom(0.0, 0.0, false);
        ASSERT_GE(box.fallSpeed, 2.0);
        ASSERT_LE(box.fallSpeed, 6.0);
        ASSERT_GE(atom.fallSpeed, 2.0);
        ASSERT_LE(atom.fallSpeed, 5.0);
    }
    GiftBox box(320.0, 480.0, 0);
    box.fallSpeed = 4.0;
    Atom atom(320.0, 497.0, false);
    atom.fallSpeed = 3.0;
    // 480 -> 484 ... 500 still in, 504 gone; 497 -> 500 in, 503 gone.
    EXPECT_EQ(drawsUntilDead(&box), 6);
    // The draw that kills the box still moves it, so it stops at 504 and not at 500.
    EXPECT_DOUBLE_EQ(box.y, 504.0);
    EXPECT_DOUBLE_EQ(box.x, 320.0) << "straight down";
    EXPECT_EQ(drawsUntilDead(&atom), 2);
    EXPECT_DOUBLE_EQ(atom.y, 503.0);
}

TEST_F(PickupTest, FoodBouncesThenRestsTenToFiftyNineFrames)
{
    // Bounces: on the floor a fast item comes back up at half its speed.
    const struct
    {
        // On the floor, whatever the incoming sign, the new vertical speed is minus half its size:
        // 4 gives −2, −3 gives −1.5 and 0.5 gives −0.25. The horizontal speed is left alone.
        double velocityY;
        double after;
    } bounces[] = {{4.0, -2.0}, {-3.0, -1.5}, {0.5, -0.25}};
    for (const auto& b : bounces)
    {
        // y = 470 counts as the floor for the bounce, the rest and the coin's stop below.
        ChickenLeg leg(100.0, 470.0);
        leg.velocityX = 1.0;
        leg.velocityY = b.velocityY;
        leg.draw();
        EXPECT_DOUBLE_EQ(leg.velocityY, b.after) << b.velocityY;
        EXPECT_DOUBLE_EQ(leg.velocityX, 1.0);
        EXPECT_EQ(leg.lifeCountdown, 0);
        EXPECT_FALSE(leg.bDead);
    }

    // In the air food falls with its own gravity and has no time limit.
    ChickenLeg flyingLeg(100.0, 100.0);
    RoastChicken flyingRoast(100.0, 100.0);
    flyingLeg.velocityX = flyingLeg.velocityY = flyingRoast.velocityX = flyingRoast.velocityY = 0.0;
    flyingLeg.draw();
    flyingRoast.draw();
    // From rest, one draw adds one step of gravity: 0.5/1.2 for the drumstick and half that for
    // the roast.
    EXPECT_NEAR(flyingLeg.velocityY, 0.5 / 1.2, 1e-12);
    EXPECT_NEAR(flyingRoast.velocityY, 0.25 / 1.2, 1e-12);
    // After 30 draws at −5 per draw from −300 the drumstick is well past −400 and still alive,
    // because food has no side walls.
    ChickenLeg farLeg(-300.0, 100.0);
    farLeg.velocityX = -5.0;
    farLeg.velocityY = -10.0;
    for (int i = 0; i < 30; ++i)
        farLeg.draw();
    EXPECT_FALSE(farLeg.bDead);
    EXPECT_LT(farLeg.x, -400.0) << "no side walls";

    // A slow item on the floor rests and is gone after the countdown it drew.
    for (int round = 0; round < 6; ++round)
    {
        std::unique_ptr<Pickup> item;
        int32_t* countdown;
        if (round % 2 == 0)
        {
            ChickenLeg* leg = new ChickenLeg(200.0, 470.0);
            leg->velocityX = 2.0;
            leg->velocityY = 0.3;
            countdown = &leg->lifeCountdown;
            item.reset(leg);
        }
        else
        {
            RoastChicken* roast = new RoastChicken(200.0, 470.0);
            roast->velocityX = 2.0;
            roast->velocityY = -0.3;
            countdown = &roast->lifeCountdown;
            item.reset(roast);
        }
        // peekRandom predicts the draw the first floor contact will take, so the countdown must be
        // 10 plus that draw modulo 50, which lies between 10 and 59.
        const int32_t expected = 10 + peekRandom() % 50;
        item->draw();
        EXPECT_EQ(*countdown, expected);
        // A drumstick that comes to rest loses its spin and its horizontal speed, which is why its
        // x stays the same over the countdown.
        if (ChickenLeg* leg = dynamic_cast<ChickenLeg*>(item.get()))
        {
            EXPECT_EQ(leg->spin, 0.0);
            EXPECT_EQ(leg->velocityX, 0.0);
        }
        const double restX = item->x;
        // The item dies after exactly as many draws as the countdown it set.
        EXPECT_EQ(drawsUntilDead(item.get()), expected) << "round " << round;
        EXPECT_EQ(item->x, restX) << "it rests in place";
        EXPECT_GE(expected, 10);
        EXPECT_LE(expected, 59);
    }
}

TEST_F(PickupTest, DrumstickSpinsWithinAFullTurn)
{
    ChickenLeg leg(100.0, 100.0);
    leg.velocityX = leg.velocityY = 0.0;
    // 6.2 + 0.5 = 6.7 wraps down by 2π; in the second step below, 0.1 − 0.5 = −0.4 wraps up to 2π
    // − 0.4.
    leg.rotation = 6.2;
    leg.spin = 0.5;
    leg.draw();
    EXPECT_NEAR(leg.rotation, 6.7 - 2.0 * M_PI, 1e-9);
    EXPECT_EQ(leg.frame, GameGlobal::getSurfByAngle(leg.rotation, global->bmpChickenLeg));
    leg.rotation = 0.1;
    leg.spin = -0.5;
    leg.draw();
    EXPECT_NEAR(leg.rotation, 2.0 * M_PI - 0.4, 1e-9);
}

TEST_F(PickupTest, CoinsBounceOffTheSideWallsAndVanishWhenTheyStop)
{
    // The horizontal speed is turned to point inward only when the coin is outside the screen, so
    // an outside coin already moving inward (second row) keeps its 1.0.
    const struct
    {
        const char* what;
        double x, velocityX;
        double afterVelocityX;
    } walls[] = {
        {"beyond the left edge it comes back", -5.0, -2.0, 2.0},
        {"still beyond the left edge it keeps coming back", -5.0, 1.0, 1.0},
        {"beyond the right edge", 645.0, 2.0, -2.0},
        {"inside nothing changes", 300.0, -2.0, -2.0},
    };
    for (const auto& w : walls)
    {
        SCOPED_TRACE(w.what);
        Coin coin(w.x, 100.0);
        coin.velocityX = w.velocityX;
        coin.velocityY = 0.0;
        coin.draw();
        EXPECT_DOUBLE_EQ(coin.velocityX, w.afterVelocityX);
        // The coins start with no vertical speed, so after one draw gravity gives them 0.5/1.2,
        // the same step as the drumstick.
        EXPECT_NEAR(coin.velocityY, 0.5 / 1.2, 1e-12);
    }

    Coin bouncing(300.0, 470.0);
    bouncing.velocityX = 0.0;
    bouncing.velocityY = 3.0;
    bouncing.draw();
    EXPECT_DOUBLE_EQ(bouncing.velocityY, -1.5);
    EXPECT_FALSE(bouncing.bDead);

    // Unlike food, a coin too slow to bounce is gone at once.
    Coin stopping(300.0, 470.0);
    stopping.velocityX = 1.0;
    stopping.velocityY = 0.4;
    stopping.draw();
    EXPECT_TRUE(stopping.bDead);
}

TEST_F(PickupTest, CharityAtomsPassPlayersWhoseGunIsStrongEnough)
{
    game->system = 4; // half the system: level 2
    // Player 0 already has the level the charity atom caps at (2 in system 4); player 1 is one
    // level short.
    player(0)->currentWeapon->level = 2;
    player(1)->currentWeapon->level = 1;
    game->contextTime = 3.0;

    Atom charity(320.0, 100.0, true);
    charity.onCollect(player(0)->ship);
    EXPECT_FALSE(charity.bDead) << "it stays and keeps falling";
    EXPECT_EQ(player(0)->currentWeapon->level, 2);
    EXPECT_EQ(player(0)->score.peek(), 0);
    // The context time is 3, so a lastPickupTime still at 0 shows that the refusal did not stamp
    // it.
    EXPECT_DOUBLE_EQ(player(0)->lastPickupTime, 0.0) << "not even the pickup time";
    EXPECT_EQ(game->frontEffectLayer->countChildren(), 0);
    charity.draw();
    EXPECT_GT(charity.y, 100.0);

    charity.onCollect(player(1)->ship);
    EXPECT_TRUE(charity.bDead) << "the other player, below the level, takes it";
    EXPECT_EQ(player(1)->currentWeapon->level, 2);

    // The same player after losing levels can collect one; an ordinary atom is for everyone.
    Atom again(320.0, 100.0, true);
    player(0)->currentWeapon->level = 1;
    again.onCollect(player(0)->ship);
    EXPECT_TRUE(again.bDead);
    EXPECT_EQ(player(0)->currentWeapon->level, 2);
    Atom ordinary(320.0, 100.0, false);
    ordinary.onCollect(player(0)->ship);
    EXPECT_TRUE(ordinary.bDead);
    // An ordinary atom raises the level past the charity cap, here from 2 to 3.
    EXPECT_EQ(player(0)->currentWeapon->level, 3);
}

TEST_F(PickupTest, AKillDropsTheRolledItemsAtTheEnemyAndBlocksTheRareKinds)
{
    game->waveStartTime = -100.0; // no Early bird
    const struct
    {
        const char* what;
        int kind;
        int count;
        bool blocks;
    } cases[] = {
        {"atom", Enemy::DROP_ATOM, 1, true},      {"two gift boxes", Enemy::DROP_GIFTBOX, 2, true},
        {"roast", Enemy::DROP_ROAST, 1, true},    {"three coins", Enemy::DROP_COIN, 3, false},
        {"drumstick", Enemy::DROP_LEG, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        game->pickupLayer->deleteChildren();
        // Blocks left over from the previous case are cleared, so each case's first kill is free
        // to drop.
        for (bool& blocked : game->bDropBlocked)
            blocked = false;
        Enemy* enemy = new Enemy();
        enemy->frame = global->bmpChicken0->getSurf(0);
        enemy->setPosition(250.0, 150.0);
        // Only the kind under test gets a drop chance of 1 and the case's drop count.
        enemy->dropChance[c.kind] = 1;
        enemy->dropCount[c.kind] = c.count;
        game->enemyLayer->appendChild(enemy);

        // A gift box's gun is the draw after the roll's, before the box's own.
        const uint32_t start = sharedRandomState;
        // The generator state is saved and restored, so die() replays these same draws: the first
        // is the roll, and the second modulo 3 is the first box's gun.
        sharedRandom();
        const int32_t firstGun = sharedRandom() % 3;
        sharedRandomState = start;

        enemy->die(0);
        ASSERT_EQ(game->pickupLayer->countChildren(), c.count);
        int index = 0;
        // Each dropped item is checked for its class and for sitting at the enemy's position (250,
        // 150).
        for (BasicLink* link = game->pickupLayer->firstChild; link; link = link->next, ++index)
        {
            Pickup* item = dynamic_cast<Pickup*>(link);
            ASSERT_NE(item, nullptr);
            switch (c.kind)
            {
            case Enemy::DROP_ATOM:
                ASSERT_NE(dynamic_cast<Atom*>(item), nullptr);
                EXPECT_FALSE(static_cast<Atom*>(item)->bCharity);
                break;
            case Enemy::DROP_GIFTBOX:
                ASSERT_NE(dynamic_cast<GiftBox*>(item), nullptr);
                if (index == 0)
                {
                    EXPECT_EQ(static_cast<GiftBox*>(item)->gunIndex, firstGun);
                }
                break;
            case Enemy::DROP_ROAST:
                EXPECT_NE(dynamic_cast<RoastChicken*>(item), nullptr);
                break;
            case Enemy::DROP_COIN:
                EXPECT_NE(dynamic_cast<Coin*>(item), nullptr);
                break;
            default:
                EXPECT_NE(dynamic_cast<ChickenLeg*>(item), nullptr);
                break;
            }
            EXPECT_EQ(item->x, 250.0);
            EXPECT_EQ(item->y, 150.0);
        }
        // Only the atom, gift box and roast rows expect the kind to be marked as blocked after a
        // drop.
        EXPECT_EQ(game->bDropBlocked[c.kind], c.blocks);

        // A second kill of the same kind: blocked kinds drop nothing more.
        Enemy* next = new Enemy();
        next->frame = global->bmpChicken0->getSurf(0);
        next->setPosition(250.0, 150.0);
        next->dropChance[c.kind] = 1;
        game->enemyLayer->appendChild(next);
        // The second enemy sets only a drop chance; unblocked kinds are expected to add exactly
        // one more item, and blocked kinds add none.
        next->die(0);
        EXPECT_EQ(game->pickupLayer->countChildren(), c.blocks ? c.count : c.count + 1);
    }
}
