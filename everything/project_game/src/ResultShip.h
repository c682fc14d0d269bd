#ifndef RESULTSHIP_H
#define RESULTSHIP_H

#include <cstdint>
#include <string>

#include "CutsceneShip.h"

// A player's fighter in the results scene. Built, it enters the player's score into the Hall of
// Fame under the current profile's name (player 2's name cut to 14 characters and marked "-2")
// and points the Hall of Fame's highlight at the row; then it flies in from below the screen,
// lands in a puff of smoke and, a second later, shows the placement it earned and its score.
class ResultShip : public CutsceneShip
{
public:
    enum
    {
        STATE_FLYING_IN = 1,
        STATE_PARKED = 2 // the texts show
    };

    explicit ResultShip(int32_t playerIndex);
    ~ResultShip() override;

    // The ship; parked, the placement (when the score took a row) and the score.
    void draw() override;
    // Landed: the flames die down and the smoke puffs.
    void onPathFinished() override;

    // The name a player's score enters the Hall of Fame under, from the profile's name.
    static std::wstring hallOfFameName(const std::wstring& profileName, int32_t playerIndex);

    int32_t playerIndex; // 0 or 1
    int32_t placement;   // the Hall of Fame row the score took, -1 none
};

#endif
