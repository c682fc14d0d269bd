// placeholder until the real class lands
#include "GameController.h"

void GameController::startWave()
{
}

void GameController::awardWaveBonuses()
{
}

void GameController::resetForNewSystem()
{
}
