#include "EnemyArt.h"

#include <algorithm>
#include <cmath>

#include "CairoImage.h"

namespace databuilder {
namespace enemyart {

const Rgb kInk{0.17, 0.10, 0.09};

Rgb mix(Rgb a, Rgb b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb rgb8(int r, int g, int b) { return Rgb{r / 255.0, g / 255.0, b / 255.0}; }

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void smoothClosed(cairo_t* cr, const std::vector<Point>& pts) {
    const size_t n = pts.size();
    if (n < 3) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 0; i < n; ++i) {
        const Point& p0 = pts[(i + n - 1) % n];
        const Point& p1 = pts[i];
        const Point& p2 = pts[(i + 1) % n];
        const Point& p3 = pts[(i + 2) % n];
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void eggPath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    std::vector<Point> pts;
    const int n = 48;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * kPi * i / n;
        // Narrower above the middle, fuller below it.
        const double taper = 1 - 0.14 * std::cos(t);
        pts.push_back(Point{cx + rx * std::sin(t) * taper, cy - ry * std::cos(t)});
    }
    smoothClosed(cr, pts);
}

void shade(const Pen& p, Rgb base, double lift, double drop) {
    cairo_t* cr = p.cr;
    cairo_save(cr);
    // The path is kept in device space, so under the identity matrix its extents and the
    // gradient are both in sheet pixels: the light stays at the screen's top left.
    cairo_identity_matrix(cr);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    const double w = std::max(x1 - x0, 1.0), h = std::max(y1 - y0, 1.0);
    const double cx = x0 + 0.33 * w, cy = y0 + 0.28 * h;
    const double radius = std::hypot(x1 - cx, y1 - cy);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    const Rgb hi = lighter(base, lift), lo = darker(base, drop);
    cairo_pattern_add_color_stop_rgb(g, 0.0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(g, 1.0, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void lightOverlay(const Pen& p, double lift, double drop) {
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    const double w = std::max(x1 - x0, 1.0), h = std::max(y1 - y0, 1.0);
    const double cx = x0 + 0.33 * w, cy = y0 + 0.28 * h;
    const double radius = std::hypot(x1 - cx, y1 - cy);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, lift);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0, 0, 0, drop);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void flat(const Pen& p, Rgb c, double alpha) {
    setColor(p.cr, c, alpha);
    cairo_fill_preserve(p.cr);
}

void ink(const Pen& p, double width, Rgb c, double alpha) {
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, width * p.unit);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, c, alpha);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
}

void body(const Pen& p, Rgb base, double width, double lift, double drop) {
    shade(p, base, lift, drop);
    ink(p, width);
    cairo_new_path(p.cr);
}

void blob(const Pen& p, Rgb base, double width, double lift, double drop) {
    ink(p, width * 2);
    shade(p, base, lift, drop);
    cairo_new_path(p.cr);
}

void lightDirection(const Pen& p, double& dx, double& dy) {
    dx = -1;
    dy = -1;
    cairo_device_to_user_distance(p.cr, &dx, &dy);
    const double len = std::hypot(dx, dy);
    if (len > 0) {
        dx /= len;
        dy /= len;
    }
}

void glint(const Pen& p, double cx, double cy, double rx, double ry, double alpha) {
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 1, 1, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

uint32_t ArtRandom::next() {
    // xorshift32: small, fast and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

double ArtRandom::uniform() { return (next() >> 8) / 16777216.0; }

double ArtRandom::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

double ease(double t) { return 0.5 - 0.5 * std::cos(kPi * std::clamp(t, 0.0, 1.0)); }

void emitSheet(DataSink& sink, const std::string& path, int scale, const std::vector<FrameSize>& frames,
               int columns, const FramePainter& paint) {
    // Layout at scale 1: rows of `columns` frames.
    std::vector<SkinRect> rects;
    int sheetW = 0, sheetH = 0, x = 0, rowTop = 0, rowH = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (i > 0 && i % size_t(columns) == 0) {
            rowTop += rowH;
            x = 0;
            rowH = 0;
        }
        SkinRect r;
        r.left = x;
        r.top = rowTop;
        r.width = frames[i].width;
        r.height = frames[i].height;
        rects.push_back(r);
        x += frames[i].width;
        rowH = std::max(rowH, frames[i].height);
        sheetW = std::max(sheetW, x);
        sheetH = std::max(sheetH, rowTop + rowH);
    }

    cairo_surface_t* surface = createSurface(sheetW * scale, sheetH * scale);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    for (size_t i = 0; i < frames.size(); ++i) {
        const SkinRect& r = rects[i];
        cairo_save(cr);
        cairo_rectangle(cr, r.left * scale, r.top * scale, r.width * scale, r.height * scale);
        cairo_clip(cr);
        cairo_translate(cr, r.left * scale, r.top * scale);
        cairo_scale(cr, scale, scale);
        cairo_new_path(cr);
        paint(Pen{cr, double(scale)}, int(i), r.width, r.height);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    Image image = imageFromSurface(surface);
    cairo_surface_destroy(surface);

    for (SkinRect& r : rects) {
        r.left *= scale;
        r.top *= scale;
        r.width *= scale;
        r.height *= scale;
    }
    sink.addImage("main", path, image, rects, ImageFormat::Tga);
}

void emitGrid(DataSink& sink, const std::string& path, int scale, int frameWidth, int frameHeight, int count,
              int columns, const FramePainter& paint) {
    emitSheet(sink, path, scale, std::vector<FrameSize>(size_t(count), FrameSize{frameWidth, frameHeight}), columns,
              paint);
}

}  // namespace enemyart
}  // namespace databuilder
