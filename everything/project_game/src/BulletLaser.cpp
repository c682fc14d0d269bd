#include "BulletLaser.h"

#include <cmath>

#include "ChildIterator.h"
#include "Enemy.h"
#include "EntityLayer.h"
#include "Explosion.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "Quad.h"
#include "Renderable.h"
#include "SharedRandom.h"
#include "Surface.h"
#include "SurfaceChain.h"

namespace
{

const double PI = 3.14159265358979323846;

// The nearest live enemy straight above (x, y): its y lies in 0..y (y itself excluded) and its
// bounding circle reaches x; the largest y wins, the first in the layer on a tie. Null when none.
Enemy* findTarget(EntityLayer* enemies, double x, double y)
{
    Enemy* target = nullptr;
    double targetY = 0.0;
    ChildIterator it(enemies, 0);
    for (it.next(); !it.bDone; it.next())
    {
        Enemy* enemy = static_cast<Enemy*>(it.current);
        // The sprite's place, not the path's.
        const Sprite& sprite = *enemy;
        if (!sprite.frame || sprite.y < 0.0 || sprite.y >= y)
            continue;
        double cx, cy, r;
        sprite.frame->getBoundingCircle(sprite.x, sprite.y, cx, cy, r);
        if (r < std::fabs(x - cx))
            continue;
        if (!target || sprite.y > targetY)
        {
            target = enemy;
            targetY = sprite.y;
        }
    }
    return target;
}

// The beam: skin `skin` of the laser art stretched from (x, fromY) up to toY, as wide as the art
// and anchored at its bottom centre. Its own quad, so that the shared skin keeps its geometry.
void drawBeam(const Surface* skin, double x, double fromY, double toY)
{
    const Quad* art = static_cast<const Quad*>(skin->drawer.pSkin);
    Quad beam;
    beam.pTexture = art->pTexture;
    beam.uvLeft = art->uvLeft;
    beam.uvTop = art->uvTop;
    beam.uvRight = art->uvRight;
    beam.uvBottom = art->uvBottom;
    // Art units are two game pixels, as for every game frame (drawn at scale 0.5).
    beam.setSize(art->width, static_cast<float>(2.0 * std::fabs(fromY - toY)));
    beam.setOriginByAnchor(2);
    const GameGlobal* global = getGameGlobal();
    Renderable drawer;
    drawer.bSkipVisibility = true;
    const Vector3 position(static_cast<float>(x - global->scrollX - 320.0),
                           static_cast<float>(240.0 - (fromY - global->scrollY)), 0.0f);
    const Vector3 scale(0.5f, 0.5f, 1.0f);
    drawer.set(&beam, &position, nullptr, &scale, 0, nullptr);
    drawer.render();
}

} // namespace

BulletLaser::BulletLaser(int32_t playerIndex, double x, double y, double, int32_t nominalDamage)
    : PlayerBullet(playerIndex, x, y, nullptr),
      beamSize(nominalDamage >= 400 ? 2 : (nominalDamage >= 200 ? 1 : 0)), endY(y)
{
    damage = forDifficulty(static_cast<int32_t>(nominalDamage * 0.8));
    GameGlobal* global = getGameGlobal();
    // The muzzle flash.
    if (global->configuration.detail == 1)
        global->gameController->frontEffectLayer->appendChild(new Explosion(x, y, 4, 2.5, -PI / 2.0, PI));
}

BulletLaser::~BulletLaser() {}

void BulletLaser::draw()
{
    GameGlobal* global = getGameGlobal();
    GameController* game = global->gameController;
    if (Enemy* target = findTarget(game->enemyLayer, x, y))
    {
        target->hitByBullet(this);
        endY = static_cast<const Sprite*>(target)->y;
        if (global->configuration.detail == 1)
            game->explosionLayer->appendChild(new Explosion(x, endY, 6, 2.0, 0.0, 2.0 * PI));
    }
    else
    {
        // Past the top edge, at a height that flickers from shot to shot.
        endY = -16 - sharedRandom() % 96;
    }
    drawBeam(global->bmpLaser->getSurf(beamSize), x, y, endY);
    // A beam lives for one frame.
    bDead = true;
}
