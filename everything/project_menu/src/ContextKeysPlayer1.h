#ifndef CONTEXTKEYSPLAYER1_H
#define CONTEXTKEYSPLAYER1_H

#include <cstdint>

#include "ContextOptionFrame.h"

// Player 1's key page: up, down, left, right, fire and missile, one binding row each.
// ContextKeysPlayer2 is the same page for player 2.
class ContextKeysPlayer1 : public ContextOptionFrame
{
public:
    ContextKeysPlayer1();
    ~ContextKeysPlayer1() override;

protected:
    // The page of a player (0 or 1) under a title text id.
    ContextKeysPlayer1(int player, int titleTextId);
};

#endif
