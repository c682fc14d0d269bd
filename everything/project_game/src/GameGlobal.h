#ifndef GAMEGLOBAL_H
#define GAMEGLOBAL_H

#include "Global.h"
#include "Vector3.h"

class GameController;
class GameFont;
class GameSound;
class IxoBase;
class Surface;
class SurfaceBatch;
class SurfaceChain;

// The game's application object. Besides what Global owns it keeps one wrapper per named game
// resource in a fixed field, looked up once after loading so that nothing searches the resource
// manager while playing; the world scroll (the game world's offset against the 640 x 480 game
// screen); and the running game. Game objects read these fields directly.
class GameGlobal : public Global
{
public:
    GameGlobal();
    // Deletes every wrapper (the resources they wrap stay the resource manager's).
    ~GameGlobal() override;

    // Wraps every named game resource with its set-up (a missing name is fatal), then pushes the
    // main menu and the intro over it.
    void loadResources() override;

    // Decodes and uploads now every texture and sound that any fight uses at once and that is not
    // resident yet (the ships and their shots, bursts, pick-ups, the waves' sounds), so that with
    // delayed loading their first use (the first kill's pick-ups, the first missile's sparks and
    // sound) does not read and decode them in the middle of a fight. Draws nothing and takes no
    // random number.
    void makeFightResourcesResident();
    // The frame of a 360-degree set of `count` frames (count >= 1) for a heading in radians:
    // frame 0 points straight up on the game screen (-pi/2), the frames follow clockwise.
    static int angleToFrame(double angle, int count);
    // The chain's frame for the heading.
    static Surface* getSurfByAngle(double angle, const SurfaceChain* chain);
    // The formation sway of the running game in pixels (what enemies flying in formation add to
    // their x); 0 while no game runs.
    int getFormationSway() const;
    // The running game's front effect layer (smoke over the ships); null while no game runs.
    IxoBase* getFrontEffectLayer() const;

    GameController* gameController; // the running game, null when none; the screen stack owns it
    IxoBase* resourceRoot;          // parent of every wrapper below; owned
    SurfaceBatch* particleBatch;    // where bursts gather their particles' draws; owned
    double scrollX;                 // world scroll, game pixels
    double scrollY;
    // The formation sway that path movers follow while no game runs: 0 in the program; a test
    // sets its own to fly movers against a known sway without a running game.
    int idleFormationSway = 0;

    GameFont* gameFontLarge;
    GameFont* gameFontMedium;
    GameFont* gameFontSmall;
    // Single frames (skin 0 of their texture).
    Surface* bmpCutsceneGaspump;
    Surface* bmpCutsceneSignattention;
    Surface* bmpEgg96;
    Surface* bmpRoastchicken;
    Surface* bmpSky;
    Surface* bmpZigzag;
    Surface* bmpZigzagBig;
    Surface* bmpZigzagSmall;
    // Frame sets (every skin of their texture).
    SurfaceChain* bmpAsteroidBig;
    SurfaceChain* bmpAsteroidSmall;
    SurfaceChain* bmpAtom;
    SurfaceChain* bmpBurgerJoint;
    SurfaceChain* bmpChicken0;
    SurfaceChain* bmpChicken1;
    SurfaceChain* bmpChicken2;
    SurfaceChain* bmpChicken3;
    SurfaceChain* bmpChicken4;
    SurfaceChain* bmpChicken360;
    SurfaceChain* bmpChickenBoss;
    SurfaceChain* bmpChickenIntro160;
    SurfaceChain* bmpChickenIntro40;
    SurfaceChain* bmpChickenIntro40Left;
    SurfaceChain* bmpChickenIntro80;
    SurfaceChain* bmpChickenLeg;
    SurfaceChain* bmpChickenSarge;
    SurfaceChain* bmpCoin;
    SurfaceChain* bmpCrystal;
    SurfaceChain* bmpCrystalDouble;
    SurfaceChain* bmpCutscenePig;
    SurfaceChain* bmpCutsceneTrafficlight;
    SurfaceChain* bmpEgg;
    SurfaceChain* bmpEngine;
    SurfaceChain* bmpFeather;
    SurfaceChain* bmpFighter0;
    SurfaceChain* bmpFighter1;
    SurfaceChain* bmpFighter360;
    SurfaceChain* bmpFighterSideView;
    SurfaceChain* bmpFlyingsaucer;
    SurfaceChain* bmpGiftbox0;
    SurfaceChain* bmpGiftbox1;
    SurfaceChain* bmpGiftbox2;
    SurfaceChain* bmpLaser;
    SurfaceChain* bmpMissile;
    SurfaceChain* bmpMotherEgg;
    SurfaceChain* bmpPlanets;
    SurfaceChain* bmpShield;
    SurfaceChain* bmpSmoke;
    SurfaceChain* bmpSmokeBubble;
    SurfaceChain* bmpSnowflake;
    SurfaceChain* bmpSparc;
    SurfaceChain* bmpUmbrella;
    SurfaceChain* bmpZigzagPurple;
    GameSound* wavBonewah;
    GameSound* wavCarhorn;
    GameSound* wavChickenDie;
    GameSound* wavChickenHit;
    GameSound* wavChickenHit16k;
    GameSound* wavChickenPluck;
    GameSound* wavChickenPluck16k;
    GameSound* wavChomp;
    GameSound* wavChompBig;
    GameSound* wavClick;
    GameSound* wavCoinBounce;
    GameSound* wavCrack;
    GameSound* wavEggDrop;
    GameSound* wavEggSplat;
    GameSound* wavEngineStart;
    GameSound* wavEngineStop;
    GameSound* wavExplosion;
    GameSound* wavExplosionMedium;
    GameSound* wavExtraLife;
    GameSound* wavFanfare;
    GameSound* wavFanfareBig;
    GameSound* wavJetsonsEngine;
    GameSound* wavLaserLow;
    GameSound* wavMissile;
    GameSound* wavRecordscratch;
    GameSound* wavShortBleep;
    GameSound* wavSkid;
    GameSound* wavSmallBoom;
    GameSound* wavSuspense;
    GameSound* wavSwitchweapon;
    GameSound* wavWeaponDefault;
    GameSound* wavWeaponLaser;
    GameSound* wavWeaponNeutron;
    GameSound* wavSnowmanDie;
    GameSound* wavSnowmanHit;
    // Later star systems: chicken colours 5 to 7, the lava asteroids, the props and sounds of
    // the system cutscenes.
    Surface* bmpCutsceneSigncurve;
    Surface* bmpCutsceneSignrocks;
    Surface* bmpCutsceneSignnolimit;
    Surface* bmpCutsceneSignyield;
    Surface* bmpCutsceneBillboard;
    SurfaceChain* bmpChicken5;
    SurfaceChain* bmpChicken6;
    SurfaceChain* bmpChicken7;
    SurfaceChain* bmpAsteroidSmallLava;
    SurfaceChain* bmpAsteroidBigLava;
    SurfaceChain* bmpCutscenePolicecar;
    GameSound* wavPoliceSiren;
    GameSound* wavPoliceWhoop;
    GameSound* wavFanfareFinal;

    // The touch buttons on the game screen (x, y, z in game-screen units), shared by the ships,
    // which test touches against them, and the HUDs, which place and draw them.
    Vector3 pauseSpot;
    Vector3 missileSpot;
    Vector3 fireSpot;

private:
    GameGlobal(const GameGlobal&) = delete;
    GameGlobal& operator=(const GameGlobal&) = delete;
};

// The game's accessor of the application object.
GameGlobal* getGameGlobal();

#endif
