#ifndef CONTEXTKEYSPLAYER2_H
#define CONTEXTKEYSPLAYER2_H

#include "ContextKeysPlayer1.h"

// Player 2's key page: the rows of ContextKeysPlayer1 bound to player 2's keys.
class ContextKeysPlayer2 : public ContextKeysPlayer1
{
public:
    ContextKeysPlayer2();
    ~ContextKeysPlayer2() override;
};

#endif
