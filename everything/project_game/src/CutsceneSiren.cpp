#include "CutsceneSiren.h"

// The hero flies up the middle and is gone 4 s; the car waits below the screen in the open and
// climbs 10 a draw once its siren starts at game second 5.
CutsceneSiren::CutsceneSiren() : CutscenePolice(320.0, 4.0, 520.0, false, 5.0, 10.0) {}

CutsceneSiren::~CutsceneSiren() {}
