#ifndef WAVESPAWNER_H
#define WAVESPAWNER_H

#include <cstdint>

class Asteroid;
class Enemy;
class GameController;

// Creates the enemies of the wave the controller has just started, by its stage and star system,
// and appends each to the enemy layer as soon as it is set up, in creation order. Every random
// value comes from the shared generator, drawn per object in a fixed order before the object is
// built, so a seeded run spawns the same waves every time.
class WaveSpawner
{
public:
    explicit WaveSpawner(GameController* game);

    void spawn();

private:
    void spawnChickenRow();
    void spawnDivers();
    void spawnAsteroidShower();
    void spawnSpecial();
    void spawnParatroopers();
    void spawnRotatingGroups();
    void spawnRunners();
    void spawnBigEggs(int count, int yOffset, int eggOdds);
    void spawnInterception();
    void spawnHunt();
    void spawnZigzag(int count, int eggOdds);
    void spawnSplittingAsteroid();
    void spawnSaucer();
    void spawnBosses();
    void spawnBelt();

    // The chicken colour variant k of this system.
    int32_t colourKind(int32_t k) const;
    // The kind of asteroid this system's asteroid waves use.
    int32_t asteroidKind() const;
    void add(Enemy* enemy);
    // Creates an asteroid and appends it to the enemy layer.
    Asteroid* addAsteroid(double x, double y, int kind, int size, double angle, double minSpeed,
                          double speedRange);

    GameController* game;
    int32_t stage;
    int32_t system;
};

#endif
