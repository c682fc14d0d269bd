// The player's ship driven through the real input state: key acceleration and decay, bounds and
// easing, tilt and flames, tapped and held fire with recoil, missiles, the switch between key and
// pointer steering, mouse and touch steering with their settings and touch usages, and the
// collisions with the shield up and down.
#include "ArmsFixture.h"

#include "Missile.h"
#include "Touch.h"
#include "Weapon.h"

namespace
{

using namespace armstest;
using Config = GameConfiguration;

// Fixture for the ship tests: it places the HUD's touch buttons and adds helpers that press keys,
// move the mouse and place fingers through the real input state, so each test drives the ship as a
// player would.
class ShipTest : public ArmsTest
{
protected:
    void SetUp() override
    {
        ArmsTest::SetUp();
        // The button spots are set only when the base setup ran to the end; on a fatal failure or
        // a skip the test body never runs.
        if (HasFatalFailure() || IsSkipped())
            return;
        // The touch buttons where the HUD puts them for one player.
        global->pauseSpot = Vector3(480.0f, 25.0f, 0.0f);
        // The missile spot (615, 25) and the fire spot (615, 455) are the same points the touch
        // usage and missile spot tests press.
        global->missileSpot = Vector3(615.0f, 25.0f, 0.0f);
        global->fireSpot = Vector3(615.0f, 455.0f, 0.0f);
    }

    // The key table is indexed by action first and player second, so key(KEY_FIRE, 1) is the
    // second player's fire key.
    int key(int action, int player = 0) { return config->keys[action][player]; }
    void hold(int code) { menuapp::holdKey(input, code); }
    void release(int code) { menuapp::releaseKey(input, code); }

    // The mouse at a game-screen point (the window shows the design space one to one, y down).
    void mouseAt(double gameX, double gameY)
    {
        // Only x is scaled, by 800/640, so game x 320 becomes window x 400 and game x 400 becomes
        // 500; y passes through unchanged.
        input->setMousePosition(static_cast<int>(gameX * 800.0 / 640.0), static_cast<int>(gameY));
    }

    // A finger at a game-screen point, pressed in the next frame.
    Touch* fingerAt(double gameX, double gameY)
    {
        Touch* touch = new Touch();
        // Start, current and previous positions are equal, so the finger's first frame sees no
        // drag motion; the drag test relies on this when it expects a new finger not to move the
        // ship.
        touch->startWindowPosition = touch->windowPosition = touch->previousWindowPosition =
            Vector3(static_cast<float>(gameX * 800.0 / 640.0), static_cast<float>(gameY), 0.0f);
        // The press is dated one frame ahead so the next shipFrame sees the finger as newly
        // pressed.
        touch->pressFrame = engine->frameNumber + 1;
        touch->tag = -1;
        input->touches.appendChild(touch);
        return touch;
    }

    void liftAll()
    {
        // Each finger is released in the next frame, and three more frames let the input state
        // drop it; the touch usage test then asserts that no touch is left.
        for (Touch* touch : childrenOf<Touch>(&input->touches))
            touch->releaseFrame = engine->frameNumber + 1;
        for (int i = 0; i < 3; ++i)
            shipFrame();
    }

    // The ship resting at its target (no easing left).
    void settle(PlayerShip* fighter)
    {
        // With x and y already at the target, the next frame's half-way easing starts from a known
        // point, so recoil can be measured exactly.
        fighter->x = fighter->targetX;
        fighter->y = fighter->targetY;
    }
};

TEST_F(ShipTest, AHeldKeyAcceleratesToTenAndTheSpeedDecaysAfterRelease)
{
    PlayerShip* fighter = ship();
    // The ships start at x 214 and 427, the values the joystick and second-player tests expect.
    EXPECT_EQ(fighter->targetX, 214);
    EXPECT_EQ(ship(1)->targetX, 427);
    hold(key(Config::KEY_RIGHT));
    std::vector<int> steps;
    int before = fighter->targetX;
    for (int i = 0; i < 6; ++i)
    {
        shipFrame();
        steps.push_back(fighter->targetX - before);
        before = fighter->targetX;
    }
    // The speed rises by 2 a frame up to 10, so six frames move the target 2 + 4 + 6 + 8 + 10 + 10
    // = 40 units.
    EXPECT_EQ(steps, (std::vector<int>{2, 4, 6, 8, 10, 10}));
    EXPECT_EQ(fighter->velocityX, 10);
    release(key(Config::KEY_RIGHT));
    steps.clear();
    for (int i = 0; i < 11; ++i)
    {
        shipFrame();
        steps.push_back(fighter->targetX - before);
        before = fighter->targetX;
    }
    // After release the speed falls by one a frame: 9 down to 1, then 0, 45 units in all.
    EXPECT_EQ(steps, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0}));

    // Up works the same way on y.
    hold(key(Config::KEY_UP));
    shipFrame();
    shipFrame();
    EXPECT_EQ(fighter->velocityY, -4);
    // targetY starts at 400 and two frames of climbing move it by -2 and then -4.
    EXPECT_EQ(fighter->targetY, 400 - 2 - 4);
}

TEST_F(ShipTest, TheTargetStaysInBoundsAndTheShipEasesHalfWay)
{
    PlayerShip* fighter = ship();
    const struct
    {
        int action;
        // A pointer to member lets one loop check the bound on whichever axis the key moves.
        int32_t PlayerShip::*coordinate;
        int32_t bound;
    } cases[] = {{Config::KEY_LEFT, &PlayerShip::targetX, 20},
                 {Config::KEY_UP, &PlayerShip::targetY, 80},
                 {Config::KEY_RIGHT, &PlayerShip::targetX, 620},
                 {Config::KEY_DOWN, &PlayerShip::targetY, 400}};
    for (const auto& c : cases)
    {
        hold(key(c.action));
        // Eighty frames reach each bound: the longest leg, 20 to 620, takes 4 frames to reach
        // speed (20 units) and 58 more at 10 units, 62 in all.
        for (int i = 0; i < 80; ++i)
        {
            const double x = fighter->x;
            const double y = fighter->y;
            shipFrame();
            EXPECT_GE(fighter->targetX, 20);
            EXPECT_LE(fighter->targetX, 620);
            EXPECT_GE(fighter->targetY, 80);
            EXPECT_LE(fighter->targetY, 400);
            // Each frame the ship moves half way from its old position to the target; halving is
            // exact in doubles, so equality holds.
            EXPECT_EQ(fighter->x, (fighter->targetX + x) / 2.0);
            EXPECT_EQ(fighter->y, (fighter->targetY + y) / 2.0);
        }
        EXPECT_EQ(fighter->*c.coordinate, c.bound);
        release(key(c.action));
        // Twelve frames let the speed decay from 10 to 0, so each leg starts from rest.
        for (int i = 0; i < 12; ++i)
            shipFrame();
    }
}

TEST_F(ShipTest, TiltAndFlameFollowTheKeys)
{
    PlayerShip* fighter = ship();
    hold(key(Config::KEY_LEFT));
    std::vector<int> tilts;
    for (int i = 0; i < 6; ++i)
    {
        shipFrame();
        tilts.push_back(fighter->tilt);
    }
    // Holding left lowers the tilt by one a frame from its resting 4 down to 0, where it stays.
    EXPECT_EQ(tilts, (std::vector<int>{3, 2, 1, 0, 0, 0}));
    EXPECT_EQ(fighter->leftFlame.targetLevel, 3);
    EXPECT_EQ(fighter->frame, global->bmpFighter0->getSurf(0));
    hold(key(Config::KEY_UP));
    shipFrame();
    // When climbing and sideways motion come together, the left flame takes the climbing level 5
    // over the sideways level 3.
    EXPECT_EQ(fighter->leftFlame.targetLevel, 5) << "climbing wins";
    release(key(Config::KEY_LEFT));
    release(key(Config::KEY_UP));
    tilts.clear();
    for (int i = 0; i < 5; ++i)
    {
        shipFrame();
        tilts.push_back(fighter->tilt);
    }
    // Released, the tilt climbs back by one a frame to 4 and the flame target drops to 0.
    EXPECT_EQ(tilts, (std::vector<int>{1, 2, 3, 4, 4}));
    EXPECT_EQ(fighter->leftFlame.targetLevel, 0);
    // The right flame takes the left one's level on the next draw; the flames spread with the tilt.
    hold(key(Config::KEY_RIGHT, 1));
    frame();
    // Two draws: the first passes the left flame's level to the right flame, the second shows it.
    ship(1)->draw();
    ship(1)->draw();
    EXPECT_EQ(ship(1)->rightFlame.targetLevel, 3);
    EXPECT_EQ(ship(1)->frame, global->bmpFighter1->getSurf(6));
    EXPECT_EQ(ship(1)->rightFlame.x - ship(1)->leftFlame.x, 2.0 * (10 + 1));
}

TEST_F(ShipTest, TappedFireShootsAtTheIntervalHeldFireAtTwiceIt)
{
    PlayerShip* fighter = ship();
    PlayerData* player = game->players[0];
    const double interval = player->currentWeapon->interval;
    const int fire = key(Config::KEY_FIRE);

    // Held for a second of context time, one frame every 1/30 s: shots at 0, 2i, 4i, ...
    std::vector<int> heldShots;
    hold(fire);
    for (int i = 0; i < 30; ++i)
    {
        // Context time is set by hand, one thirtieth of a second a frame, so the gun's ready times
        // can be predicted.
        game->contextTime = i / 30.0;
        const int volleys = player->volleysThisWave;
        settle(fighter);
        const double y = fighter->y;
        shipFrame();
        if (player->volleysThisWave != volleys)
        {
            heldShots.push_back(i);
            // The recoil moves the ship 10 units down the y-down screen in the frame it fires.
            EXPECT_EQ(fighter->y, y + 10.0) << "recoil";
        }
    }
    release(fire);
    // One frame with the key up, so the first hold of the tapped run counts as a new press.
    shipFrame();
    // Tapped on every other frame: a shot whenever the interval has passed.
    std::vector<int> tappedShots;
    // Both ready times are cleared, so the tapped run's first press fires at once whatever the
    // held run left behind.
    game->players[0]->currentWeapon->nextTapTime = 0.0;
    game->players[0]->currentWeapon->nextHoldTime = 0.0;
    for (int i = 0; i < 30; ++i)
    {
        game->contextTime = 10.0 + i / 30.0;
        const int volleys = player->volleysThisWave;
        // The key goes down on even frames only, so each even frame is a fresh tap.
        if (i % 2 == 0)
            hold(fire);
        else
            release(fire);
        shipFrame();
        if (player->volleysThisWave != volleys)
            tappedShots.push_back(i);
    }
    // Both expectations model the gun: held, the next shot waits twice the interval; tapped, once.
    // With gun 0's interval of 0.1567 s the held shots would fall at frames 0, 10 and 20, the
    // tapped ones at 0, 6, 12, 18 and 24.
    std::vector<int> expectHeld;
    double next = 0.0;
    for (int i = 0; i < 30; ++i)
        if (i / 30.0 >= next)
        {
            expectHeld.push_back(i);
            next = i / 30.0 + 2.0 * interval;
        }
    std::vector<int> expectTapped;
    next = 0.0;
    for (int i = 0; i < 30; i += 2)
        if (10.0 + i / 30.0 >= next)
        {
            expectTapped.push_back(i);
            next = 10.0 + i / 30.0 + interval;
        }
    EXPECT_EQ(heldShots, expectHeld);
    EXPECT_EQ(tappedShots, expectTapped);
    EXPECT_GT(tappedShots.size(), heldShots.size());
    EXPECT_NE(game->playerBulletLayer->firstChild, nullptr);
}

TEST_F(ShipTest, AMissileNeedsAStock)
{
    PlayerShip* fighter = ship();
    PlayerData* player = game->players[0];
    const int missileKey = key(Config::KEY_MISSILE);
    hold(missileKey);
    shipFrame();
    EXPECT_EQ(game->playerBulletLayer->firstChild, nullptr);
    EXPECT_FALSE(game->bMissileThisWave);
    release(missileKey);
    // Releasing first makes the next hold a new press, which a launch needs.
    shipFrame();

    player->missiles.set(1);
    settle(fighter);
    hold(missileKey);
    shipFrame();
    const auto launched = childrenOf<Missile>(game->playerBulletLayer);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0]->playerIndex, 0);
    EXPECT_EQ(launched[0]->x, fighter->x);
    EXPECT_EQ(launched[0]->y, fighter->y);
    // The missile starts at the ship's eased position, and the launch recoils the ship 10 units
    // like a shot.
    EXPECT_EQ(fighter->y, fighter->targetY + 10.0) << "recoil";
    EXPECT_EQ(player->missiles.get(), 0);
    EXPECT_TRUE(game->bMissileThisWave);
    EXPECT_TRUE(game->bMissileThisSystem);
    EXPECT_TRUE(game->bMissileEver);
    // Held down it is no new press; and the stock is empty anyway.
    shipFrame();
    EXPECT_EQ(game->playerBulletLayer->countChildren(), 1);
}

TEST_F(ShipTest, PointerSteeringTakesOverOnMotionAndKeysTakeItBack)
{
    PlayerShip* fighter = ship();
    input->setInputMode(IxoInput::INPUT_MODE_MOUSE);
    mouseAt(320.0, 240.0);
    shipFrame();
    // In mouse mode the first frame already steers by the pointer; the test then clears the mode
    // by hand to check what wins it back.
    EXPECT_EQ(fighter->targetX, 320) << "the pointer steers from the start";
    fighter->bPointerMode = false;

    // Less than 10 units of motion in a frame: the keys keep the ship.
    mouseAt(320.0 + 6.0 * 640.0 / 800.0, 240.0);
    shipFrame();
    EXPECT_FALSE(fighter->bPointerMode);
    EXPECT_EQ(fighter->targetX, 320);

    mouseAt(400.0, 200.0);
    shipFrame();
    EXPECT_TRUE(fighter->bPointerMode);
    EXPECT_EQ(fighter->targetX, 400);
    EXPECT_EQ(fighter->targetY, 200);
    EXPECT_EQ(fighter->pointerX, 400.0f);
    EXPECT_EQ(fighter->pointerY, 200.0f);
    // The move of 80 units right and 40 up sets the tilt to 5 and the climbing flame level to 5.
    EXPECT_EQ(fighter->tilt, 5) << "moved right";
    EXPECT_EQ(fighter->leftFlame.targetLevel, 5) << "moved up";

    // Far outside the bounds the target stops at them.
    mouseAt(0.0, 470.0);
    shipFrame();
    // Mouse point (0, 470) is clamped to the bounds 20 and 400.
    EXPECT_EQ(fighter->targetX, 20);
    EXPECT_EQ(fighter->targetY, 400);

    // Holding the mouse's fire button fires without ending pointer steering.
    input->onMouseButtonDown(config->mouseFire);
    shipFrame();
    EXPECT_TRUE(fighter->bFireTapped);
    EXPECT_TRUE(fighter->bPointerMode);
    shipFrame();
    EXPECT_FALSE(fighter->bFireTapped);
    EXPECT_TRUE(fighter->bFireHeld);
    input->onMouseButtonUp(config->mouseFire);

    // The first key takes the ship back; the still mouse does not take it again.
    hold(key(Config::KEY_LEFT));
    shipFrame();
    EXPECT_FALSE(fighter->bPointerMode);
    // Left at the x bound leaves the target at 20, but the key alone ends pointer mode.
    EXPECT_EQ(fighter->targetX, 20);
    release(key(Config::KEY_LEFT));
    shipFrame();
    EXPECT_FALSE(fighter->bPointerMode);

    // The fire key too, but holding it alone does not.
    hold(key(Config::KEY_FIRE));
    shipFrame();
    EXPECT_FALSE(fighter->bPointerMode) << "newly pressed fire";
    // With fire held, the mouse's motion takes the ship back; only a newly pressed fire key ended
    // pointer mode.
    mouseAt(200.0, 300.0);
    shipFrame();
    EXPECT_TRUE(fighter->bPointerMode) << "fire held down";
}

TEST_F(ShipTest, TheJoystickSteersByHatAndStickAndFiresByItsButtons)
{
    input->joystickCount = 1;
    // The second player reads joystick 0, the only one reported.
    config->joystickIndex[1] = 0;
    PlayerShip* second = ship(1);
    // The hat is a direction like a key.
    input->joystickHat[0] = 8 | 1; // the hat's left and up bits
    shipFrame(1);
    EXPECT_TRUE(second->bLeft);
    EXPECT_TRUE(second->bUp);
    EXPECT_FALSE(second->bRight);
    // Each hat direction acts as a held key for one frame: a step of 2 from the start at (427,
    // 400).
    EXPECT_EQ(second->targetX, 427 - 2);
    EXPECT_EQ(second->targetY, 400 - 2);
    input->joystickHat[0] = 0;
    // Twelve frames let the hat's speed decay to 0 before the stick is tried.
    for (int i = 0; i < 12; ++i)
        shipFrame(1);

    // The stick sets no direction; it moves the target by up to 10 units a frame.
    input->joystickAxisX[0] = 32767;
    input->joystickAxisY[0] = 32767; // pulled down
    const Vector3 stick = input->getStick(0);
    ASSERT_GT(stick.x, 0.5f);
    const int32_t x = second->targetX;
    // The target is lifted 50 units off the 400 bound so the stick pulled down is not clamped
    // away.
    const int32_t y = second->targetY - 50;
    second->targetY = y;
    shipFrame(1);
    EXPECT_FALSE(second->bRight);
    EXPECT_FALSE(second->bDown);
    EXPECT_EQ(second->targetX, static_cast<int32_t>(x + 10.0 * stick.x));
    // The stick sets no direction flags; the target moves by ten times its x and minus ten times
    // its y, truncated to int32_t.
    EXPECT_EQ(second->targetY, static_cast<int32_t>(y - 10.0 * stick.y));
    input->joystickAxisX[0] = 0;
    input->joystickAxisY[0] = 0;

    // Its fire and missile buttons, as input codes.
    config->joystickFire[1] = 256 + 16 + 2;
    config->joystickMissile[1] = 256 + 16 + 3;
    // The joystick buttons are held through the same key path as keyboard keys.
    hold(config->joystickFire[1]);
    hold(config->joystickMissile[1]);
    shipFrame(1);
    EXPECT_TRUE(second->bFireTapped);
    EXPECT_TRUE(second->bFireHeld);
    EXPECT_TRUE(second->bMissileTapped);
    shipFrame(1);
    EXPECT_FALSE(second->bFireTapped);
    EXPECT_TRUE(second->bFireHeld);
    EXPECT_FALSE(second->bMissileTapped);
}

TEST_F(ShipTest, TheSecondPlayerIgnoresMouseAndTouch)
{
    PlayerShip* second = ship(1);
    EXPECT_FALSE(second->bPointerEnabled);
    EXPECT_TRUE(ship(0)->bPointerEnabled);
    input->setInputMode(IxoInput::INPUT_MODE_MOUSE);
    mouseAt(100.0, 100.0);
    // A first frame at (100, 100) means the move to (600, 300) is motion the first ship would
    // follow.
    frame();
    mouseAt(600.0, 300.0);
    input->onMouseButtonDown(config->mouseFire);
    shipFrame(1);
    EXPECT_EQ(second->targetX, 427);
    EXPECT_EQ(second->targetY, 400);
    EXPECT_FALSE(second->bFireTapped);
    input->onMouseButtonUp(config->mouseFire);

    input->setInputMode(IxoInput::INPUT_MODE_TOUCH);
    fingerAt(100.0, 300.0);
    shipFrame(1);
    EXPECT_EQ(second->targetX, 427);
    EXPECT_FALSE(second->bFireTapped);
    // A touch that no ship claims keeps usage 0.
    EXPECT_EQ(input->getTouch(0)->usage, 0) << "the second ship assigns no usage";
}

TEST_F(ShipTest, TouchControlPutsTheShipAboveTheFinger)
{
    config->controlMethod = 0;
    config->firingMethod = 0;
    input->setInputMode(IxoInput::INPUT_MODE_TOUCH);
    PlayerShip* fighter = ship();
    fingerAt(320.0, 300.0);
    shipFrame();
    EXPECT_TRUE(fighter->bPointerMode);
    EXPECT_EQ(input->getTouch(0)->usage, ShipBase::TOUCH_STEER);
    EXPECT_EQ(fighter->targetX, 320);
    // With control method 0 the target sits 50 units above the finger: finger y 300 gives target y
    // 250.
    EXPECT_EQ(fighter->targetY, 250);
    // "Automatic": the steering finger fires.
    EXPECT_TRUE(fighter->bFireTapped);
    shipFrame();
    EXPECT_FALSE(fighter->bFireTapped);
    EXPECT_TRUE(fighter->bFireHeld);
}

TEST_F(ShipTest, DragControlMovesByTheFingersMotionTimesTheSensitivity)
{
    const struct
    {
        int sensitivity;
        int dx;
        int dy;
    } cases[] = {{0, 75, 30}, {1, 100, 40}, {2, 200, 80}, {4, 400, 160}};
    for (const auto& c : cases)
    {
        // The settings and the target are set anew in every case, so each sensitivity starts from
        // (100, 100).
        config->controlMethod = 1;
        config->firingMethod = 1;
        config->touchSensitivity = c.sensitivity;
        input->setInputMode(IxoInput::INPUT_MODE_TOUCH);
        PlayerShip* fighter = ship();
        fighter->targetX = 100;
        fighter->targetY = 100;
        Touch* touch = fingerAt(300.0, 200.0);
        shipFrame();
        EXPECT_EQ(fighter->targetX, 100) << "a new finger does not move the ship";
        EXPECT_EQ(fighter->targetY, 100);
        // 100 design units right, 40 down.
        touch->windowPosition = touch->windowPosition + Vector3(100.0f, 40.0f, 0.0f);
        shipFrame();
        // The expectation is capped at the x bound 620; sensitivity 4 gives 100 + 400 = 500.
        EXPECT_EQ(fighter->targetX, std::min(620, 100 + c.dx)) << "sensitivity " << c.sensitivity;
        EXPECT_EQ(fighter->targetY, 100 + c.dy) << "sensitivity " << c.sensitivity;
        EXPECT_FALSE(fighter->bFireHeld) << "with a fire button the steering finger does not fire";
        liftAll();
    }
}

TEST_F(ShipTest, TouchUsagesByFiringMethod)
{
    struct Finger
    {
        double x;
        double y;
        int usage;
    };
    const double pauseX = 480.0, missileX = 615.0, fireX = 615.0;
    const struct
    {
        const char* name;
        int firing;
        std::vector<Finger> fingers;
        // Each row lists the fingers in press order with the usage each must get; which fingers
        // fire depends on the firing method, and a first finger on the missile spot takes the
        // missile usage, not steering.
        bool fires; // newly pressed fire in the fingers' first frame
    } cases[] = {
        {"two fingers", 3, {{200, 300, 3}, {400, 300, 4}, {450, 200, 4}}, true},
        {"two fingers, buttons", 3, {{200, 300, 3}, {pauseX, 25, 1}, {missileX, 25, 2}}, false},
        {"automatic", 0, {{200, 300, 3}, {400, 300, 0}}, true},
        {"fire button right", 2, {{200, 300, 3}, {fireX, 455, 4}, {400, 300, 0}}, true},
        {"fire button right, no fire", 2, {{200, 300, 3}, {400, 300, 0}}, false},
        {"fire button left", 1, {{fireX, 455, 4}, {200, 300, 3}}, true},
        {"missile spot first", 3, {{missileX, 25, 2}, {200, 300, 3}}, false},
    };
    for (const auto& c : cases)
    {
        config->firingMethod = c.firing;
        config->controlMethod = 1;
        input->setInputMode(IxoInput::INPUT_MODE_TOUCH);
        std::vector<Touch*> touches;
        for (const Finger& f : c.fingers)
            touches.push_back(fingerAt(f.x, f.y));
        shipFrame();
        for (size_t i = 0; i < touches.size(); ++i)
            EXPECT_EQ(touches[i]->usage, c.fingers[i].usage) << c.name << ", finger " << i;
        EXPECT_EQ(ship()->bFireTapped, c.fires) << c.name;
        // A finger keeps its usage wherever it goes.
        touches[0]->windowPosition = Vector3(400.0f * 1.25f, 300.0f, 0.0f);
        shipFrame();
        EXPECT_EQ(touches[0]->usage, c.fingers[0].usage) << c.name;
        liftAll();
        // The touch list must be empty, so the next case's fingers get usages afresh.
        ASSERT_EQ(input->getTouch(0), nullptr);
    }
}

TEST_F(ShipTest, TheMissileSpotLaunchesOnlyWithAStock)
{
    config->firingMethod = 3;
    input->setInputMode(IxoInput::INPUT_MODE_TOUCH);
    fingerAt(615.0, 25.0);
    shipFrame();
    // With no missiles in stock the spot launches nothing.
    EXPECT_EQ(game->playerBulletLayer->firstChild, nullptr);
    liftAll();
    game->players[0]->missiles.set(2);
    fingerAt(615.0, 25.0);
    shipFrame();
    EXPECT_EQ(childrenOf<Missile>(game->playerBulletLayer).size(), 1u);
    EXPECT_EQ(game->players[0]->missiles.get(), 1);
    // A finger on the missile spot launches one missile and sets no fire tap.
    EXPECT_FALSE(ship()->bFireTapped) << "a touch on a button fires nothing";
}

TEST_F(ShipTest, TheShieldLetsEnemiesAndEggsPassButPickupsAreCollected)
{
    PlayerShip* fighter = ship();
    fighter->targetX = 300;
    // reset puts the ship at its target x, 100 units below its target y at 500, with a 50-frame
    // shield.
    fighter->reset();
    EXPECT_EQ(fighter->x, 300.0);
    EXPECT_EQ(fighter->y, 500.0);
    EXPECT_EQ(fighter->targetY, 400);
    EXPECT_EQ(fighter->shieldFrames, 50);
    settle(fighter);
    RecordingEnemy* enemy = addEnemy(300.0, 400.0);
    RecordingProjectile* egg = new RecordingProjectile(300.0, 400.0, global->bmpEgg->getSurf(0));
    game->enemyProjectileLayer->appendChild(egg);
    RecordingPickup* pickup = new RecordingPickup(300.0, 400.0, global->bmpCoin->getSurf(0));
    game->pickupLayer->appendChild(pickup);
    // For 49 frames the shield blocks the enemy and the egg, while the coin is collected each
    // frame.
    for (int i = 1; i <= 49; ++i)
    {
        shipFrame();
        ASSERT_EQ(fighter->shieldFrames, 50 - i);
        EXPECT_EQ(enemy->shipHits, 0) << "frame " << i;
        EXPECT_EQ(egg->hits, 0) << "frame " << i;
        EXPECT_EQ(pickup->collected, i) << "frame " << i;
    }
    shipFrame();
    EXPECT_EQ(fighter->shieldFrames, 0);
    // On the 50th frame the shield reaches 0, and the enemy and the egg each hit once; the egg
    // dies with its hit.
    EXPECT_EQ(enemy->shipHits, 1);
    EXPECT_EQ(egg->hits, 1);
    EXPECT_TRUE(egg->bDead);
    EXPECT_EQ(pickup->collected, 50);
}

TEST_F(ShipTest, ThrustSwitchesBothFlames)
{
    PlayerShip* fighter = ship();
    EXPECT_TRUE(fighter->leftFlame.bBoost);
    EXPECT_TRUE(fighter->rightFlame.bBoost);
    fighter->setThrust(false);
    EXPECT_FALSE(fighter->leftFlame.bBoost);
    EXPECT_FALSE(fighter->rightFlame.bBoost);
}

TEST_F(ShipTest, TouchingAnEnemyCostsALifeUnlessItIsHarmless)
{
    PlayerData* player = game->players[0];
    for (bool harmless : {true, false})
    {
        // State, shield and enemy layer are reset in each pass, so the harmful pass starts with
        // one enemy on a playing ship.
        player->setState(PlayerData::STATE_PLAYING);
        PlayerShip* fighter = ship();
        fighter->shieldFrames = 0;
        settle(fighter);
        game->enemyLayer->releaseAllChildren();
        RecordingEnemy* enemy = addEnemy(fighter->targetX, fighter->targetY);
        enemy->bHarmless = harmless;
        const int32_t lives = player->lives.get();
        shipFrame();
        EXPECT_EQ(enemy->shipHits, 1);
        // Touch is recorded either way; only a harmful enemy costs a life.
        EXPECT_EQ(player->lives.get(), harmless ? lives : lives - 1) << (harmless ? "harmless" : "harmful");
    }
}

} // namespace
