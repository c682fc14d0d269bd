/*
 * The shared key page, built for player index 1 under its own title.
 */
#include "ContextKeysPlayer2.h"

#include "Language.h"

ContextKeysPlayer2::ContextKeysPlayer2() : ContextKeysPlayer1(1, TXT_CONTROLS2) {}

ContextKeysPlayer2::~ContextKeysPlayer2() {}
