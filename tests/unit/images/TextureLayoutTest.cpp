// The arithmetic of fitting images into textures: real sizes under the 256-pixel simulation,
// halvings, the tile grid, skin cells on tiles and the copies that fill each tile with gutters.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TextureLayout.h"

namespace
{
PixelRect rect(int32_t left, int32_t top, int32_t bottom, int32_t right)
{
    PixelRect r;
    r.left = left;
    r.top = top;
    r.bottom = bottom;
    r.right = right;
    return r;
}

bool same(const PixelRect& a, const PixelRect& b)
{
    return a.left == b.left && a.top == b.top && a.bottom == b.bottom && a.right == b.right;
}
}

TEST(TextureLayout, RealSidesRoundUpToPowersOfTwoWithinTheSimulatedCap)
{
    const struct
    {
        int32_t requested;
        bool bSimulate;
        int32_t cap;
        int32_t real;
    } cases[] = {
        {300, true, 256, 256},                         // 512 lowered to the cap
        {200, true, 256, 256},  {0, true, 256, 256},   // rounding toward zero: 0 still gives 256
        {256, true, 256, 256},  {257, true, 512, 512}, // flag 4 doubles the cap
        {700, true, 512, 512},  {300, true, 512, 512}, // hq2x 2
        {300, false, 256, 512}, {200, false, 256, 256}, {0, false, 256, 1},
        {1, false, 256, 1},     {3, false, 256, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextureLayout::realSide(c.requested, c.bSimulate, c.cap), c.real)
            << c.requested << (c.bSimulate ? " simulated" : "") << " cap " << c.cap;
    EXPECT_EQ(TextureLayout::sizeCap(1, false), 256);
    EXPECT_EQ(TextureLayout::sizeCap(2, true), 1024);
}

TEST(TextureLayout, HalvingsUntilTheImageFits)
{
    EXPECT_EQ(TextureLayout::halvingCount(300, 200, 256, 256), 1); // to 150 x 100
    EXPECT_EQ(TextureLayout::halvingCount(256, 256, 256, 256), 0);
    EXPECT_EQ(TextureLayout::halvingCount(1025, 10, 256, 256), 2); // 512, then 256
    EXPECT_EQ(TextureLayout::halvingCount(10, 2000, 256, 256), 3);
    EXPECT_EQ(TextureLayout::halvingCount(3, 3, 1, 1), 1);
}

TEST(TextureLayout, A300By200ImageSplitsIntoTwoTilesWithAGutterAcross)
{
    const TextureLayout::TileGrid grid = TextureLayout::tileGrid(300, 200, 256, 256, 1);
    EXPECT_EQ(grid.gutterX, 1);
    EXPECT_EQ(grid.gutterY, 0);
    EXPECT_EQ(grid.stepWidth, 254);
    EXPECT_EQ(grid.stepHeight, 256);
    EXPECT_EQ(grid.columns, 2);
    EXPECT_EQ(grid.rows, 1);
    EXPECT_EQ(grid.tileX(1), 254);

    // Tile 0: image columns 0..254 at tile x 1..255, then image column 0 again at tile x 0.
    TextureLayout::TileCopy copies[5];
    ASSERT_EQ(TextureLayout::tileCopies(grid, 0, 0, copies), 2);
    EXPECT_TRUE(same(copies[0].source, rect(0, 0, 200, 255)));
    EXPECT_EQ(copies[0].dest.x, 1);
    EXPECT_EQ(copies[0].dest.y, 0);
    EXPECT_TRUE(same(copies[1].source, rect(0, 0, 200, 1)));
    EXPECT_EQ(copies[1].dest.x, 0);

    // Tile 1: image columns 253..299 at tile x 0..46, then column 299 again at tile x 47.
    ASSERT_EQ(TextureLayout::tileCopies(grid, 1, 0, copies), 2);
    EXPECT_TRUE(same(copies[0].source, rect(253, 0, 200, 300)));
    EXPECT_EQ(copies[0].dest.x, 0);
    EXPECT_TRUE(same(copies[1].source, rect(299, 0, 200, 300)));
    EXPECT_EQ(copies[1].dest.x, 47);
}

TEST(TextureLayout, SkinsBecomeCellsOnTheTilesTheyCover)
{
    const TextureLayout::TileGrid grid = TextureLayout::tileGrid(300, 200, 256, 256, 1);
    const PixelRect across = rect(250, 0, 20, 260);
    const TextureLayout::SkinCells cells = TextureLayout::skinCells(grid, across);
    EXPECT_EQ(cells.firstColumn, 0);
    EXPECT_EQ(cells.firstRow, 0);
    EXPECT_EQ(cells.columns, 2);
    EXPECT_EQ(cells.rows, 1);
    EXPECT_TRUE(same(TextureLayout::cellRect(grid, across, cells, 0, 0), rect(251, 0, 20, 255)));
    EXPECT_TRUE(same(TextureLayout::cellRect(grid, across, cells, 1, 0), rect(1, 0, 20, 7)));

    const PixelRect inside = rect(260, 10, 30, 280);
    const TextureLayout::SkinCells one = TextureLayout::skinCells(grid, inside);
    EXPECT_EQ(one.firstColumn, 1);
    EXPECT_EQ(one.columns, 1);
    EXPECT_EQ(one.rows, 1);
    EXPECT_TRUE(same(TextureLayout::cellRect(grid, inside, one, 0, 0), rect(7, 10, 30, 27)));
}

// Filling every tile of a grid in both directions (hq2x 1 and 2) from a numbered image: each
// tile pixel in its area plus gutters holds the image pixel it stands for (edges repeated), no
// copy leaves the tile, and only the corners where two repeated edges meet stay unwritten.
TEST(TextureLayout, TileCopiesFillEveryTileWithItsAreaAndGutters)
{
    for (int32_t hq2x : {1, 2})
    {
        const int32_t W = 40 * hq2x + 3;
        const int32_t H = 30 * hq2x + 1;
        const int32_t real = 16 * hq2x;
        const TextureLayout::TileGrid grid = TextureLayout::tileGrid(W, H, real, real, hq2x);
        ASSERT_EQ(grid.gutterX, 1);
        ASSERT_EQ(grid.gutterY, 1);
        for (int32_t r = 0; r < grid.rows; ++r)
            for (int32_t c = 0; c < grid.columns; ++c)
            {
                std::vector<int32_t> tile(size_t(real * real), -1); // image pixel index or -1
                TextureLayout::TileCopy copies[5];
                const int n = TextureLayout::tileCopies(grid, c, r, copies);
                for (int k = 0; k < n; ++k)
                {
                    const TextureLayout::TileCopy& copy = copies[k];
                    ASSERT_GE(copy.source.left, 0);
                    ASSERT_GE(copy.source.top, 0);
                    ASSERT_LE(copy.source.right, W);
                    ASSERT_LE(copy.source.bottom, H);
                    ASSERT_GE(copy.dest.x, 0);
                    ASSERT_GE(copy.dest.y, 0);
                    ASSERT_LE(copy.dest.x + copy.source.width(), real);
                    ASSERT_LE(copy.dest.y + copy.source.height(), real);
                    for (int32_t y = 0; y < copy.source.height(); ++y)
                        for (int32_t x = 0; x < copy.source.width(); ++x)
                            tile[size_t((copy.dest.y + y) * real + copy.dest.x + x)] =
                                (copy.source.top + y) * W + copy.source.left + x;
                }
                const int32_t x0 = grid.tileX(c);
                const int32_t y0 = grid.tileY(r);
                const int32_t areaRight = std::min(x0 + grid.stepWidth, W);
                const int32_t areaBottom = std::min(y0 + grid.stepHeight, H);
                // Tile pixel (tx, ty) stands for image pixel (x0 - 1 + tx, y0 - 1 + ty), clamped.
                for (int32_t ty = 0; ty < areaBottom - y0 + 2; ++ty)
                    for (int32_t tx = 0; tx < areaRight - x0 + 2; ++tx)
                    {
                        const bool bCornerLeft = tx == 0 && x0 == 0;
                        const bool bCornerRight = tx == areaRight - x0 + 1 && areaRight == W;
                        const bool bCornerTop = ty == 0 && y0 == 0;
                        const bool bCornerBottom = ty == areaBottom - y0 + 1 && areaBottom == H;
                        const int32_t got = tile[size_t(ty * real + tx)];
                        if ((bCornerLeft || bCornerRight) && (bCornerTop || bCornerBottom))
                        {
                            EXPECT_EQ(got, -1) << "corner of tile " << c << "," << r;
                            continue;
                        }
                        const int32_t ix = std::min(std::max(x0 - 1 + tx, 0), W - 1);
                        const int32_t iy = std::min(std::max(y0 - 1 + ty, 0), H - 1);
                        EXPECT_EQ(got, iy * W + ix)
                            << "hq2x " << hq2x << " tile " << c << "," << r << " at " << tx << "," << ty;
                    }
            }
    }
}
