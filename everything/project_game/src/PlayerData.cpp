#include "PlayerData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "BonusPopup.h"
#include "EntityLayer.h"
#include "Explosion.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "GameSound.h"
#include "IxoAssert.h"
#include "Language.h"
#include "PlayerShip.h"
#include "SaveGameData.h"
#include "SkyBackground.h"
#include "Smoke.h"
#include "WeaponDefault.h"
#include "WeaponLaser.h"
#include "WeaponNeutron.h"

namespace
{

const int32_t START_LIVES = 5;
// Also the step after each threshold; a saved run with any other step is not continued.
const int32_t FIRST_EXTRA_LIFE = SaveGameData::EXTRA_LIFE_STEP;
// nextExtraLife once the next threshold would lie beyond a 32-bit score: no more extra lives.
const int32_t NO_MORE_EXTRA_LIVES = INT32_MAX;
const int32_t EXTRA_LIFE_BONUS = 50000;
const int32_t LIFE_ASSIST_BONUS = 50000;
const int32_t TREASURE_BONUS = 75000;
const int32_t FIRST_KILL_BONUS = 7000;
const int32_t EARLY_BIRD_BONUS = 12000;
const int32_t EARLY_BIRD_PER_SYSTEM = 1000;
const int32_t MULTI_KILL_PER_KILL = 100;
const int32_t FOOD_PER_MISSILE = 25;
const int32_t COINS_FOR_TREASURE = 100;
// Extra lives one credit gives at most; the thresholds it crosses beyond them are passed by.
// A credit of the game crosses one threshold, two when the Extra life bonus's own points reach the
// next, more only with the mother egg's end bonus over scores of lives; a saved run's counters can
// put the threshold thousands of steps below the score, and each life given costs a popup (about
// 0.5 KB, shown for 1.8 s) and a sound.
const int32_t MAX_EXTRA_LIVES_PER_CREDIT = 5;
const double EARLY_BIRD_WINDOW = 3.0; // seconds of context time after the wave's start
const double BURST_GAP = 1.0;         // a multi kill's kills are at most this far apart, seconds
const double REAPPEAR_DELAY = 1.5;    // seconds from entering to playing
const int LOST_LIFE_PARTICLES = 50;
const double LOST_LIFE_SPEED = 3.0;
const int LOST_LIFE_SHAKE = 10;

GameController* controller()
{
    return getGameGlobal()->gameController;
}

// A 64-bit result brought inside the 32-bit range.
int32_t saturated(int64_t value)
{
    return static_cast<int32_t>(std::clamp(value, static_cast<int64_t>(std::numeric_limits<int32_t>::min()),
                                           static_cast<int64_t>(std::numeric_limits<int32_t>::max())));
}

// What of delta can be added to value without leaving the 32-bit range.
int32_t saturatingDelta(int32_t value, int32_t delta)
{
    return static_cast<int32_t>(saturated(static_cast<int64_t>(value) + delta) - value);
}

// The first threshold above a score, counted on in steps from one at or below it; no more extra
// lives once that lies beyond a 32-bit score.
int32_t thresholdAbove(int32_t score, int32_t threshold, int32_t step)
{
    if (step <= 0)
        return NO_MORE_EXTRA_LIVES;
    const int64_t passed = (static_cast<int64_t>(score) - threshold) / step + 1;
    const int64_t next = threshold + passed * step;
    return next < NO_MORE_EXTRA_LIVES ? static_cast<int32_t>(next) : NO_MORE_EXTRA_LIVES;
}

} // namespace

PlayerData::PlayerData(int32_t playerIndex)
    : lives(START_LIVES), score(0), playerIndex(playerIndex), ship(nullptr), food(0), missiles(0),
      killsThisWave(0), volleysThisWave(0), nextExtraLife(FIRST_EXTRA_LIFE), extraLifeStep(FIRST_EXTRA_LIFE),
      lastKillTime(0.0), multiKillCount(0), lastPickupTime(0.0), treasure(0),
      currentWeapon(nullptr), weapons{nullptr, nullptr, nullptr}, bCreditingExtraLives(false)
{
    ship = new PlayerShip(playerIndex);
    weapons[0] = new WeaponDefault(playerIndex);
    weapons[1] = new WeaponNeutron(playerIndex);
    weapons[2] = new WeaponLaser(playerIndex);
    switchWeapon(0);
}

PlayerData::~PlayerData()
{
    delete ship;
    for (Weapon* weapon : weapons)
        delete weapon;
}

bool PlayerData::isInPlay() const
{
    return state != STATE_NOT_JOINED && state != STATE_OUT;
}

bool PlayerData::hasJoined() const
{
    return state != STATE_NOT_JOINED;
}

void PlayerData::switchWeapon(int32_t index)
{
    // The statement names what the crash report shows.
    // clang-format off
    ASSERT(index>=0 && index<MAXWEAPONS);
    // clang-format on
    getGameGlobal()->wavSwitchweapon->play();
    Weapon* requested = weapons[index];
    if (currentWeapon == requested)
        requested->addPower(1);
    if (currentWeapon)
        requested->level = currentWeapon->level;
    currentWeapon = requested;
}

void PlayerData::addScore(int32_t points)
{
    // The score stops at the largest value instead of wrapping to a negative one; a threshold
    // there means no more extra lives, so a capped score never gives lives without end.
    score.add(saturatingDelta(score.peek(), points));
    // The Extra life popup credits its points through here again: that credit only adds, and the
    // loop below tests the next threshold, so a credit that jumps over several thresholds gives
    // one life each in turn rather than in nested calls.
    if (bCreditingExtraLives)
        return;
    bCreditingExtraLives = true;
    // Up to the bound the counters are read and written as they always were: every access draws
    // from the shared generator, and replays depend on its sequence.
    for (int32_t given = 0;; ++given)
    {
        const int32_t reached = score.get();
        const int32_t threshold = nextExtraLife.get();
        if (reached < threshold || threshold == NO_MORE_EXTRA_LIVES)
            break;
        const int32_t step = extraLifeStep.get();
        if (given == MAX_EXTRA_LIVES_PER_CREDIT)
        {
            // Left below the score, the threshold would give the same lives again at every credit.
            nextExtraLife.set(thresholdAbove(reached, threshold, step));
            break;
        }
        nextExtraLife.set(step > 0 && threshold <= INT32_MAX - step ? threshold + step : NO_MORE_EXTRA_LIVES);
        lives.add(saturatingDelta(lives.peek(), 1));
        getGameGlobal()->wavExtraLife->play();
        BonusPopup::award(playerIndex, languageText(TXT_BONUSEXTRALIFE), EXTRA_LIFE_BONUS, 3);
    }
    bCreditingExtraLives = false;
}

int32_t PlayerData::pointsFor(int32_t count, int32_t each)
{
    return saturated(static_cast<int64_t>(count) * each);
}

void PlayerData::addFood(int32_t amount)
{
    food.add(amount);
    if (food.get() > FOOD_PER_MISSILE - 1)
    {
        food.set(0);
        missiles.add(1);
        getGameGlobal()->wavFanfareBig->play();
    }
}

void PlayerData::addTreasure(int32_t amount)
{
    treasure.add(amount);
    if (treasure.get() > COINS_FOR_TREASURE - 1)
    {
        getGameGlobal()->wavExtraLife->play();
        BonusPopup::award(playerIndex, languageText(TXT_BONUSTREASURE), TREASURE_BONUS, 4);
        treasure.set(0);
    }
}

void PlayerData::onKill()
{
    GameController* game = controller();
    ++killsThisWave;
    ++multiKillCount;
    lastKillTime = game->contextTime;
    if (game->contextTime < game->waveStartTime + EARLY_BIRD_WINDOW)
    {
        BonusPopup::award(playerIndex, languageText(TXT_BONUSEARLYBIRD),
                          EARLY_BIRD_BONUS + EARLY_BIRD_PER_SYSTEM * game->system, 4);
        game->waveStartTime = 0.0;
    }
    if (game->countPlayersInPlay() == 2 && game->bFirstKillOpen)
    {
        BonusPopup::award(playerIndex, languageText(TXT_BONUSFIRSTKILL), FIRST_KILL_BONUS, 5);
        game->bFirstKillOpen = false;
    }
}

void PlayerData::loseLife()
{
    if (state != STATE_PLAYING)
        return;
    GameController* game = controller();
    GameGlobal* global = getGameGlobal();
    game->explosionLayer->appendChild(
        new Smoke(ship->x, ship->y, LOST_LIFE_PARTICLES, LOST_LIFE_SPEED, 0.0, 2.0 * M_PI));
    game->explosionLayer->appendChild(
        new Explosion(ship->x, ship->y, LOST_LIFE_PARTICLES, LOST_LIFE_SPEED, 0.0, 2.0 * M_PI));
    game->sky->shakeX = LOST_LIFE_SHAKE;
    global->wavExplosion->play();

    currentWeapon->level = std::max(currentWeapon->level - 5, currentWeapon->level / 2);

    lives.add(-1);
    game->recordLifeLoss();
    if (lives.get() > 0)
    {
        setState(STATE_ENTERING);
        return;
    }
    PlayerData* partner = game->players[1 - playerIndex];
    if (global->configuration.bSharedLives && partner->isInPlay() && partner->lives.get() > 1)
    {
        partner->lives.add(-1);
        setState(STATE_ENTERING);
        BonusPopup::award(partner->playerIndex, languageText(TXT_BONUSLIFEASSIST), LIFE_ASSIST_BONUS, 3);
        return;
    }
    setState(STATE_OUT);
    if (game->countPlayersInPlay() == 0)
        game->setState(GameController::STATE_GAME_OVER);
}

void PlayerData::draw()
{
    if (state != STATE_PLAYING)
        return;
    ship->draw();
    const double now = controller()->contextTime;
    if (multiKillCount > 0 && now > lastKillTime + BURST_GAP)
    {
        if (multiKillCount > 2)
            BonusPopup::award(playerIndex, languageText(TXT_BONUSMULTIKILL),
                              MULTI_KILL_PER_KILL * multiKillCount, 1);
        multiKillCount = 0;
    }
}

void PlayerData::onStateChange()
{
    if (state == STATE_ENTERING)
        setState(STATE_PLAYING, REAPPEAR_DELAY);
    else if (state == STATE_PLAYING)
        ship->reset();
}
