#ifndef WAVESCRIPTFIXTURE_H
#define WAVESCRIPTFIXTURE_H

// The wave script on the program's own data: a run's controller whose waves can be spawned one
// by one, and the enemies of the spawned wave read back in creation order.
#include "../gamerun/GameRunFixture.h"

#include <vector>

#include "Banner.h"
#include "Enemy.h"
#include "EntityLayer.h"
#include "PathSegment.h"

namespace wavetest
{

class WaveScriptTest : public runtest::GameRunTest
{
protected:
    // Puts the run at wave n and enters the running state, which spawns the wave.
    std::vector<Enemy*> spawnWave(int n)
    {
        game->wave = n;
        game->stage = (n - 1) % 10;
        game->system = (n - 1) / 10;
        game->setState(GameController::STATE_WAVE_RUNNING, 0.0, true);
        return enemies();
    }

    std::vector<Enemy*> enemies() const
    {
        std::vector<Enemy*> list;
        for (BasicLink* link = game->enemyLayer->firstChild; link; link = link->next)
            list.push_back(dynamic_cast<Enemy*>(link));
        return list;
    }

    // The curves queued on an enemy's path, first to last (waits left out).
    static std::vector<PathSegment*> curves(Enemy* enemy)
    {
        std::vector<PathSegment*> list;
        for (BasicLink* link = enemy->queue.firstChild; link; link = link->next)
        {
            PathSegment* segment = static_cast<PathSegment*>(link);
            if (segment->kind == PathMover::KIND_CURVE)
                list.push_back(segment);
        }
        return list;
    }

    // Runs the script's delays by seconds, in frame-sized steps.
    void advance(double seconds)
    {
        const double step = 1.0 / 30.0;
        for (double left = seconds; left > 1e-9; left -= step)
            game->tickState(0.0, std::min(step, left));
    }

    static std::wstring bannerText(const Banner* banner)
    {
        return banner->timeLeft > 0.0 ? banner->text : L"";
    }
};

} // namespace wavetest

#endif
