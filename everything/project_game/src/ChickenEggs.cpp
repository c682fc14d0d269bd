#include "ChickenEggs.h"

#include <cmath>

#include "Enemy.h"
#include "EntityLayer.h"
#include "FallingEgg.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "GameSound.h"
#include "SharedRandom.h"

void ChickenEggs::roll(Enemy* chicken, int32_t odds)
{
    // Odds are a divisor: below 1 they would divide by zero, and the closest meaning is an egg
    // on every roll.
    if (odds < 1)
        odds = 1;
    if (sharedRandom() % odds != 0)
        return;
    if (!chicken->isOnScreenX() || !chicken->isOnScreenY())
        return;
    GameGlobal* global = getGameGlobal();
    GameController* game = global->gameController;
    const double speed = 2 + sharedRandom() % (game->system + 3);
    game->enemyProjectileLayer->appendChild(
        new FallingEgg(chicken->Sprite::x, chicken->Sprite::y, M_PI / 2.0, speed));
    global->wavEggDrop->playAt(chicken->Sprite::x);
}
