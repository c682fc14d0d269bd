/*
 * Declares the sound-effect recipes as static functions of one class, grouped as menu sounds,
 * shots, chickens and food, explosions, jingles, and vehicles and things. Every recipe has the
 * same signature: it takes a sample rate and a SynthRandom and returns a buffer of mono float
 * samples. Because of that, a caller can hold any recipe as the same plain function pointer and
 * call it through a table. The generator is passed by non-const reference, so a recipe may advance
 * the caller's random sequence, and the order of calls can then shape what later recipes produce.
 */
#pragma once
// One recipe per sound effect. Each returns mono samples at `rate` at any level (the
// table in SoundEffects sets the level); loop recipes return exactly one seamless loop.
#include <vector>

#include "SynthRandom.h"

namespace databuilder
{

// Holds no data and is never instantiated; it only groups the recipes under one name. Samples is a
// plain float vector, so its size divided by the rate passed in gives the sound's length in
// seconds.
class EffectRecipes
{
public:
    using Samples = std::vector<float>;

    // Menus
    static Samples uiClick(int rate, SynthRandom& rng);
    static Samples gameClick(int rate, SynthRandom& rng);
    static Samples pop(int rate, SynthRandom& rng);
    static Samples shortBleep(int rate, SynthRandom& rng);
    static Samples switchWeapon(int rate, SynthRandom& rng);

    // Guns and shots
    static Samples weaponDefault(int rate, SynthRandom& rng);
    static Samples weaponLaser(int rate, SynthRandom& rng);
    static Samples weaponNeutron(int rate, SynthRandom& rng);
    static Samples laserLow(int rate, SynthRandom& rng);
    static Samples missile(int rate, SynthRandom& rng);

    // Chickens, eggs and food
    static Samples chickenHit(int rate, SynthRandom& rng);
    static Samples chickenPluck(int rate, SynthRandom& rng);
    static Samples chickenDie(int rate, SynthRandom& rng);
    static Samples chomp(int rate, SynthRandom& rng);
    static Samples chompBig(int rate, SynthRandom& rng);
    static Samples eggDrop(int rate, SynthRandom& rng);
    static Samples eggSplat(int rate, SynthRandom& rng);
    static Samples crack(int rate, SynthRandom& rng);
    static Samples snowmanHit(int rate, SynthRandom& rng);
    static Samples snowmanDie(int rate, SynthRandom& rng);

    // Explosions
    static Samples explosionBig(int rate, SynthRandom& rng);
    static Samples explosionMedium(int rate, SynthRandom& rng);
    static Samples smallBoom(int rate, SynthRandom& rng);

    // Jingles
    static Samples fanfare(int rate, SynthRandom& rng);
    static Samples fanfareBig(int rate, SynthRandom& rng);
    static Samples fanfareFinal(int rate, SynthRandom& rng);
    static Samples extraLife(int rate, SynthRandom& rng);
    static Samples bonewah(int rate, SynthRandom& rng);
    static Samples suspense(int rate, SynthRandom& rng);

    // Vehicles and things
    static Samples engineStart(int rate, SynthRandom& rng);
    static Samples engineStop(int rate, SynthRandom& rng);
    // One of the two recipes marked as a loop; policeSiren is the other. A caller can repeat the
    // returned buffer end to start.
    static Samples saucerHum(int rate, SynthRandom& rng); // loop
    static Samples coinBounce(int rate, SynthRandom& rng);
    static Samples skid(int rate, SynthRandom& rng);
    static Samples recordScratch(int rate, SynthRandom& rng);
    static Samples carHorn(int rate, SynthRandom& rng);
    static Samples policeSiren(int rate, SynthRandom& rng); // loop
    static Samples policeWhoop(int rate, SynthRandom& rng);
};

} // namespace databuilder
