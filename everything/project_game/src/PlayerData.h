#ifndef PLAYERDATA_H
#define PLAYERDATA_H

#include "Entity.h"
#include "MaskedInt.h"

class PlayerShip;
class Weapon;

// One player's side of a run: joined or flying, the counters the game credits, the per-wave
// kill and volley counts, the three guns and the ship. Every credit to a player goes through
// these operations. The StateBase state is the player's state (STATE_*).
class PlayerData : public Entity
{
public:
    enum
    {
        STATE_NOT_JOINED = 0,
        STATE_ENTERING = 1, // waiting to (re)appear; no ship
        STATE_PLAYING = 2,
        STATE_OUT = 3, // no lives left
        MAXWEAPONS = 3
    };

    explicit PlayerData(int32_t playerIndex);
    ~PlayerData() override;

    bool isInPlay() const;
    bool hasJoined() const;
    // Picks gun 0..2 (anything else is fatal); picking the gun in use raises its level.
    void switchWeapon(int32_t index);
    // Adds points, the score held at the 32-bit limits instead of wrapping, and gives an extra
    // life per threshold crossed: at most five in one credit, the thresholds beyond them passed
    // by, and the lives held at the largest value.
    void addScore(int32_t points);
    // A bonus of count x each points, held at the 32-bit limits: the count can be a counter
    // restored from a saved run (lives, missiles, a gun's level), which may hold any value.
    static int32_t pointsFor(int32_t count, int32_t each);
    void addFood(int32_t amount);
    void addTreasure(int32_t amount);
    // Once per enemy this player kills.
    void onKill();
    // The ship was hit; nothing unless playing.
    void loseLife();

    void draw() override;
    void onStateChange() override;

    MaskedInt lives;
    MaskedInt score;
    int32_t playerIndex;
    PlayerShip* ship; // owned
    MaskedInt food;
    MaskedInt missiles;
    int32_t killsThisWave;
    int32_t volleysThisWave;
    MaskedInt nextExtraLife;
    MaskedInt extraLifeStep;
    double lastKillTime; // GameController contextTime
    int32_t multiKillCount;
    double lastPickupTime; // GameController contextTime
    MaskedInt treasure;
    Weapon* currentWeapon;       // one of weapons
    Weapon* weapons[MAXWEAPONS]; // owned: 0 default, 1 neutron, 2 laser

private:
    bool bCreditingExtraLives; // addScore is giving extra lives; a nested credit only adds

    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;
};

#endif
