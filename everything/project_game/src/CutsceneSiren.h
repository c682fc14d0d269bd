#ifndef CUTSCENESIREN_H
#define CUTSCENESIREN_H

#include "CutscenePolice.h"

// Mercury (system 9): the police again, this time coming up from below the screen behind the
// fighter, siren wailing, twice as fast.
class CutsceneSiren : public CutscenePolice
{
public:
    CutsceneSiren();
    ~CutsceneSiren() override;
};

#endif
