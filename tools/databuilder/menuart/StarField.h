#pragma once
// The night sky shared by the star-field tile and the story pictures: a deep violet
// ground, soft nebulae and stars of three kinds (dust, glowing stars, sparkles).
#include <cairo.h>

#include <cstdint>

namespace databuilder
{
namespace menuart
{

struct StarFieldLook
{
    double width, height; // area to cover, user units
    bool wrap;            // draw every element again one area over, so the area tiles
    uint64_t seed;
    double density; // 1 for the tile's own count of stars per area
};

void drawStarField(cairo_t* cr, const StarFieldLook& look);

// A four-pointed sparkle with a glow, as the star field draws its brightest stars.
void drawSparkle(cairo_t* cr, double x, double y, double radius, double r, double g, double b);

} // namespace menuart
} // namespace databuilder
