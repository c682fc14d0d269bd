#include "BotPilot.h"

#include <algorithm>
#include <cmath>

#include "Enemy.h"
#include "EntityLayer.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "Pickup.h"
#include "PlayerData.h"
#include "PlayerShip.h"
#include "Surface.h"

namespace
{

// How the ship answers its keys (the feel a player learns): a held direction adds 3 units a
// frame to the speed, the speed falls back by one a frame and stays within 10; the target moves
// by the speed and the ship closes half its distance to the target every frame.
const int32_t KEY_ACCELERATION = 3;
const int32_t MAX_SPEED = 10;

const int HORIZON = 24;          // frames flown ahead
const double SAFE_GAP = 22.0;    // pixels between circles below which a plan pays for closeness
const double BULLET_SPEED = 12.0; // pixels a frame, roughly, of the guns' bullets (for leading)
const double PICKUP_REACH = 140.0; // pixels aside the bot goes for a pickup
const int64_t MISSILE_PAUSE = 75; // frames between two missiles of one pilot
const int BOSS_STAGE = 9;
const int CROWD_PROJECTILES = 10;  // this many eggs and bullets close by call for a missile
const double CROWD_RADIUS = 160.0;

int32_t stepToward(int32_t value, int32_t goal)
{
    return value > goal ? value - 1 : (value < goal ? value + 1 : value);
}

template <class Visit>
void forEachSprite(EntityLayer* layer, Visit visit)
{
    for (BasicLink* link = layer->firstChild; link; link = link->next)
    {
        if (link->bDead)
            continue;
        Sprite* sprite = dynamic_cast<Sprite*>(link);
        if (sprite && sprite->frame)
            visit(sprite);
    }
}

} // namespace

BotPilot::BotPilot(int32_t playerIndex)
    : playerIndex(playerIndex), missilesLaunched(0), bCareless(false), shipX(0.0), shipY(0.0), targetX(0.0), targetY(0.0),
      velocityX(0), velocityY(0), shieldFrames(0), lastMissileFrame(-1000)
{
}

BotPilot::Body BotPilot::observe(const void* key, double cx, double cy, double r, int64_t frame,
                                 std::unordered_map<const void*, Seen>& seen) const
{
    Body body{cx, cy, 0.0, 0.0, r};
    auto it = lastSeen.find(key);
    if (it != lastSeen.end() && it->second.frame == frame - 1)
    {
        body.vx = cx - it->second.x;
        body.vy = cy - it->second.y;
        // A jump this long is another object in the same memory, not a movement.
        if (std::fabs(body.vx) > 40.0 || std::fabs(body.vy) > 40.0)
            body.vx = body.vy = 0.0;
    }
    seen[key] = {cx, cy, frame};
    return body;
}

double BotPilot::planCost(const Plan& plan, double goalX, double shipDX, double shipDY, double shipR) const
{
    double x = shipX, y = shipY, tx = targetX, ty = targetY;
    int32_t vx = velocityX, vy = velocityY;
    double cost = 0.0;
    const GameController* game = getGameGlobal()->gameController;
    const PlayerShip* ship = game->players[playerIndex]->ship;
    for (int t = 1; t <= HORIZON; ++t)
    {
        const int horizontal = plan.horizontalAt(t, vx);
        const int vertical = t <= plan.climbFrames ? -1 : 1;
        vx = std::clamp(stepToward(vx + horizontal * KEY_ACCELERATION, 0), -MAX_SPEED, MAX_SPEED);
        vy = std::clamp(stepToward(vy + vertical * KEY_ACCELERATION, 0), -MAX_SPEED, MAX_SPEED);
        tx = std::clamp(tx + vx, static_cast<double>(ship->minX), static_cast<double>(ship->maxX));
        ty = std::clamp(ty + vy, static_cast<double>(ship->minY), static_cast<double>(ship->maxY));
        x = (tx + x) / 2.0;
        y = (ty + y) / 2.0;

        // Nearer dangers weigh more: the far end of the plan is a guess.
        const double weight = 1.0 / (1.0 + 0.08 * t);
        const double cx = x + shipDX;
        const double cy = y + shipDY;
        if (t > shieldFrames)
            for (const Body& threat : threats)
            {
                const double dx = threat.x + threat.vx * t - cx;
                const double dy = threat.y + threat.vy * t - cy;
                const double gap = std::sqrt(dx * dx + dy * dy) - threat.r - shipR;
                if (gap < 2.0)
                    return 1e9 * (HORIZON + 1 - t) + cost;
                if (gap < SAFE_GAP)
                    cost += (SAFE_GAP - gap) * (SAFE_GAP - gap) * 4.0 * weight;
            }
        cost += std::fabs(x - goalX) * weight;
    }
    // The bottom is farthest from the enemies.
    cost += (ship->maxY - y) * 2.0;
    return cost;
}

BotPilot::Controls BotPilot::decide(GameController* game, int64_t frame)
{
    Controls controls;
    PlayerData* player = game->players[playerIndex];
    PlayerShip* ship = player->ship;
    const GameConfiguration& config = getGameGlobal()->configuration;
    const auto key = [&](int action) { return config.keys[action][playerIndex]; };

    // What is on the screen, and how it has moved.
    std::unordered_map<const void*, Seen> seen;
    threats.clear();
    std::vector<Body> enemies;
    std::vector<Body> pickups;
    int nearProjectiles = 0;
    bool bBossPresent = false;
    double cx, cy, r;
    forEachSprite(game->enemyLayer,
                  [&](Sprite* sprite)
                  {
                      Enemy* enemy = dynamic_cast<Enemy*>(sprite);
                      sprite->frame->getBoundingCircle(sprite->x, sprite->y, cx, cy, r);
                      const Body body = observe(sprite, cx, cy, r, frame, seen);
                      if (!enemy)
                          return;
                      if (!enemy->bHarmless)
                          threats.push_back(body);
                      enemies.push_back(body);
                      // The tenth wave of a system is its boss (its banner says so).
                      if (game->stage == BOSS_STAGE && cy > 0.0 && cy < 480.0)
                          bBossPresent = true;
                  });
    forEachSprite(game->enemyProjectileLayer,
                  [&](Sprite* sprite)
                  {
                      sprite->frame->getBoundingCircle(sprite->x, sprite->y, cx, cy, r);
                      threats.push_back(observe(sprite, cx, cy, r, frame, seen));
                      if (std::hypot(cx - ship->x, cy - ship->y) < CROWD_RADIUS)
                          ++nearProjectiles;
                  });
    forEachSprite(game->pickupLayer,
                  [&](Sprite* sprite)
                  {
                      sprite->frame->getBoundingCircle(sprite->x, sprite->y, cx, cy, r);
                      pickups.push_back(observe(sprite, cx, cy, r, frame, seen));
                  });
    lastSeen.swap(seen);

    if (player->state != PlayerData::STATE_PLAYING || !ship->frame)
        return controls;

    shipX = ship->x;
    shipY = ship->y;
    targetX = ship->targetX;
    targetY = ship->targetY;
    velocityX = ship->velocityX;
    velocityY = ship->velocityY;
    shieldFrames = ship->shieldFrames;
    ship->frame->getBoundingCircle(ship->x, ship->y, cx, cy, r);
    const double shipDX = cx - ship->x;
    const double shipDY = cy - ship->y;
    const double shipR = r;

    // Only what can come near the ship within the look-ahead.
    const double reach = HORIZON * (MAX_SPEED + 2);
    threats.erase(std::remove_if(threats.begin(), threats.end(),
                                 [&](const Body& b)
                                 {
                                     const double far = reach + b.r + shipR +
                                                        HORIZON * (std::fabs(b.vx) + std::fabs(b.vy));
                                     return std::fabs(b.x - cx) > far || std::fabs(b.y - cy) > far;
                                 }),
                  threats.end());

    // Where to be: under the enemy that the bullets meet soonest (led by its speed), the lower
    // ones first; with two ships each keeps to its half where it can. A pickup falling close by
    // is worth the detour.
    const bool bPartner = game->players[1 - playerIndex]->isInPlay();
    const double home = playerIndex == 0 ? 200.0 : 440.0;
    double goalX = bPartner ? home : 320.0;
    double best = 1e18;
    for (const Body& body : enemies)
    {
        if (body.x < 0.0 || body.x > 640.0 || body.y < -10.0 || body.y > shipY - 30.0)
            continue;
        const double flight = std::min((shipY - body.y) / BULLET_SPEED, 20.0);
        const double aimX = std::clamp(body.x + body.vx * flight, 20.0, 620.0);
        double score = std::fabs(aimX - shipX) + 0.4 * (shipY - body.y);
        if (bPartner)
            score += 0.5 * std::fabs(aimX - home);
        if (score < best)
        {
            best = score;
            goalX = aimX;
        }
    }
    double nearestPickup = PICKUP_REACH;
    for (const Body& pickup : pickups)
    {
        if (pickup.y < 200.0 || pickup.y > shipY + 20.0)
            continue;
        const double flight = std::max(0.0, (shipY - pickup.y) / std::max(pickup.vy, 1.0));
        const double atX = std::clamp(pickup.x + pickup.vx * std::min(flight, 30.0), 20.0, 620.0);
        if (std::fabs(atX - shipX) < nearestPickup)
        {
            nearestPickup = std::fabs(atX - shipX);
            goalX = atX;
        }
    }

    if (bCareless)
    {
        threats.clear();
        goalX = shipX;
        double lowest = -1e9;
        for (BasicLink* link = game->enemyProjectileLayer->firstChild; link; link = link->next)
        {
            const Sprite* egg = dynamic_cast<const Sprite*>(link);
            if (egg && !link->bDead && egg->y < shipY && egg->y > lowest)
            {
                lowest = egg->y;
                goalX = egg->x;
            }
        }
    }

    // Fly every plan ahead and keep the cheapest.
    Plan bestPlan{0, 0, false, 0};
    double bestCost = 1e300;
    static const int HOLDS[] = {1, 2, 4, 8, 14, HORIZON};
    static const int CLIMBS[] = {0, 4, 10, HORIZON};
    for (int climb : CLIMBS)
        for (int horizontal = -1; horizontal <= 1; ++horizontal)
            for (int hold : HOLDS)
                for (int brake = 0; brake < 2; ++brake)
                {
                    // Letting go is one plan, however long.
                    if (horizontal == 0 && hold != HOLDS[0])
                        continue;
                    const Plan plan{horizontal, horizontal == 0 ? 0 : hold, brake != 0, climb};
                    const double cost = planCost(plan, goalX, shipDX, shipDY, shipR);
                    if (cost < bestCost)
                    {
                        bestCost = cost;
                        bestPlan = plan;
                    }
                }

    const int horizontal = bestPlan.horizontalAt(1, velocityX);
    if (horizontal < 0)
        controls.held.push_back(key(GameConfiguration::KEY_LEFT));
    if (horizontal > 0)
        controls.held.push_back(key(GameConfiguration::KEY_RIGHT));
    controls.held.push_back(key(bestPlan.climbFrames >= 1 ? GameConfiguration::KEY_UP : GameConfiguration::KEY_DOWN));

    // Fire as fast as the key can be struck: a tap every other frame.
    controls.bFire = !bCareless && !enemies.empty() && frame % 2 == 0;

    // A missile for a boss, a crowd of eggs and bullets, or a cornered ship.
    const bool bCornered = bestCost >= 1e9;
    if (!bCareless && player->missiles.get() > 0 && frame - lastMissileFrame >= MISSILE_PAUSE && !enemies.empty() &&
        game->state == GameController::STATE_WAVE_RUNNING &&
        (bBossPresent || nearProjectiles >= CROWD_PROJECTILES || bCornered))
    {
        controls.bMissile = true;
        lastMissileFrame = frame;
        ++missilesLaunched;
    }
    return controls;
}
