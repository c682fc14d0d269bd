/*
 * Starts the sway phase at 0; Snowfall sets the base position, skin and scale afterwards.
 */
#include "SnowfallFlake.h"

SnowfallFlake::SnowfallFlake() : angle(0.0f) {}

SnowfallFlake::~SnowfallFlake() {}
