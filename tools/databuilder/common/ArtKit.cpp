/*
 * Cairo drawing helpers for the data builder: colour arithmetic, path builders (ellipse, rounded
 * rectangle, star), fills and strokes that act on the current path, soft glows and glints, and a
 * repeatable xorshift random source. Lit fills and ink strokes take a Pen (context, unit, light
 * position) and work under the identity matrix, so light and line width stay in sheet pixels
 * however the painter has moved its frame. The usual order is: build a path, then fill it with
 * shade or flat (which keep the path), then ink it, then clear the path, as body does. layoutRows
 * places frames on a sheet in design units; emitFrames draws each into its clipped cell and hands
 * the pixel-scaled sheet to the sink. alphaCentre and centreTurned find a drawing's alpha-weighted
 * centre and shift it onto the origin.
 */
#include "ArtKit.h"

#include <algorithm>
#include <cmath>

#include "CairoImage.h"

namespace databuilder
{
namespace artkit
{

const Rgb kInk{0.17, 0.10, 0.09};

// Interpolates each channel linearly: t 0 gives a and t 1 gives b. t is not clamped, so values
// outside 0..1 extrapolate.
Rgb mix(Rgb a, Rgb b, double t)
{
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb rgb8(int r, int g, int b)
{
    return Rgb{r / 255.0, g / 255.0, b / 255.0};
}

void setColor(cairo_t* cr, Rgb c, double alpha)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void colorStop(cairo_pattern_t* g, double offset, Rgb c, double alpha)
{
    cairo_pattern_add_color_stop_rgba(g, offset, c.r, c.g, c.b, alpha);
}

// The path is built under a scaled matrix, but cairo stores it in device space, so restoring the
// matrix keeps the ellipse. The radii are floored at 1e-4 so the scale never makes the matrix
// singular.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, std::max(rx, 1e-4), std::max(ry, 1e-4));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Corners are added clockwise in cairo's y-down space: top right, bottom right, bottom left, top
// left. Each has its own radius, and none is clamped here.
void roundRectCornersPath(cairo_t* cr, double x, double y, double w, double h, double tl, double tr,
                          double br, double bl)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - tr, y + tr, tr, -kPi / 2, 0);
    cairo_arc(cr, x + w - br, y + h - br, br, 0, kPi / 2);
    cairo_arc(cr, x + bl, y + h - bl, bl, kPi / 2, kPi);
    cairo_arc(cr, x + tl, y + tl, tl, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Clamping to half the shorter side stops opposite corners from crossing. For example, w 10, h
    // 4, r 5 becomes r 2, so the short ends are full semicircles.
    r = std::min(r, std::min(w, h) / 2);
    roundRectCornersPath(cr, x, y, w, h, r, r, r, r);
}

// Vertices alternate between the outer and inner radius, pi / points apart. With rotation 0 the
// first vertex points straight up; with 5 points there are 10 vertices 36 degrees apart.
void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double rotation)
{
    // After new_sub_path there is no current point, so the first line_to moves there.
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i)
    {
        const double a = rotation - kPi / 2 + i * kPi / points;
        const double r = (i % 2) ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

namespace
{

// The radial light of a lit fill in device space: centred on the highlight, reaching the
// far corner of the current path's extents. Call under the identity matrix.
cairo_pattern_t* lightPattern(const Pen& p)
{
    double x0, y0, x1, y1;
    cairo_fill_extents(p.cr, &x0, &y0, &x1, &y1);
    // Sizes are floored at 1 so a degenerate path still gets a usable gradient. For extents 0..100
    // square with lightX 0.3, the centre is (30, 28) and the radius is hypot(70, 72), about 100.4.
    const double w = std::max(x1 - x0, 1.0), h = std::max(y1 - y0, 1.0);
    const double cx = x0 + p.lightX * w, cy = y0 + 0.28 * h;
    const double radius = std::hypot(x1 - cx, y1 - cy);
    return cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
}

} // namespace

void shade(const Pen& p, Rgb base, double lift, double drop, double alpha)
{
    cairo_t* cr = p.cr;
    cairo_save(cr);
    // The path is kept in device space, so under the identity matrix its extents and the
    // gradient are both in sheet pixels: the light stays at the screen's top left however
    // the painter has turned its frame.
    cairo_identity_matrix(cr);
    cairo_pattern_t* g = lightPattern(p);
    const Rgb hi = lighter(base, lift), lo = darker(base, drop);
    // The lifted colour sits at the highlight, the base colour at half the radius and the dropped
    // colour at the far corner. fill_preserve keeps the path for a following ink.
    colorStop(g, 0.0, hi, alpha);
    colorStop(g, 0.5, base, alpha);
    colorStop(g, 1.0, lo, alpha);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void lightOverlay(const Pen& p, double lift, double drop)
{
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_pattern_t* g = lightPattern(p);
    // White fades out by half the radius. Black fades in from 0.55 out to the edge. The band
    // between 0.5 and 0.55 leaves the existing fill untouched.
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, lift);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0, 0, 0, drop);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void flat(const Pen& p, Rgb c, double alpha)
{
    setColor(p.cr, c, alpha);
    cairo_fill_preserve(p.cr);
}

void ink(const Pen& p, double width, Rgb c, double alpha)
{
    cairo_t* cr = p.cr;
    cairo_save(cr);
    // Under the identity matrix the width is in sheet pixels: width 1.5 at unit 4 strokes 6 pixels
    // wide whatever the painter's scale or turn.
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, width * p.unit);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, c, alpha);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
}

void body(const Pen& p, Rgb base, double inkWidth, double lift, double drop)
{
    // The fill goes first so the ink stroke lands on top of it. The final new_path stops the next
    // shape from adding to this one.
    shade(p, base, lift, drop);
    ink(p, inkWidth);
    cairo_new_path(p.cr);
}

void lightDirection(const Pen& p, double& dx, double& dy)
{
    // Device (-1, -1) points to the screen's top left. Mapping it into user space and normalising
    // gives the light's direction in the painter's turned frame; a zero length is left as it is.
    dx = -1;
    dy = -1;
    cairo_device_to_user_distance(p.cr, &dx, &dy);
    const double len = std::hypot(dx, dy);
    if (len > 0)
    {
        dx /= len;
        dy /= len;
    }
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha, double midAlpha)
{
    // A radius or alpha of zero or less draws nothing. new_path drops any pending path so only the
    // circle is filled.
    if (r <= 0 || alpha <= 0)
        return;
    cairo_save(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    colorStop(g, 0.0, c, alpha);
    colorStop(g, 0.35, c, alpha * midAlpha);
    colorStop(g, 1.0, c, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void glint(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha)
{
    // Scaling a unit circle makes both the disc and its radial gradient elliptical. Non-positive
    // radii return early, because scaling by zero would make the matrix singular.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 1, 1, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// A zero state stays zero, so every later value is 0 as well.
uint32_t ArtRandom::next()
{
    // xorshift32: small, fast and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

double ArtRandom::uniform()
{
    // Keeps the top 24 bits and divides by 2^24, giving [0, 1). For example, 0xFFFFFFFF gives
    // 16777215 / 16777216, just under 1.
    return (next() >> 8) / 16777216.0;
}

double ArtRandom::range(double lo, double hi)
{
    return lo + (hi - lo) * uniform();
}

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

double ease(double t)
{
    // Cosine ease over the clamped input: 0 gives 0, 0.5 gives 0.5, 1 gives 1, with zero slope at
    // both ends.
    return 0.5 - 0.5 * std::cos(kPi * clamp01(t));
}

// Fills rows left to right, columns frames per row; columns must be positive. Each row is as tall
// as its tallest frame, and no gap is added after the last column or row. For example, frames
// 10x10, 20x5 and 8x8 with columns 2 and gap 2 go to (0,0), (12,0) and (0,12) on a 32 x 20 sheet.
std::vector<SkinRect> layoutRows(const std::vector<FrameSize>& frames, int columns, int gap, int& sheetW,
                                 int& sheetH)
{
    std::vector<SkinRect> rects;
    int x = 0, rowTop = 0, rowH = 0;
    sheetW = sheetH = 0;
    for (size_t i = 0; i < frames.size(); ++i)
    {
        if (i > 0 && i % size_t(columns) == 0)
        {
            rowTop += rowH + gap;
            x = 0;
            rowH = 0;
        }
        SkinRect r;
        r.left = x;
        r.top = rowTop;
        r.width = frames[i].width;
        r.height = frames[i].height;
        rects.push_back(r);
        x += frames[i].width + gap;
        rowH = std::max(rowH, frames[i].height);
        sheetW = std::max(sheetW, r.left + r.width);
        sheetH = std::max(sheetH, rowTop + rowH);
    }
    return rects;
}

void emitFrames(DataSink& sink, const std::string& path, std::vector<SkinRect> rects, int sheetW, int sheetH,
                double unit, FrameOrigin origin, const FrameDrawer& draw)
{
    cairo_surface_t* surface = createSurface(int(sheetW * unit), int(sheetH * unit));
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    // The draw callback sees the frame's origin at its top left or at its centre, in design units.
    const double toOrigin = origin == FrameOrigin::Centre ? 0.5 : 0.0; // of the frame's size
    for (size_t i = 0; i < rects.size(); ++i)
    {
        const SkinRect& r = rects[i];
        cairo_save(cr);
        // The clip keeps each frame inside its own cell. save/restore resets the clip and matrix
        // before the next frame.
        cairo_rectangle(cr, r.left * unit, r.top * unit, r.width * unit, r.height * unit);
        cairo_clip(cr);
        cairo_scale(cr, unit, unit);
        cairo_translate(cr, r.left + r.width * toOrigin, r.top + r.height * toOrigin);
        cairo_new_path(cr);
        draw(cr, int(i), r);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    Image image = imageFromSurface(surface);
    cairo_surface_destroy(surface);

    // rects is a copy, so scaling to pixels here leaves the caller's design-unit rectangles alone.
    // For example, left 12 and width 20 at unit 2 become 24 and 40; fractions are truncated.
    for (SkinRect& r : rects)
    {
        r.left = int(r.left * unit);
        r.top = int(r.top * unit);
        r.width = int(r.width * unit);
        r.height = int(r.height * unit);
    }
    sink.addImage("main", path, image, rects, ImageFormat::Tga);
}

Offset alphaCentre(double width, double height, double unit, double lightX,
                   const std::function<void(const Pen&)>& draw)
{
    const int w = int(std::ceil(width * unit)), h = int(std::ceil(height * unit));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // The scratch surface's origin is its centre, so the result is an offset from the drawing's
    // own origin.
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, unit, unit);
    draw(Pen{cr, unit, lightX});
    cairo_destroy(cr);
    // The surface is flushed before its pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    double sum = 0.0, sx = 0.0, sy = 0.0;
    for (int y = 0; y < h; ++y)
    {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x)
        {
            // In cairo's native-endian ARGB32 the top byte is alpha. Each pixel counts at its
            // centre, weighted by that alpha.
            const double a = double(row[x] >> 24);
            sum += a;
            sx += a * (x + 0.5);
            sy += a * (y + 0.5);
        }
    }
    cairo_surface_destroy(surface);
    // A fully transparent drawing returns a zero offset instead of dividing by zero.
    if (sum <= 0.0)
        return {0.0, 0.0};
    // For example, at unit 1 and width 10, a single opaque column at x 7 gives 7.5 - 5 = 2.5.
    return {(sx / sum - w / 2.0) / unit, (sy / sum - h / 2.0) / unit};
}

void centreTurned(const Pen& pen, Offset c, double rotation)
{
    // Translates by minus c turned through rotation, so after a following cairo_rotate by the same
    // angle, point c of the drawing lands on the origin. For example, c (2, 0) turned by pi/2
    // gives a translation of (0, -2).
    const double cs = std::cos(rotation), sn = std::sin(rotation);
    cairo_translate(pen.cr, -(c.x * cs - c.y * sn), -(c.x * sn + c.y * cs));
}

} // namespace artkit
} // namespace databuilder
