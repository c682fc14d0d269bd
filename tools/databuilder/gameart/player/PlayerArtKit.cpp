#include "PlayerArtKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>

#include "CairoImage.h"

namespace databuilder {
namespace playerart {

const Rgb kInk{0.17, 0.10, 0.09};

namespace {
constexpr int kMaxSheetGamePixels = 512;  // 2048 image pixels in the hq2x set
constexpr int kGap = 1;                   // clear game pixels between frames, against filtering bleed
}  // namespace

Rgb mix(Rgb a, Rgb b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb rgb8(int r, int g, int b) { return Rgb{r / 255.0, g / 255.0, b / 255.0}; }

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, std::max(rx, 1e-4), std::max(ry, 1e-4));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double a = rotation - kPi / 2 + i * kPi / points;
        const double r = (i % 2) ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, const std::vector<double>& xy) {
    cairo_new_sub_path(cr);
    for (size_t i = 0; i + 1 < xy.size(); i += 2) cairo_line_to(cr, xy[i], xy[i + 1]);
    cairo_close_path(cr);
}

void shade(const Pen& p, Rgb base, double lift, double drop, double alpha) {
    cairo_t* cr = p.cr;
    cairo_save(cr);
    // The path is stored in device space: under the identity matrix its extents and the
    // gradient are in sheet pixels, so the light stays at the screen's top left however
    // the painter has turned its frame.
    cairo_identity_matrix(cr);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    const double w = std::max(x1 - x0, 1.0), h = std::max(y1 - y0, 1.0);
    const double cx = x0 + 0.32 * w, cy = y0 + 0.28 * h;
    const double radius = std::hypot(x1 - cx, y1 - cy);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    const Rgb hi = lighter(base, lift), lo = darker(base, drop);
    cairo_pattern_add_color_stop_rgba(g, 0.0, hi.r, hi.g, hi.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.5, base.r, base.g, base.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1.0, lo.r, lo.g, lo.b, alpha);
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

void body(const Pen& p, Rgb base, double inkWidth, double lift, double drop) {
    shade(p, base, lift, drop);
    ink(p, inkWidth);
    cairo_new_path(p.cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    if (r <= 0 || alpha <= 0) return;
    cairo_save(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0.0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.35, c.r, c.g, c.b, alpha * 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1.0, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void glint(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    if (rx <= 0 || ry <= 0) return;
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

void twinkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    if (r <= 0 || alpha <= 0) return;
    glow(cr, cx, cy, r * 0.7, c, alpha * 0.6);
    cairo_save(cr);
    cairo_new_path(cr);
    starPath(cr, cx, cy, 4, r, r * 0.22, 0);
    setColor(cr, lighter(c, 0.6), alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

Rgb facetColour(Rgb base, double nx, double ny, double nz, double rotation, double shine) {
    const double c = std::cos(rotation), s = std::sin(rotation);
    double x = nx * c - ny * s, y = nx * s + ny * c, z = nz;
    const double len = std::sqrt(x * x + y * y + z * z);
    if (len > 0) x /= len, y /= len, z /= len;
    // Towards the light: up and left on the screen and in front of it.
    const double lx = -0.45, ly = -0.55, lz = 0.70, ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    const double lambert = std::max(0.0, (x * lx + y * ly + z * lz) / ll);
    const double k = 0.55 + 0.6 * lambert;
    Rgb out{std::min(1.0, base.r * k), std::min(1.0, base.g * k), std::min(1.0, base.b * k)};
    // Half vector of that light and a viewer straight in front.
    double hx = lx / ll, hy = ly / ll, hz = lz / ll + 1;
    const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    const double spec = std::pow(std::max(0.0, (x * hx + y * hy + z * hz) / hl), 16.0) * shine;
    return mix(out, Rgb{1, 1, 1}, clamp01(spec));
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

uint32_t ArtRandom::next() {
    // xorshift32: small, fast and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

double ArtRandom::uniform() { return (next() >> 8) / 16777216.0; }

double ArtRandom::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

double ease(double t) { return 0.5 - 0.5 * std::cos(kPi * clamp01(t)); }

double headingOfFrame(int index, int count) { return -kPi / 2 + 2 * kPi * index / count; }

namespace {

std::vector<SkinRect> layoutRows(const std::vector<FrameSize>& frames, int columns, int& sheetW, int& sheetH) {
    std::vector<SkinRect> rects;
    int x = 0, rowTop = 0, rowH = 0;
    sheetW = sheetH = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (i > 0 && i % size_t(columns) == 0) {
            rowTop += rowH + kGap;
            x = 0;
            rowH = 0;
        }
        SkinRect r;
        r.left = x;
        r.top = rowTop;
        r.width = frames[i].width;
        r.height = frames[i].height;
        rects.push_back(r);
        x += frames[i].width + kGap;
        rowH = std::max(rowH, frames[i].height);
        sheetW = std::max(sheetW, r.left + r.width);
        sheetH = std::max(sheetH, rowTop + rowH);
    }
    return rects;
}

// Skyline packing: the tallest frames first, each at the lowest spot (then the leftmost)
// where it fits within the sheet's width limit. Deterministic for a given list of sizes.
std::vector<SkinRect> layoutPacked(const std::vector<FrameSize>& frames, int& sheetW, int& sheetH) {
    struct Segment {
        int x, y, w;
    };
    std::vector<Segment> sky{{0, 0, kMaxSheetGamePixels + kGap}};
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (frames[a].height != frames[b].height) return frames[a].height > frames[b].height;
        return frames[a].width > frames[b].width;
    });
    std::vector<SkinRect> rects(frames.size());
    sheetW = sheetH = 0;
    for (size_t idx : order) {
        const int w = frames[idx].width + kGap, h = frames[idx].height + kGap;
        int bestY = 1 << 30, bestX = 0;
        size_t bestI = sky.size();
        for (size_t i = 0; i < sky.size(); ++i) {
            const int x = sky[i].x;
            if (x + w > kMaxSheetGamePixels + kGap) break;
            int y = 0, covered = 0;
            for (size_t j = i; j < sky.size() && covered < w; ++j) {
                y = std::max(y, sky[j].y);
                covered = sky[j].x + sky[j].w - x;
            }
            if (y < bestY) {
                bestY = y;
                bestX = x;
                bestI = i;
            }
        }
        if (bestI == sky.size()) {
            std::fprintf(stderr, "gamePlayer: a frame of %dx%d does not fit a sheet\n", frames[idx].width,
                         frames[idx].height);
            std::abort();
        }
        SkinRect& r = rects[idx];
        r.left = bestX;
        r.top = bestY;
        r.width = frames[idx].width;
        r.height = frames[idx].height;
        sheetW = std::max(sheetW, r.left + r.width);
        sheetH = std::max(sheetH, r.top + r.height);
        // Raise the skyline under the new frame.
        std::vector<Segment> next;
        const int x0 = bestX, x1 = bestX + w;
        for (const Segment& s : sky) {
            const int s0 = s.x, s1 = s.x + s.w;
            if (s1 <= x0 || s0 >= x1) {
                next.push_back(s);
                continue;
            }
            if (s0 < x0) next.push_back({s0, s.y, x0 - s0});
            if (s1 > x1) next.push_back({x1, s.y, s1 - x1});
        }
        next.push_back({x0, bestY + h, w});
        std::sort(next.begin(), next.end(), [](const Segment& a, const Segment& b) { return a.x < b.x; });
        // Merge neighbours at one height so that wide frames find room.
        sky.clear();
        for (const Segment& s : next) {
            if (!sky.empty() && sky.back().y == s.y && sky.back().x + sky.back().w == s.x)
                sky.back().w += s.w;
            else
                sky.push_back(s);
        }
    }
    return rects;
}

}  // namespace

void emitSheet(DataSink& sink, const std::string& path, int scale, const std::vector<FrameSize>& frames,
               Layout layout, int columns, const FramePainter& paint) {
    int sheetW = 0, sheetH = 0;
    std::vector<SkinRect> rects =
        layout == Layout::Rows ? layoutRows(frames, columns, sheetW, sheetH) : layoutPacked(frames, sheetW, sheetH);
    if (sheetW > kMaxSheetGamePixels || sheetH > kMaxSheetGamePixels) {
        std::fprintf(stderr, "gamePlayer: sheet %s is %dx%d game pixels, over the limit\n", path.c_str(), sheetW,
                     sheetH);
        std::abort();
    }

    const double unit = 2.0 * scale;  // image pixels per game pixel
    const int pixW = int(sheetW * unit), pixH = int(sheetH * unit);
    cairo_surface_t* surface = createSurface(pixW, pixH);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    for (size_t i = 0; i < frames.size(); ++i) {
        const SkinRect& r = rects[i];
        cairo_save(cr);
        cairo_rectangle(cr, r.left * unit, r.top * unit, r.width * unit, r.height * unit);
        cairo_clip(cr);
        cairo_scale(cr, unit, unit);
        cairo_translate(cr, r.left + r.width / 2.0, r.top + r.height / 2.0);
        cairo_new_path(cr);
        paint(Pen{cr, unit}, int(i), r.width, r.height);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    Image image = imageFromSurface(surface);
    cairo_surface_destroy(surface);

    for (SkinRect& r : rects) {
        r.left = int(r.left * unit);
        r.top = int(r.top * unit);
        r.width = int(r.width * unit);
        r.height = int(r.height * unit);
    }
    sink.addImage("main", path, image, rects, ImageFormat::Tga);
}

void emitGrid(DataSink& sink, const std::string& path, int scale, int frameWidth, int frameHeight, int count,
              int columns, const FramePainter& paint) {
    emitSheet(sink, path, scale, std::vector<FrameSize>(size_t(count), FrameSize{frameWidth, frameHeight}),
              Layout::Rows, columns, paint);
}

}  // namespace playerart
}  // namespace databuilder
