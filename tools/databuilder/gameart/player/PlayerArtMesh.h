#pragma once
// A tiny polygon renderer for the sprites that have to turn, bank or be seen from the side
// (the fighter, the missile): one model, many views, and the light always at the top left
// of the screen. Parts are drawn back to front, each with an ink silhouette first and its
// faces flat-shaded over it, which gives the cartoon look of the other sprites.
//
// Model axes: x to the right wing, y towards the nose, z up (out of the screen when seen
// from above). View axes: X right on the screen, Y up on the screen, Z towards the viewer.
// One model unit is drawn as one game pixel.
#include <vector>

#include "PlayerArtKit.h"

namespace databuilder
{
namespace playerart
{

struct Vec3
{
    double x = 0, y = 0, z = 0;
};

struct MeshFace
{
    std::vector<Vec3> points; // a flat, convex polygon
    Rgb colour;
    Vec3 inside;         // a point behind the face: the normal points away from it
    double shine = 0.25; // strength of the specular highlight
};

struct MeshPart
{
    std::vector<MeshFace> faces;
    bool closed = true;    // closed parts hide their back faces; open ones show both sides
    double depthBias = 0;  // added to the part's depth when parts are sorted
    double inkWidth = 0.8; // silhouette width in game pixels (0: no silhouette)
};

struct Mesh
{
    std::vector<MeshPart> parts;
};

// A cross-section of a body of revolution: at `y` along the axis, half-width `rx` and
// half-height `rz` around (cx, cz); `colour` paints the band that ends at this station.
struct Station
{
    double y, rx, rz;
    Rgb colour;
};

// A closed body along the y axis through (cx, cz), `sides` faces around, with flat caps
// where an end station has a non-zero radius.
MeshPart lathe(const std::vector<Station>& stations, double cx, double cz, int sides, Rgb capColour);
// A flat plate of the given outline (model points) with thickness `thick`, both faces.
MeshPart plate(const std::vector<Vec3>& outline, Vec3 thicknessDir, double thick, Rgb top, Rgb bottom);
// The upper half of an ellipsoid (a canopy), centred at c with radii r.
MeshPart dome(Vec3 c, Vec3 r, int sides, int rings, Rgb colour, double shine);

// Rotation of the model into view space.
struct View
{
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 apply(const Vec3& v) const;
};

// Seen from above, rolled by `roll` radians (positive lowers the left wing) and turned to
// the game heading `heading` (radians, 0 right, pi/2 down the screen; -pi/2 nose up).
View topView(double roll, double heading);
// Seen from the side, nose to the right (or left), looking down on it by `elevation`.
View sideView(bool noseRight, double elevation);

void drawMesh(const Pen& pen, const Mesh& mesh, const View& view);

} // namespace playerart
} // namespace databuilder
