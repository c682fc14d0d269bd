/*
 * Chooses a wave layout from stage and system and builds its enemies. System 5 is always the
 * asteroid belt; otherwise stage picks the family, and system, mostly through a remainder, picks
 * the variant and scales counts, speeds and odds. Each spawn routine builds objects in a loop. It
 * draws that object's random values into locals before constructing it, sets its fields and path
 * segments, then hands it to add, which appends it to the enemy layer. The constructor copies
 * stage and system once, so later changes on the controller do not reach an existing spawner.
 */
#include "WaveSpawner.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Asteroid.h"
#include "Banner.h"
#include "BigEgg.h"
#include "Chicken.h"
#include "ChickenBoss.h"
#include "ChickenDiver.h"
#include "ChickenParachute.h"
#include "ChickenRotating.h"
#include "ChickenRunner.h"
#include "ChickenSarge.h"
#include "EntityLayer.h"
#include "FlyingSaucer.h"
#include "GameController.h"
#include "Language.h"
#include "Logger.h"
#include "MotherEgg.h"
#include "SharedRandom.h"

namespace
{

const double AUTO = PathMover::AUTOMATIC;
const int NO_SWAY = 0;
const int BELT_SYSTEM = 5;

// A draw of the shared generator as a fraction in [0, 1).
double fraction(int32_t r)
{
    // For draws below 65536 this is in [0, 1); a draw of 32768 gives 0.5.
    return r / 65536.0;
}

// The diving formation: five rows of eight homes; the patterns differ only in how the divers
// enter (by system mod 6).
const int DIVER_ROWS = 5;
const int DIVER_COLUMNS = 8;
const int DIVER_ROW_Y[DIVER_ROWS] = {60, 100, 140, 180, 220};
const int DIVER_HOME_X[DIVER_COLUMNS] = {50, 110, 170, 230, 290, 350, 410, 470};

enum DiverOrder
{
    ORDER_EVEN_ROWS_DOWN, // even rows right to left, odd rows left to right
    ORDER_EVEN_ROWS_UP,   // even rows left to right, odd rows right to left
    ORDER_ALWAYS_UP       // left to right in every row
};
enum DiverStart
{
    START_SIDES,  // (evenX, startY) in even rows, (oddX, startY) in odd rows
    START_SPREAD, // ((home x - 320) x 2 + 320, -50)
    START_SCALED, // (4 x home x - 960, 3 x (row y - 240)), leaving home downward
    START_RING    // a random point on an arc above the screen
};
enum DiverEntry
{
    ENTRY_NONE,
    ENTRY_TO_ROW,   // to (start x, row y)
    ENTRY_TO_MIDDLE // to (home x, 240)
};

struct DiverPattern
{
    DiverOrder order;
    DiverStart start;
    double evenX;
    double oddX;
    double startY;
    DiverEntry entry;
    double delayBase; // delay = delayBase + delayPerRow x row + delayPerColumn x k
    double delayPerRow;
    double delayPerColumn;
};

// Indexed by system % 6. For example, pattern 4 starts even rows at x -50 and odd rows at x 690,
// both at y 240, and flies them to (home x, 240) before their homes.
const DiverPattern DIVER_PATTERNS[6] = {
    {ORDER_EVEN_ROWS_DOWN, START_SIDES, 40, 600, -50, ENTRY_TO_ROW, 0, 1, 0.2},
    {ORDER_EVEN_ROWS_UP, START_SPREAD, 0, 0, -50, ENTRY_NONE, 5, -1, 0.15},
    {ORDER_ALWAYS_UP, START_SCALED, 0, 0, 0, ENTRY_NONE, 0, 0, 0},
    {ORDER_EVEN_ROWS_DOWN, START_SIDES, 40, 600, 530, ENTRY_TO_ROW, 0, 1, 0.2},
    {ORDER_EVEN_ROWS_DOWN, START_SIDES, -50, 690, 240, ENTRY_TO_MIDDLE, 0, 1, 0.2},
    {ORDER_ALWAYS_UP, START_RING, 0, 0, 0, ENTRY_NONE, 0, 0, 0},
};

// The runners' formations of systems 6 to 10, stages 4 to 6.
struct SpawnPoint
{
    double x;
    double y;
};

// Stage 4 gives a 4 x 4 grid from x 245 to 395. Stage 5 gives a triangle of 5, 4, 3, 2 and 1
// points, each row shifted right by 25 so it stays centred on x 320. Any other stage gives two
// rings of 8 points, radii 60 and 110, around (320, 140). Every stage has 16 points except stage
// 5, which has 15.
std::vector<SpawnPoint> runnerFormation(int stage)
{
    std::vector<SpawnPoint> points;
    if (stage == 4)
    {
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                points.push_back({245.0 + 50 * column, 60.0 + 40 * row});
    }
    else if (stage == 5)
    {
        for (int row = 0; row < 5; ++row)
            for (int j = 0; j < 5 - row; ++j)
                points.push_back({220.0 + 25 * row + 50 * j, 60.0 + 40 * row});
    }
    else
    {
        for (double radius : {60.0, 110.0})
            for (int j = 0; j < 8; ++j)
                points.push_back(
                    {320 + radius * std::cos(j * M_PI / 4), 140 + radius * std::sin(j * M_PI / 4)});
    }
    return points;
}

} // namespace

WaveSpawner::WaveSpawner(GameController* game) : game(game), stage(game->stage), system(game->system) {}

void WaveSpawner::spawn()
{
    // The belt replaces whatever the stage would have spawned.
    if (system == BELT_SYSTEM)
    {
        spawnBelt();
        return;
    }
    switch (stage)
    {
    case 0:
        spawnChickenRow();
        break;
    case 1:
    case 2:
        spawnDivers();
        break;
    case 3:
        spawnAsteroidShower();
        break;
    case 4:
    case 5:
    case 6:
        spawnSpecial();
        break;
    case 7:
        spawnSplittingAsteroid();
        break;
    case 8:
        spawnSaucer();
        break;
    // Stages from 9 up, and any negative stage, spawn bosses.
    default:
        spawnBosses();
        break;
    }
}

int32_t WaveSpawner::colourKind(int32_t k) const
{
    // Cycles through the first system + 1 colours, never more than 8. Example: system 2 with k 5
    // gives 5 % 3 = 2.
    return k % std::min(system + 1, 8);
}

int32_t WaveSpawner::asteroidKind() const
{
    return system < 5 ? 0 : 1;
}

void WaveSpawner::add(Enemy* enemy)
{
    game->enemyLayer->appendChild(enemy);
}

Asteroid* WaveSpawner::addAsteroid(double x, double y, int kind, int size, double angle, double minSpeed,
                                   double speedRange)
{
    Asteroid* asteroid = new Asteroid(x, y, kind, size, angle, minSpeed, speedRange);
    add(asteroid);
    return asteroid;
}

void WaveSpawner::spawnChickenRow()
{
    // system + 1 chickens, evenly spaced. System 3 gives spacing 128 and x 128, 256, 384, 512.
    const int spacing = 640 / (system + 2);
    for (int k = 0; k <= system; ++k)
    {
        const double x = (k + 1) * spacing;
        Chicken* chicken = new Chicken(x, -60, k % 8, 0.0);
        // Integer division: system 3 gives 6500 / 40 = 162.
        chicken->eggOdds = (500 * system + 5000) / 40;
        chicken->addSegment(x, 50, AUTO, AUTO, 0, 0, NO_SWAY);
        add(chicken);
    }
}

void WaveSpawner::spawnDivers()
{
    const DiverPattern& pattern = DIVER_PATTERNS[system % 6];
    for (int row = 0; row < DIVER_ROWS; ++row)
    {
        const double rowY = DIVER_ROW_Y[row];
        const bool even = row % 2 == 0;
        // A descending row takes the home columns from right to left, so k 0 gets x 470.
        const bool descending =
            (pattern.order == ORDER_EVEN_ROWS_DOWN && even) || (pattern.order == ORDER_EVEN_ROWS_UP && !even);
        for (int k = 0; k < DIVER_COLUMNS; ++k)
        {
            const double homeX = DIVER_HOME_X[descending ? DIVER_COLUMNS - 1 - k : k];
            double startX = 0.0;
            double startY = 0.0;
            switch (pattern.start)
            {
            case START_SIDES:
                startX = even ? pattern.evenX : pattern.oddX;
                startY = pattern.startY;
                break;
            case START_SPREAD:
                startX = (homeX - 320) * 2 + 320;
                startY = pattern.startY;
                break;
            case START_SCALED:
                startX = 4 * homeX - 960;
                // Rows above y 240 start above the screen. Row y 60 gives start y -540, and home x
                // 50 gives start x -760.
                startY = 3 * (rowY - 240);
                break;
            case START_RING:
            {
                const int32_t r1 = sharedRandom();
                const int32_t r2 = sharedRandom();
                // Radius 460 to 699 and an angle in [0, pi) put the start on an upper half ring
                // around (320, 240), never below y 240.
                const double radius = (r1 % 240) + 460;
                const double angle = fraction(r2) * M_PI;
                startX = 320 + radius * std::cos(angle);
                startY = 240 - radius * std::sin(angle);
                break;
            }
            }
            // Example for pattern 0, row 2, k 3: 0 + 2 + 0.6 = 2.6.
            const double delay = pattern.delayBase + pattern.delayPerRow * row + pattern.delayPerColumn * k;
            ChickenDiver* diver = new ChickenDiver(homeX, rowY, colourKind(k), delay);
            diver->bArcLength = false;
            diver->setPosition(startX, startY);
            if (pattern.start == START_SCALED)
            {
                diver->handle3X = 0;
                diver->handle3Y = 250;
            }
            // Without an entry segment, the diver goes straight from its start point.
            if (pattern.entry == ENTRY_TO_ROW)
                diver->addSegment(startX, rowY, AUTO, AUTO, AUTO, AUTO, NO_SWAY);
            else if (pattern.entry == ENTRY_TO_MIDDLE)
                diver->addSegment(homeX, 240, AUTO, AUTO, AUTO, AUTO, NO_SWAY);
            add(diver);
        }
    }
}

void WaveSpawner::spawnAsteroidShower()
{
    const int kind = asteroidKind();
    switch (system % 3)
    {
    case 1:
        for (int i = 0; i < 30; ++i)
        {
            const int32_t r1 = sharedRandom();
            const int32_t r2 = sharedRandom();
            // x 0 to 639 and y from 0 up to 299 above the top edge.
            addAsteroid(r1 % 640, -(r2 % 300), kind, 4, M_PI / 2, 8, system + 8);
        }
        break;
    case 2:
        for (int i = 0; i < 8; ++i)
        {
            const int32_t r1 = sharedRandom();
            const int32_t r2 = sharedRandom();
            const int32_t r3 = sharedRandom();
            const double turn = fraction(r3);
            // The three rocks of one draw share r1, r2 and turn. The first two mirror each other
            // about x 320 and tilt by turn in opposite directions. The third starts 500 higher,
            // anywhere across the width.
            addAsteroid(r1 % 320, -(r2 % 500), kind, 4, M_PI / 2 - turn * M_PI / 4, 5, system + 5);
            addAsteroid(640 - (r1 % 320), -(r2 % 500), kind, 4, M_PI / 2 + turn * M_PI / 4, 5, system + 5);
            addAsteroid(r1 % 620, -(r2 % 500) - 500, kind, 8, M_PI / 4 + turn * M_PI / 2, 8, system + 5);
        }
        break;
    default:
        for (int i = 0; i < 20; ++i)
        {
            const int32_t r1 = sharedRandom();
            const int32_t r2 = sharedRandom();
            // The last five of the twenty are big and get a higher minimum speed.
            const bool big = i >= 15;
            addAsteroid(640 + (r1 % 640), (r2 % 480) - 640, kind, big ? 8 : 4, 3 * M_PI / 4, big ? 4 : 2,
                        system + (big ? 8 : 5));
        }
        break;
    }
}

void WaveSpawner::spawnSpecial()
{
    switch (system % 5)
    {
    case 0:
        spawnParatroopers();
        break;
    case 1:
        spawnRotatingGroups();
        break;
    case 2:
        // Among systems with remainder 2, only system 2 is 5 or below; it uses big eggs or the
        // zigzag, chosen by stage. Systems 7, 12 and so on use runners.
        if (system > 5)
            spawnRunners();
        else if (stage == 4)
            spawnBigEggs(16, 20, 200);
        else if (stage == 6)
            spawnBigEggs(20, 480, 125);
        else
            spawnZigzag(10, 125);
        break;
    case 3:
        spawnInterception();
        break;
    // Remainder 4.
    default:
        if (stage == 5)
            spawnZigzag(16, 100);
        else
            spawnHunt();
        break;
    }
}

void WaveSpawner::spawnParatroopers()
{
    if (stage == 4)
    {
        // Three arcs of seven at angles pi/8 to 7pi/8, 21 chickens in all, each arc 200 above the
        // previous one.
        for (double top : {-120.0, -320.0, -520.0})
            for (int j = 1; j <= 7; ++j)
            {
                ChickenParachute* chicken = new ChickenParachute(320 + 300 * std::cos(j * M_PI / 8),
                                                                 top + 100 * std::sin(j * M_PI / 8));
                chicken->eggOdds = 300;
                add(chicken);
            }
    }
    else if (stage == 5)
    {
        for (int i = 0; i < 16; ++i)
        {
            const int32_t r1 = sharedRandom();
            const int32_t r2 = sharedRandom();
            ChickenParachute* chicken = new ChickenParachute((r1 % 600) + 20, -(r2 % 480) - 20);
            chicken->eggOdds = 200;
            add(chicken);
        }
    }
    else
    {
        // Twelve x positions from 50 to 590 are each used twice, and every chicken starts 40
        // higher than the one before it.
        for (int i = 0; i < 24; ++i)
        {
            ChickenParachute* chicken =
                new ChickenParachute(320 + 270 * std::cos(i * 2 * M_PI / 12), -20 - 40 * i);
            chicken->eggOdds = 300;
            add(chicken);
        }
    }
}

void WaveSpawner::spawnRotatingGroups()
{
    // Each group meets near one x and leaves downward; the first group waits longest.
    struct Flank
    {
        double startX;
        double startY;
        double offsetX; // from the group's x
        double meetY;
        double h0x;
        double h0y;
        double leaveY;
        int firstStage; // the stage from which this flank flies
    };
    static const Flank FLANKS[] = {
        {0, -240, 0, 150, AUTO, AUTO, 640, 4}, // start x is the group's x
        {30, 520, -50, 150, 0, -640, 640, 5},    {610, 520, 50, 150, 0, -640, 640, 5},
        {-50, 50, -25, 100, AUTO, AUTO, 590, 6}, {690, 50, 25, 100, AUTO, AUTO, 590, 6},
    };
    // Example for system 4: 7 groups with waits 12, 10, 8, 6, 4, 2, 0, so the last group leaves at
    // once.
    const int groups = system / 4 + 6;
    for (int m = 0; m < groups; ++m)
    {
        const double wait = 2 * (system / 4 + 5 - m);
        const int32_t r = sharedRandom();
        const double x = (r % 440) + 100;
        for (const Flank& flank : FLANKS)
        {
            // Stage 4 flies one chicken per group, stage 5 three and stage 6 five.
            if (stage < flank.firstStage)
                continue;
            // Only the first flank starts at the group's random x; the others start at fixed side
            // points.
            const bool straight = &flank == &FLANKS[0];
            ChickenRotating* chicken = new ChickenRotating(straight ? x : flank.startX, flank.startY, wait);
            chicken->eggOdds = 200;
            chicken->bArcLength = false;
            chicken->addSegment(x + flank.offsetX, flank.meetY, flank.h0x, flank.h0y, 0, 50, NO_SWAY);
            chicken->addSegment(x + flank.offsetX, flank.leaveY, AUTO, AUTO, 0, 0, NO_SWAY);
            add(chicken);
        }
    }
}

void WaveSpawner::spawnRunners()
{
    for (const SpawnPoint& home : runnerFormation(stage))
    {
        const int32_t r1 = sharedRandom();
        const int32_t r2 = sharedRandom();
        const int32_t r3 = sharedRandom();
        // The colour is chosen as in colourKind, but from a random draw rather than the column.
        ChickenRunner* runner = new ChickenRunner(0, 0, r3 % std::min(system + 1, 8), 0.0);
        runner->setPosition(home.x, home.y);
        // Only the drawn position: the runner eases in from above the screen onto its place.
        const double radius = (r1 % 240) + 460;
        const double angle = fraction(r2) * M_PI;
        runner->Sprite::x = 320 + radius * std::cos(angle);
        runner->Sprite::y = 240 - radius * std::sin(angle);
        runner->eggOdds = 200;
        add(runner);
    }
}

void WaveSpawner::spawnBigEggs(int count, int yOffset, int eggOdds)
{
    for (int i = 0; i < count; ++i)
    {
        const int32_t r1 = sharedRandom();
        const int32_t r2 = sharedRandom();
        const int32_t r3 = sharedRandom();
        // Sizes run from 3 to 3 + system / 2.
        BigEgg* egg = new BigEgg((r1 % 600) + 20, -(r2 % 960) - yOffset, (r3 % (system / 2 + 1)) + 3);
        egg->eggOdds = eggOdds;
        add(egg);
    }
}

void WaveSpawner::spawnInterception()
{
    // The swarm crosses the screen within 45 degrees of the horizontal, from either side.
    double angle = fraction(sharedRandom()) * M_PI / 2 - M_PI / 4;
    // A turned direction flips the start to the opposite side, so the swarm enters from the right.
    if (sharedRandom() % 2 == 0)
        angle += M_PI;
    const double dx = 640 * std::cos(angle);
    const double dy = 640 * std::sin(angle);
    for (int i = 0; i < 16; ++i)
    {
        const int32_t r1 = sharedRandom();
        const int32_t r2 = sharedRandom();
        const int32_t r3 = sharedRandom();
        // Each chicken's offset is within -100 to 99 on both axes. It applies to start and end
        // alike, so all chickens fly parallel paths.
        const double ox = (r1 % 200) - 100;
        const double oy = (r2 % 200) - 100;
        ChickenRotating* chicken = new ChickenRotating(320 - dx + ox, 150 - dy + oy, 0.0);
        chicken->eggOdds = 100;
        chicken->bLeaveOffscreen = true;
        // Speeds range from 2 to system / 3 + 4.
        chicken->speed = (r3 % (system / 3 + 3)) + 2;
        chicken->addSegment(320 + dx + ox, 150 + dy + oy, AUTO, AUTO, 0, 0, NO_SWAY);
        add(chicken);
    }
}

void WaveSpawner::spawnHunt()
{
    for (int i = 0; i < 12; ++i)
    {
        const int32_t r1 = sharedRandom();
        const int32_t r2 = sharedRandom();
        const int32_t r3 = sharedRandom();
        const int32_t r4 = sharedRandom();
        const double x = (r1 % 600) + 20;
        // Start waits are spread over [0, 6).
        ChickenRotating* chicken = new ChickenRotating(x, -50, fraction(r2) * 6);
        chicken->eggOdds = 100;
        chicken->speed = (r3 % (system / 4 + 3)) + 2;
        chicken->addSegment(x, (r4 % 100) + 50, AUTO, AUTO, 0, 0, NO_SWAY);
        add(chicken);
    }
}

void WaveSpawner::spawnZigzag(int count, int eggOdds)
{
    // Each chicken enters at (-20, -20), flies to (590, 100), then swings side to side down to y
    // 520, each 0.5 after the previous one.
    static const SpawnPoint TURNS[] = {{50, 200}, {590, 300}, {50, 400}, {590, 520}};
    for (int i = 0; i < count; ++i)
    {
        ChickenRotating* chicken = new ChickenRotating(-20, -20, 0.5 * i);
        chicken->speed = 10;
        chicken->eggOdds = eggOdds;
        chicken->addSegment(590, 100, 0, 50, 0, 50, NO_SWAY);
        for (const SpawnPoint& turn : TURNS)
            chicken->addSegment(turn.x, turn.y, AUTO, AUTO, 0, 50, NO_SWAY);
        add(chicken);
    }
}

void WaveSpawner::spawnSplittingAsteroid()
{
    const int32_t r1 = sharedRandom();
    const int32_t r2 = sharedRandom();
    // It bounces off the edges and bursts into three rocks four sizes smaller each time it is
    // destroyed, until the size is used up.
    Asteroid* asteroid =
        new Asteroid(r1 % 640, -80, asteroidKind(), system / 2 + 8, M_PI / 4 + fraction(r2) * M_PI / 2, 6, 0);
    // The remaining settings make one rock into a splitting, bouncing chain.
    asteroid->bBounce = true;
    asteroid->fragments = 3;
    asteroid->sizeStep = 4;
    asteroid->spread = Asteroid::FULL_TURN;
    add(asteroid);
}

void WaveSpawner::spawnSaucer()
{
    const int32_t r = sharedRandom();
    // r is drawn before this check, so the generator advances by the same amount whether or not
    // the saucer spawns.
    if (game->bMissileThisSystem)
    {
        static const int LINES[3] = {TXT_NOBONUS1, TXT_NOBONUS2, TXT_NOBONUS3};
        game->bottomBanner->setText(languageText(LINES[r % 3]), 2.0, 4);
        return;
    }
    add(new FlyingSaucer(-50, (r % 100) + 50));
}

void WaveSpawner::spawnBosses()
{
    // These systems get the mother egg instead of the odd and even rules below.
    if (system == 3 || system == 6 || system == 10)
    {
        add(new MotherEgg());
        return;
    }
    if (system % 2 == 1)
    {
        // Example: system 7 gives 2 bosses at x 213 and 426; system 1 still gets 1.
        const int count = std::max(system / 3, 1);
        for (int i = 1; i <= count; ++i)
            add(new ChickenBoss(i * (640 / (count + 1))));
        return;
    }
    // Example: system 4 gives 3 sarges at x 160, 320 and 480, and system 8 gives 4 at 128 to 512.
    const int count = system / 2 + (system < 7 ? 1 : 0);
    for (int i = 1; i <= count; ++i)
        add(new ChickenSarge(i * (640 / (count + 1)), -60));
}

void WaveSpawner::spawnBelt()
{
    // One side per wave: the cloud's centre lies 1120 pixels from the screen centre, above it.
    const double angle = -M_PI / 8 - fraction(sharedRandom()) * 3 * M_PI / 4;
    // The angle lies in (-7pi/8, -pi/8], so its sine is negative and the centre is above the
    // screen.
    const double centreX = 320 + 1120 * std::cos(angle);
    const double centreY = 240 + 1120 * std::sin(angle);
    for (int i = 0; i < 40; ++i)
    {
        const int32_t r1 = sharedRandom();
        const int32_t r2 = sharedRandom();
        const int32_t r3 = sharedRandom();
        // Rocks are scattered over a 640 x 480 box around the centre and sent at angle + pi, back
        // through the screen.
        Asteroid* asteroid = addAsteroid(centreX + (r1 % 640) - 320, centreY + (r2 % 480) - 240, 0,
                                         r3 % 2 == 0 ? 4 : 8, angle + M_PI, 5, 10);
        // Until a missile is ever fired, the first rock destroyed on screen brings an atom; the
        // wave's drop block stops the rest.
        if (!game->bMissileEver)
            asteroid->dropChance[Enemy::DROP_ATOM] = 1;
    }
}
