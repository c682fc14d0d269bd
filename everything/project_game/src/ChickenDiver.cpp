#include "ChickenDiver.h"

#include <algorithm>

#include "Chicken.h"
#include "ChickenEggs.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "PlayerData.h"
#include "PlayerShip.h"
#include "SharedRandom.h"
#include "SurfaceChain.h"

namespace
{

const double FLY_IN_SPEED = 10.0;
const double START_DELAY = 0.001; // so that even a delay of 0 leaves the creator time to place it
const int32_t DIVE_ODDS = 12000;  // a diver in formation dives with a chance of s in this per frame
const double LIFT = -25.0;        // times the speed: the dive and the return leave upwards
// Divers lay a little less often than the other chickens.
const int32_t EGG_ODDS_NUMERATOR = 30;
const int32_t EGG_ODDS_DENOMINATOR = 25;

} // namespace

ChickenDiver::ChickenDiver(double homeX, double homeY, int32_t variant, double delaySeconds)
    : variant(variant), homeX(homeX), homeY(homeY)
{
    SurfaceChain* frames = Chicken::variantFrames(variant);
    animation.init(0, frames->frameCount - 1, -1, 0);
    frame = frames->getSurf(animation.value);
    Chicken::applySettings(this, variant);
    speed = FLY_IN_SPEED;
    setState(STATE_FLYING_IN, delaySeconds + START_DELAY);
}

ChickenDiver::~ChickenDiver() {}

void ChickenDiver::draw()
{
    frame = Chicken::variantFrames(variant)->getSurf(animation.step());
    GameController* game = getGameGlobal()->gameController;
    // Every diver, whatever its state, bounds the formation's sway by its home column.
    game->formationMinX = static_cast<int32_t>(std::min(static_cast<double>(game->formationMinX), homeX));
    game->formationMaxX = static_cast<int32_t>(std::max(static_cast<double>(game->formationMaxX), homeX));
    if (state == STATE_IN_FORMATION && sharedRandom() % DIVE_ODDS < game->system)
        setState(STATE_DIVING);
    if (state != STATE_WAITING)
    {
        PathMover::step();
        ChickenEggs::roll(this, eggOdds * EGG_ODDS_NUMERATOR / EGG_ODDS_DENOMINATOR);
    }
    Enemy::draw();
}

void ChickenDiver::die(int32_t player)
{
    Chicken::puff(this, getGameGlobal()->wavChickenHit);
    Enemy::die(player);
}

void ChickenDiver::damage(int32_t amount, int32_t player)
{
    Chicken::knockBack(this, amount, player);
}

void ChickenDiver::onStateChange()
{
    switch (state)
    {
    case STATE_FLYING_IN:
        addSegment(homeX, homeY, AUTOMATIC, AUTOMATIC, 0.0, 0.0, SWAY_JOIN);
        break;
    case STATE_RETURNING:
        addSegment(homeX, homeY, 0.0, LIFT * speed, 0.0, 0.0, SWAY_JOIN);
        break;
    case STATE_DIVING:
    {
        GameController* game = getGameGlobal()->gameController;
        const int player = game->randomPlayerInPlay();
        if (player < 0)
        {
            setState(STATE_IN_FORMATION);
            break;
        }
        const PlayerShip* ship = game->players[player]->ship;
        addSegment(ship->x, ship->y, 0.0, LIFT * speed, 0.0, 0.0, 0);
        break;
    }
    default:
        break;
    }
}

void ChickenDiver::onPathFinished()
{
    switch (state)
    {
    case STATE_FLYING_IN:
        bArcLength = true;
        speed = getGameGlobal()->gameController->system / 2 + 5;
        setState(STATE_IN_FORMATION);
        break;
    case STATE_RETURNING:
        setState(STATE_IN_FORMATION);
        break;
    case STATE_DIVING:
        setState(STATE_RETURNING);
        break;
    default:
        break;
    }
}
