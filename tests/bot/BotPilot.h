#ifndef BOTPILOT_H
#define BOTPILOT_H

#include <cstdint>
#include <unordered_map>
#include <vector>

class GameController;

// The bot's eyes and mind for one player's ship during a run. It looks at the game screen as a
// player does -- where its ship, the enemies, their eggs and bullets and the falling pickups
// are, and how each has moved since the last frame -- and chooses the keys of the next frame
// from the player's own bindings: which direction keys to hold, when to tap fire and when to
// launch a missile. It never touches the game's objects.
//
// Steering is a short look-ahead: a set of key plans (a direction held for some frames, then
// let go or braked; the ship kept low or lifted for a while) is flown forward in the ship's own
// key physics against every threat moved on at its observed speed, and the plan that stays
// clear longest and brings the ship under its target soonest wins; only its first frame is
// played, and the choice is made again every frame.
class BotPilot
{
public:
    explicit BotPilot(int32_t playerIndex);

    struct Controls
    {
        std::vector<int32_t> held; // input codes to hold down for the next frame
        bool bFire = false;        // tap the fire key
        bool bMissile = false;     // tap the missile key
    };

    // frame: the bot's frame count, one more at every call of a running game.
    Controls decide(GameController* game, int64_t frame);

    int32_t playerIndex;
    int32_t missilesLaunched; // over the pilot's whole life
    // A player who does not care: never fires, and flies under the lowest egg or bullet above
    // the ship. For tests of what losing every life leads to.
    bool bCareless;

private:
    struct Body
    {
        double x, y;   // the centre of the bounding circle, game pixels
        double vx, vy; // game pixels a frame, as seen between the last two frames
        double r;
    };
    struct Seen
    {
        double x, y;
        int64_t frame;
    };
    struct Plan
    {
        int horizontal;  // -1 left, 0 none, 1 right for the first holdFrames
        int holdFrames;
        bool bBrake;     // then the opposite key while the ship still drifts
        int climbFrames; // up for this many frames, then down to the bottom again

        // The direction key of frame t (1 the next) at speed vx: -1 left, 1 right, 0 none.
        int horizontalAt(int t, int32_t vx) const
        {
            if (t <= holdFrames)
                return horizontal;
            if (bBrake && (vx > 2 || vx < -2))
                return vx > 0 ? -1 : 1;
            return 0;
        }
    };

    // The body of an object on the screen, its speed from where it was in the last frame.
    Body observe(const void* key, double cx, double cy, double r, int64_t frame,
                 std::unordered_map<const void*, Seen>& seen) const;
    double planCost(const Plan& plan, double goalX, double shipDX, double shipDY, double shipR) const;

    std::unordered_map<const void*, Seen> lastSeen; // every object on the screen last frame
    std::vector<Body> threats;                      // this frame's, near enough to matter
    // The ship's key physics state at the moment of the decision.
    double shipX, shipY, targetX, targetY;
    int32_t velocityX, velocityY;
    int32_t shieldFrames;
    int64_t lastMissileFrame;
};

#endif
