/*
 * Provides a small flat-shaded polygon renderer, plus builders for lathe bodies, plates and domes.
 * Each builder gives every face an inside point, and drawMesh needs that point to orient the
 * face's normal. topView and sideView build View matrices whose columns are the images of the
 * model axes. drawMesh projects each face and turns its normal away from the inside point. It
 * culls back faces of closed parts, then sorts faces within a part and parts by mean depth, so
 * farther geometry is painted first. Each part is drawn as its ink silhouette followed by lit
 * faces. Lighting happens in view space, where Y is up.
 */
#include "PlayerArtMesh.h"

#include <algorithm>
#include <cmath>

namespace databuilder
{
namespace playerart
{

namespace
{

Vec3 add(Vec3 a, Vec3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 sub(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 mul(Vec3 a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}
double dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// A zero vector comes back unchanged rather than being divided by zero.
Vec3 normalize(Vec3 a)
{
    const double l = std::sqrt(dot(a, a));
    return l > 0 ? mul(a, 1 / l) : a;
}

Vec3 centroid(const std::vector<Vec3>& pts)
{
    Vec3 c;
    for (const Vec3& p : pts)
        c = add(c, p);
    // An empty list yields the origin.
    return pts.empty() ? c : mul(c, 1.0 / double(pts.size()));
}

// Newell's normal: robust for polygons with repeated points (the tips of a lathe).
Vec3 newell(const std::vector<Vec3>& pts)
{
    // Each edge adds its cross terms, and a repeated point makes a zero-length edge that adds
    // nothing. Example: (0,0,0), (1,0,0), (1,1,0), (0,1,0) sums to (0, 0, 2), which normalises to
    // (0, 0, 1).
    Vec3 n;
    for (size_t i = 0; i < pts.size(); ++i)
    {
        const Vec3& a = pts[i];
        const Vec3& b = pts[(i + 1) % pts.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return normalize(n);
}

// Towards the light (top left of the screen, in front of it), and the half vector for the
// highlight of a viewer looking down the Z axis.
const Vec3 kLight = normalize(Vec3{-0.45, 0.55, 0.70});
// The half vector lies between the light and a viewer on +Z; view Y is up, so the top-left light
// has a positive Y.
const Vec3 kHalf = normalize(add(kLight, Vec3{0, 0, 1}));

Rgb lit(const Rgb& base, Vec3 n, double shine)
{
    const double lambert = std::max(0.0, dot(n, kLight));
    // k runs from 0.58 to 1.13 and the highlight power is 18, both a little different from
    // facetColour.
    const double k = 0.58 + 0.55 * lambert;
    Rgb c{std::min(1.0, base.r * k), std::min(1.0, base.g * k), std::min(1.0, base.b * k)};
    const double spec = shine * std::pow(std::max(0.0, dot(n, kHalf)), 18.0);
    return mix(c, Rgb{1, 1, 1}, clamp01(spec));
}

// A face after projection: view-space points, a normal turned towards the viewer, its centroid
// depth and the source face for colour and shine. The pointer is valid only while the mesh lives.
struct ViewFace
{
    std::vector<Vec3> pts;
    Vec3 normal;
    double depth;
    const MeshFace* face;
};

// Only view X and Y are traced; Z serves just for sorting.
void tracePolygon(cairo_t* cr, const std::vector<Vec3>& pts)
{
    cairo_new_sub_path(cr);
    for (const Vec3& p : pts)
        cairo_line_to(cr, p.x, -p.y); // view Y is up, cairo's y is down
    cairo_close_path(cr);
}

} // namespace

// This is a matrix times a column vector.
Vec3 View::apply(const Vec3& v) const
{
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

namespace
{
// Column j holds the image of model axis j, so applying the View to (1, 0, 0) returns ex.
View fromColumns(Vec3 ex, Vec3 ey, Vec3 ez)
{ // images of the model's x, y and z axes
    View v;
    v.m[0][0] = ex.x, v.m[1][0] = ex.y, v.m[2][0] = ex.z;
    v.m[0][1] = ey.x, v.m[1][1] = ey.y, v.m[2][1] = ey.z;
    v.m[0][2] = ez.x, v.m[1][2] = ez.y, v.m[2][2] = ez.z;
    return v;
}
} // namespace

View topView(double roll, double heading)
{
    // Roll about the model's y axis, then turn in the screen plane so that the nose, which
    // points up the screen unturned, points along the game heading.
    const double cr = std::cos(roll), sr = std::sin(roll);
    // A counter-clockwise turn by a in Y-up view space. Example: heading -pi/2 gives a = 0 and the
    // nose up; heading 0 gives a = -pi/2, which sends the model y axis to (1, 0, 0), nose right.
    const double a = -(heading + kPi / 2), ca = std::cos(a), sa = std::sin(a);
    auto turn = [&](Vec3 v) { return Vec3{v.x * ca - v.y * sa, v.x * sa + v.y * ca, v.z}; };
    // Rolling sends model x to (cr, 0, sr), so a positive roll lifts the right wing and lowers the
    // left.
    const Vec3 ex = turn({cr, 0, sr});
    const Vec3 ey = turn({0, 1, 0});
    const Vec3 ez = turn({-sr, 0, cr});
    return fromColumns(ex, ey, ez);
}

View sideView(bool noseRight, double elevation)
{
    // s mirrors the model so the nose lies along +X or -X.
    const double s = noseRight ? 1 : -1;
    // Before the elevation: X = s*y, Y = z, Z = s*x. Looking down tips the top towards the
    // viewer and the near side down.
    const double ce = std::cos(elevation), se = std::sin(elevation);
    // This rotates about X. Model z, which is (0,1,0) before the tilt, becomes (0, ce, se), so the
    // top leans towards the viewer.
    auto tilt = [&](Vec3 v) { return Vec3{v.x, v.y * ce - v.z * se, v.y * se + v.z * ce}; };
    return fromColumns(tilt({0, 0, s}), tilt({s, 0, 0}), tilt({0, 1, 0}));
}

MeshPart lathe(const std::vector<Station>& stations, double cx, double cz, int sides, Rgb capColour)
{
    MeshPart part;
    auto ring = [&](const Station& s)
    {
        std::vector<Vec3> pts;
        for (int j = 0; j < sides; ++j)
        {
            // The half-step offset puts vertices between the axes. With 4 sides they lie at 45°,
            // 135° and so on, so the faces face ±x and ±z.
            const double t = 2 * kPi * j / sides + kPi / sides;
            pts.push_back({cx + s.rx * std::cos(t), s.y, cz + s.rz * std::sin(t)});
        }
        return pts;
    };
    // Needs at least one station and a positive `sides`; each pair of neighbouring stations makes
    // one band of quads.
    for (size_t i = 0; i + 1 < stations.size(); ++i)
    {
        const std::vector<Vec3> a = ring(stations[i]), b = ring(stations[i + 1]);
        // The inside point lies on the axis halfway along the band, so every band normal points
        // outwards.
        const Vec3 inside{cx, (stations[i].y + stations[i + 1].y) / 2, cz};
        for (int j = 0; j < sides; ++j)
        {
            const int k = (j + 1) % sides;
            MeshFace f;
            f.points = {a[size_t(j)], a[size_t(k)], b[size_t(k)], b[size_t(j)]};
            // The band takes the colour of the station at which it ends.
            f.colour = stations[i + 1].colour;
            f.inside = inside;
            part.faces.push_back(f);
        }
    }
    const Station& first = stations.front();
    const Station& last = stations.back();
    // dir points from the first station towards the last, so each cap's inside point lies one unit
    // into the body.
    const double dir = last.y > first.y ? 1 : -1;
    // A zero radius collapses the ring into one repeated point, a tip that needs no cap.
    if (first.rx > 0 && first.rz > 0)
    {
        MeshFace f;
        f.points = ring(first);
        f.colour = capColour;
        f.inside = {cx, first.y + dir, cz};
        part.faces.push_back(f);
    }
    if (last.rx > 0 && last.rz > 0)
    {
        MeshFace f;
        f.points = ring(last);
        f.colour = capColour;
        f.inside = {cx, last.y - dir, cz};
        part.faces.push_back(f);
    }
    return part;
}

MeshPart plate(const std::vector<Vec3>& outline, Vec3 thicknessDir, double thick, Rgb top, Rgb bottom)
{
    MeshPart part;
    // d is half the thickness along the unit direction, so the two faces sit symmetrically about
    // the outline.
    const Vec3 d = mul(normalize(thicknessDir), thick / 2);
    const Vec3 c = centroid(outline);
    std::vector<Vec3> up, down;
    for (const Vec3& p : outline)
    {
        up.push_back(add(p, d));
        down.push_back(sub(p, d));
    }
    // The fields are points, colour, inside and shine. Every face shares the outline's centroid as
    // its inside point, and the top shines more than the bottom and sides.
    part.faces.push_back({up, top, c, 0.3});
    part.faces.push_back({down, bottom, c, 0.1});
    for (size_t i = 0; i < outline.size(); ++i)
    {
        const size_t k = (i + 1) % outline.size();
        part.faces.push_back({{up[i], up[k], down[k], down[i]}, darker(top, 0.25), c, 0.1});
    }
    return part;
}

MeshPart dome(Vec3 c, Vec3 r, int sides, int rings, Rgb colour, double shine)
{
    MeshPart part;
    auto point = [&](int ringIndex, int side)
    {
        // phi goes from 0 at the base ring to pi/2 at the last ring, which collapses into the apex
        // at c + (0, 0, r.z).
        const double phi = (kPi / 2) * ringIndex / rings;
        const double t = 2 * kPi * side / sides;
        return Vec3{c.x + r.x * std::cos(phi) * std::cos(t), c.y + r.y * std::cos(phi) * std::sin(t),
                    c.z + r.z * std::sin(phi)};
    };
    for (int k = 0; k < rings; ++k)
    {
        for (int j = 0; j < sides; ++j)
        {
            MeshFace f;
            f.points = {point(k, j), point(k, j + 1), point(k + 1, j + 1), point(k + 1, j)};
            f.colour = colour;
            // The centre lies below every shell face, so their normals point outwards.
            f.inside = c;
            f.shine = shine;
            part.faces.push_back(f);
        }
    }
    MeshFace base;
    for (int j = 0; j < sides; ++j)
        base.points.push_back(point(0, j));
    base.colour = darker(colour, 0.3);
    // Placing the base's inside point above the centre makes its normal point down.
    base.inside = add(c, Vec3{0, 0, r.z * 0.5});
    part.faces.push_back(base);
    return part;
}

void drawMesh(const Pen& pen, const Mesh& mesh, const View& view)
{
    cairo_t* cr = pen.cr;
    struct ViewPart
    {
        std::vector<ViewFace> faces;
        double depth;
        const MeshPart* part;
    };
    std::vector<ViewPart> parts;
    for (const MeshPart& part : mesh.parts)
    {
        ViewPart vp;
        vp.part = &part;
        double sum = 0;
        int count = 0;
        for (const MeshFace& face : part.faces)
        {
            ViewFace vf;
            vf.face = &face;
            for (const Vec3& p : face.points)
            {
                // The points of culled faces also count towards the part's mean depth.
                vf.pts.push_back(view.apply(p));
                sum += vf.pts.back().z;
                ++count;
            }
            const Vec3 inside = view.apply(face.inside);
            const Vec3 c = centroid(vf.pts);
            vf.normal = newell(vf.pts);
            // The normal is flipped where needed to point away from the inside point.
            if (dot(vf.normal, sub(c, inside)) < 0)
                vf.normal = mul(vf.normal, -1);
            // A negative Z faces away from the viewer. Closed parts drop such faces, and open
            // parts flip them so both sides are lit as front faces.
            if (vf.normal.z < 0)
            {
                if (part.closed)
                    continue; // a back face
                vf.normal = mul(vf.normal, -1);
            }
            vf.depth = c.z;
            vp.faces.push_back(vf);
        }
        // A part with no points gets its bias alone as its depth.
        vp.depth = (count ? sum / count : 0) + part.depthBias;
        // Ascending Z puts the farthest faces first, since Z grows towards the viewer; stable
        // sorts keep mesh order on ties.
        std::stable_sort(vp.faces.begin(), vp.faces.end(),
                         [](const ViewFace& a, const ViewFace& b) { return a.depth < b.depth; });
        parts.push_back(std::move(vp));
    }
    std::stable_sort(parts.begin(), parts.end(),
                     [](const ViewPart& a, const ViewPart& b) { return a.depth < b.depth; });

    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const ViewPart& vp : parts)
    {
        // The stroke is centred on the edges, so twice the width leaves `inkWidth` of ink outside
        // the faces. Filling each face in ink then covers the inside.
        if (vp.part->inkWidth > 0)
        {
            // The silhouette: every visible face in ink, widened by the outline.
            cairo_new_path(cr);
            for (const ViewFace& f : vp.faces)
                tracePolygon(cr, f.pts);
            setColor(cr, kInk);
            cairo_set_line_width(cr, 2 * vp.part->inkWidth);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_stroke_preserve(cr);
            // Faces of opposite winding could cancel under one fill: fill them one by one.
            cairo_new_path(cr);
            for (const ViewFace& f : vp.faces)
            {
                tracePolygon(cr, f.pts);
                cairo_fill(cr);
            }
        }
        for (const ViewFace& f : vp.faces)
        {
            // Each face is lit with its oriented view-space normal.
            const Rgb c = lit(f.face->colour, f.normal, f.face->shine);
            cairo_new_path(cr);
            tracePolygon(cr, f.pts);
            setColor(cr, c);
            cairo_fill_preserve(cr);
            // A hairline of the same colour closes the seams between neighbouring faces.
            cairo_set_line_width(cr, 0.3);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

} // namespace playerart
} // namespace databuilder
