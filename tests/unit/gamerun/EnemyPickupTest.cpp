// The enemy and pickup bases on the program's own data: damage, death and the kill's score, the
// drop roll with its blocks, and the Teamplay bonus of two pickups collected together.

#include "GameRunFixture.h"

#include "BonusPopup.h"
#include "Enemy.h"
#include "EntityLayer.h"
#include "Pickup.h"
#include "PlayerBullet.h"
#include "PlayerHud.h"
#include "PlayerShip.h"
#include "SurfaceChain.h"

using runtest::GameRunTest;

namespace
{

// Fixture for the enemy and pickup tests; each test gets its own controller from the base fixture,
// and the kills' scores below are checked against round values such as 1000 and 3000.
class EnemyTest : public GameRunTest
{
protected:
    // The base set-up can fail or skip before a controller exists, so the controller is touched
    // only when it went through.
    void SetUp() override
    {
        GameRunTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        game->waveStartTime = -100.0; // no Early bird in the kills' scores
    }

    // An enemy in the middle of the game screen, with a frame so that it counts as on screen.
    Enemy* onScreenEnemy()
    {
        Enemy* enemy = new Enemy();
        // Without a frame the enemy would not count as on screen; the position is the middle of
        // the game screen, so the drop roll and the kill's effects that need an enemy in view take
        // place.
        enemy->frame = global->bmpChicken0->getSurf(0);
        enemy->setPosition(320.0, 240.0);
        // Each call adds a new enemy to the controller's enemy layer and leaves it there for the
        // rest of the test.
        game->enemyLayer->appendChild(enemy);
        return enemy;
    }
};

} // namespace

// A plain enemy off any layer: its constructor's values for hit points, score, egg odds and each
// drop kind, then setPosition read back through two different bases, Sprite for x and PathMover
// for y, so both must receive it.
TEST_F(EnemyTest, ANewEnemyHasItsDefaults)
{
    Enemy enemy;
    EXPECT_EQ(enemy.hitPoints, 100);
    EXPECT_FALSE(enemy.bInvulnerable);
    EXPECT_EQ(enemy.killScore, 1000);
    EXPECT_FALSE(enemy.bHarmless);
    EXPECT_EQ(enemy.eggOdds, 500);
    for (int kind = 0; kind < Enemy::DROP_KINDS; ++kind)
    {
        EXPECT_EQ(enemy.dropChance[kind], 0);
        EXPECT_EQ(enemy.dropCount[kind], 1);
    }
    enemy.setPosition(100.0, 50.0);
    EXPECT_EQ(enemy.Sprite::x, 100.0);
    EXPECT_EQ(enemy.PathMover::y, 50.0);
}

// A hit takes its amount off the hit points and kills only below one hit point. The kill credits
// the shooter with killScore times the difficulty's factor. For example, Veteran (difficulty 1)
// with 150 damage leaves 100 - 150 = -50, the enemy dies and player 1 gets 1000 × 3 = 3000.
TEST_F(EnemyTest, DamageKillsBelowOneHitPointAndCreditsTheShooter)
{
    // clang-format off
    const struct
    {
        const char* what;
        int32_t amount;
        bool invulnerable;
        int difficulty;
        int32_t hitPointsAfter;
        bool dies;
        int32_t score;
    } cases[] = {
        { "one hit point left", 99, false, 0, 1, false, 0 },
        { "down to zero", 100, false, 0, 0, true, 1000 },
        { "Veteran triples the score", 150, false, 1, -50, true, 3000 },
        { "invulnerable", 1000, true, 0, 100, false, 0 },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Scores are checked as absolute values, so the shooter starts each case at zero.
        player(1)->score.set(0);
        game->difficulty.set(c.difficulty);
        Enemy* enemy = onScreenEnemy();
        enemy->bInvulnerable = c.invulnerable;
        // The second argument is the shooter's index: player 1 is credited and player 0's score
        // must stay at zero.
        enemy->damage(c.amount, 1);
        EXPECT_EQ(enemy->hitPoints, c.hitPointsAfter);
        EXPECT_EQ(enemy->bDead, c.dies);
        EXPECT_EQ(player(1)->score.peek(), c.score);
        EXPECT_EQ(player(0)->score.peek(), 0);
        if (c.dies || c.invulnerable)
        {
            // A dead or invulnerable enemy takes no further damage and scores no more.
            enemy->damage(100, 1);
            EXPECT_EQ(enemy->hitPoints, c.hitPointsAfter);
            EXPECT_EQ(player(1)->score.peek(), c.score);
        }
    }
}

// Ramming goes through damage with 500, which kills a 100-point enemy and credits the ship's
// player. The bullet belongs to player 0 and deals 40: 100 - 40 = 60 is left, with no kill and no
// score.
TEST_F(EnemyTest, ShipsAndBulletsHurtThroughDamage)
{
    Enemy* rammed = onScreenEnemy();
    rammed->hitByShip(player(1)->ship);
    EXPECT_TRUE(rammed->bDead) << "500 damage";
    EXPECT_EQ(player(1)->score.peek(), 1000);

    Enemy* shot = onScreenEnemy();
    PlayerBullet bullet(0, 320.0, 240.0, nullptr);
    bullet.damage = 40;
    shot->hitByBullet(&bullet);
    EXPECT_EQ(shot->hitPoints, 60);
    EXPECT_EQ(player(0)->score.peek(), 0);
}

// rollDrop tries the kinds in index order, and a kind whose chance is 0 or whose block is set
// takes no draw. The first kind that succeeds is returned, and a dropped item of kinds 0 to 2 sets
// that kind's block. For example, with chances {0,0,0,2,1} and an odd first output, the coin
// (chance 2) fails on that draw and the chicken leg, whose chance is 1, is taken. That is 2 roll
// draws plus the leg's own 4, so 6 draws in all.
TEST_F(EnemyTest, TheDropRollTriesTheKindsInOrderAndBlocksTheRareOnes)
{
    // clang-format off
    const struct
    {
        const char* what;
        // One entry per drop kind, in the order rollDrop tries them.
        int chance[5];
        int count[5];
        bool blocked[5];
        int32_t firstDraw;      // the next random output, or -1 to leave the generator alone
        int kind;
        int draws;              // random outputs used, the items' own included
        bool blockedAfter[5];
    } cases[] = {
        { "coin when the first output is even", { 0, 0, 0, 2, 1 }, { 1, 1, 1, 1, 1 }, {}, 0, 3, 1 + 3, {} },
        { "else the chicken leg, which never fails", { 0, 0, 0, 2, 1 }, { 1, 1, 1, 1, 1 }, {}, 1, 4, 2 + 4, {} },
        { "an atom blocks atoms", { 1, 0, 0, 0, 0 }, { 1, 1, 1, 1, 1 }, {}, -1, 0, 1 + 1, { true } },
        { "a blocked kind is skipped without a draw", { 1, 0, 0, 0, 1 }, { 1, 1, 1, 1, 1 }, { true }, -1, 4, 1 + 4,
          { true } },
        { "a gift box draws its gun", { 0, 1, 0, 0, 0 }, { 1, 2, 1, 1, 1 }, {}, -1, 1, 1 + 2 * 2, { false, true } },
        { "a drop count of 0 still blocks", { 0, 0, 1, 0, 0 }, { 1, 1, 0, 1, 1 }, {}, -1, 2, 1,
          { false, false, true } },
        { "nothing to drop", { 0, 0, 0, 0, 0 }, { 1, 1, 1, 1, 1 }, {}, -1, -1, 0, {} },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Enemy* enemy = onScreenEnemy();
        for (int kind = 0; kind < Enemy::DROP_KINDS; ++kind)
        {
            enemy->dropChance[kind] = c.chance[kind];
            enemy->dropCount[kind] = c.count[kind];
            // Blocks belong to the controller, not to the enemy, so every case sets all of them;
            // this also clears what an earlier case set.
            game->bDropBlocked[kind] = c.blocked[kind];
        }
        // Find a generator state whose next output has the wanted parity.
        if (c.firstDraw >= 0)
            while ((peekRandom() & 1) != c.firstDraw)
                sharedRandom();
        // Where the generator stands after the expected number of outputs.
        const uint32_t start = sharedRandomState;
        for (int i = 0; i < c.draws; ++i)
            sharedRandom();
        const uint32_t afterDraws = sharedRandomState;
        sharedRandomState = start;
        EXPECT_EQ(enemy->rollDrop(), c.kind);
        EXPECT_EQ(sharedRandomState, afterDraws);
        for (int kind = 0; kind < Enemy::DROP_KINDS; ++kind)
            EXPECT_EQ(game->bDropBlocked[kind], c.blockedAfter[kind]) << "kind " << kind;
    }
}

// die runs the kill's score and count wherever the enemy is, but it rolls a drop only for an enemy
// on screen. With the atom's chance at 1, the block stays clear for the enemy far above the screen
// and is set for the enemy in view.
TEST_F(EnemyTest, AnEnemyOffScreenDropsNothingButScores)
{
    Enemy* enemy = onScreenEnemy();
    enemy->dropChance[Enemy::DROP_ATOM] = 1;
    enemy->setPosition(320.0, -500.0);
    enemy->die(0);
    EXPECT_TRUE(enemy->bDead);
    EXPECT_FALSE(game->bDropBlocked[Enemy::DROP_ATOM]);
    EXPECT_EQ(player(0)->score.peek(), 1000);
    EXPECT_EQ(player(0)->killsThisWave, 1);

    Enemy* seen = onScreenEnemy();
    seen->dropChance[Enemy::DROP_ATOM] = 1;
    seen->die(0);
    EXPECT_TRUE(game->bDropBlocked[Enemy::DROP_ATOM]);
}

// Two bTeamplay pickups give each player 25000 and one popup on each HUD only when both players
// are in play and the two collections come by different players less than 0.25 s apart. The ships
// must also have been more than 64 apart during the wave (maxShipDistance). A bonus resets the
// partner's lastPickupTime to 0, so the same pickup cannot pair twice.
TEST_F(EnemyTest, TeamplayNeedsBothShipsApartAndPickupsWithinAQuarterSecond)
{
    // clang-format off
    const struct
    {
        const char* what;
        bool teamplay;
        int secondState;
        double distance;
        double secondTime;
        bool bonus;
    } cases[] = {
        { "0.25 s is too late", true, PlayerData::STATE_PLAYING, 65.0, 10.25, false },
        { "ships never more than 64 apart", true, PlayerData::STATE_PLAYING, 64.0, 10.2, false },
        { "an item without the rule", false, PlayerData::STATE_PLAYING, 65.0, 10.2, false },
        { "one player out", true, PlayerData::STATE_OUT, 65.0, 10.2, false },
        { "0.2 s apart after flying apart", true, PlayerData::STATE_PLAYING, 65.0, 10.2, true },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts from zero scores, no earlier pickup time and empty popup layers, so
        // what one case gives does not count in the next.
        for (int index : {0, 1})
        {
            player(index)->score.set(0);
            player(index)->lastPickupTime = 0.0;
            game->huds[index]->popupLayer.deleteChildren();
        }
        setPlayerState(0, PlayerData::STATE_PLAYING);
        // State set directly, with no entry action, so that a player who is out can be tested as
        // well.
        player(1)->state = c.secondState;
        game->maxShipDistance = c.distance;
        Pickup first(100.0, 100.0, nullptr);
        Pickup second(200.0, 100.0, nullptr);
        first.bTeamplay = second.bTeamplay = c.teamplay;

        // onCollect reads the controller's contextTime as the time of the pickup.
        game->contextTime = 10.0;
        first.onCollect(player(0)->ship);
        EXPECT_TRUE(first.bDead);
        EXPECT_DOUBLE_EQ(player(0)->lastPickupTime, 10.0);
        game->contextTime = c.secondTime;
        second.onCollect(player(1)->ship);
        for (int index : {0, 1})
        {
            // Both players get the bonus, not only the one who collected second.
            EXPECT_EQ(player(index)->score.peek(), c.bonus ? 25000 : 0) << "player " << index;
            EXPECT_EQ(game->huds[index]->popupLayer.countChildren(), c.bonus ? 1 : 0);
        }
        EXPECT_DOUBLE_EQ(player(0)->lastPickupTime, c.bonus ? 0.0 : 10.0);
    }

    // After a bonus, player 1 alone cannot repeat it; player 0 soon after player 1 can.
    game->contextTime = 10.3;
    Pickup third(0.0, 0.0, nullptr);
    third.bTeamplay = true;
    third.onCollect(player(1)->ship);
    EXPECT_EQ(player(1)->score.peek(), 25000);
    game->contextTime = 10.4;
    Pickup fourth(0.0, 0.0, nullptr);
    fourth.bTeamplay = true;
    fourth.onCollect(player(0)->ship);
    EXPECT_EQ(player(0)->score.peek(), 50000);
    EXPECT_EQ(player(1)->score.peek(), 50000);
}
