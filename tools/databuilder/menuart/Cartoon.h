#pragma once
// The cast of the pictures, drawn in the house style: the fighter, its missile, the
// chickens and the planets. Each figure is drawn around (cx, cy) at the given size in the
// caller's user units, so the same figure serves a HUD icon and a story picture.
#include <cairo.h>

#include "Paint.h"

namespace databuilder
{
namespace menuart
{

// The fighter seen from above, nose up; size is its length. body and wing colours.
void drawFighterTop(cairo_t* cr, double cx, double cy, double size, Rgb body, Rgb wings);
// The fighter seen from the side, nose to the right, with its engine flame; size is its length.
void drawFighterSide(cairo_t* cr, double cx, double cy, double size, double flame);
// A missile, nose up, with its flame; size is its length including the flame.
void drawMissile(cairo_t* cr, double cx, double cy, double size);
// A round cartoon chicken flapping its wings (flap 0 down .. 1 up), facing the viewer,
// optionally in a festive hat; size is its height. angle turns it.
void drawChicken(cairo_t* cr, double cx, double cy, double size, double flap, bool hat, double angle,
                 Rgb plumage);
// A planet with banded surface, shading and an atmosphere glow.
void drawPlanet(cairo_t* cr, double cx, double cy, double radius, Rgb base, Rgb band, double bandTilt,
                bool ring);
// The Earth: ocean, continents, cloud swirls and a blue rim of air. Lands and clouds are
// spread over the top `shown` part of the disc (2 for all of it), where the picture
// shows it.
void drawEarth(cairo_t* cr, double cx, double cy, double radius, double shown = 2.0);
// A firework burst of the given colour.
void drawFirework(cairo_t* cr, double cx, double cy, double radius, Rgb colour, int rays);

} // namespace menuart
} // namespace databuilder
