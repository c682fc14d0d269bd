#include "GlyphBitmap.h"

#include <algorithm>
#include <cmath>

namespace databuilder
{

void GlyphBitmap::addOutline(int radius)
{
    if (radius <= 0)
        return;
    const int w = width + 2 * radius, h = rows + 2 * radius;
    std::vector<uint8_t> grownFill(size_t(w) * size_t(h), 0);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x)
            grownFill[size_t(y + radius) * size_t(w) + size_t(x + radius)] =
                fill[size_t(y) * size_t(width) + size_t(x)];
    // Brush weights: full inside the radius, fading over the last half pixel.
    const int reach = radius + 1;
    std::vector<float> brush(size_t(2 * reach + 1) * size_t(2 * reach + 1));
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
        {
            const float d = std::sqrt(float(dx * dx + dy * dy));
            brush[size_t(dy + reach) * size_t(2 * reach + 1) + size_t(dx + reach)] =
                std::min(1.0f, std::max(0.0f, float(radius) + 0.5f - d));
        }
    // Each inked pixel stamps the brush, keeping the maximum. A fully inked pixel whose
    // four neighbours are fully inked stamps nothing new: for every point of its brush one
    // of the neighbours is nearer, so it is skipped (most of a large glyph's pixels).
    std::vector<float> best(grownFill.size(), 0.0f);
    auto at = [&](int x, int y) { return grownFill[size_t(y) * size_t(w) + size_t(x)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const uint8_t v = at(x, y);
            if (v == 0)
                continue;
            if (v == 255 && x > 0 && y > 0 && x + 1 < w && y + 1 < h && at(x - 1, y) == 255 &&
                at(x + 1, y) == 255 && at(x, y - 1) == 255 && at(x, y + 1) == 255)
                continue;
            for (int dy = -reach; dy <= reach; ++dy)
            {
                const int ty = y + dy;
                if (ty < 0 || ty >= h)
                    continue;
                for (int dx = -reach; dx <= reach; ++dx)
                {
                    const int tx = x + dx;
                    if (tx < 0 || tx >= w)
                        continue;
                    const float c =
                        v * brush[size_t(dy + reach) * size_t(2 * reach + 1) + size_t(dx + reach)];
                    float& b = best[size_t(ty) * size_t(w) + size_t(tx)];
                    if (c > b)
                        b = c;
                }
            }
        }
    std::vector<uint8_t> grownOutline(grownFill.size(), 0);
    for (size_t i = 0; i < best.size(); ++i)
        grownOutline[i] = uint8_t(std::lround(std::max(best[i], float(grownFill[i]))));
    fill = std::move(grownFill);
    outline = std::move(grownOutline);
    left -= radius;
    top += radius;
    width = w;
    rows = h;
    advance += radius;
}

} // namespace databuilder
