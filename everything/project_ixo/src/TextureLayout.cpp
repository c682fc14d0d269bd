/*
 * Integer arithmetic for placing an image in power-of-two textures, with no state of its own. A
 * texture side comes from the requested size, optionally rounded up to 256-pixel steps under a
 * cap. An image larger than its texture is either halved a counted number of times or split by
 * tileGrid into tiles a step apart. The TileGrid it returns is the input of the later steps:
 * skinCells and cellRect map a skin rectangle onto tiles and tile pixels, and tileCopies lists the
 * image rectangles that one tile's upload copies, gutters included.
 */
#include "TextureLayout.h"

#include "ErrorManager.h"

namespace
{
// Assumes low <= high; the callers pass 0 and a positive step.
int32_t clampTo(int32_t value, int32_t low, int32_t high)
{
    return value < low ? low : (value > high ? high : value);
}
}

int32_t TextureLayout::realSide(int32_t requested, bool bSimulate256, int32_t cap)
{
    // Kept in 64 bits so that rounding a large request up cannot overflow; e.g. with the
    // simulation, 300 gives 299 / 256 * 256 + 256 = 512 before the cap.
    int64_t side = requested;
    if (bSimulate256)
    {
        // Division toward zero, so a request of 0 still gives 256.
        side = (static_cast<int64_t>(requested) - 1) / 256 * 256 + 256;
        if (side > cap)
            side = cap;
    }
    int64_t power = 1;
    // Doubling from 1 finds the smallest power of two at or above side: 512 stays 512, 513 becomes
    // 1024, and 0 or less gives 1.
    while (power < side)
        power *= 2;
    return static_cast<int32_t>(power);
}

int32_t TextureLayout::sizeCap(int32_t hq2x, bool bLargeCap)
{
    // E.g. hq2x 2 gives 1024 with the large cap and 512 without.
    return hq2x * (bLargeCap ? 512 : 256);
}

int32_t TextureLayout::halvingCount(int32_t imageWidth, int32_t imageHeight, int32_t realWidth,
                                    int32_t realHeight)
{
    int32_t count = 0;
    int32_t w = imageWidth;
    int32_t h = imageHeight;
    // Both sides reach 0 after at most 31 halvings, and a real size is at least 1.
    while (realWidth < w || realHeight < h)
    {
        // Both sides halve together, so the aspect ratio is kept: 1000 x 300 into 256 x 256 goes
        // to 500 x 150, then 250 x 75, giving 2. An image that already fits gives 0.
        w /= 2;
        h /= 2;
        ++count;
    }
    return count;
}

TextureLayout::TileGrid TextureLayout::tileGrid(int32_t imageWidth, int32_t imageHeight, int32_t realWidth,
                                                int32_t realHeight, int32_t hq2x)
{
    TileGrid grid;
    grid.imageWidth = imageWidth;
    grid.imageHeight = imageHeight;
    // A dimension is tiled only when the image exceeds the texture; a tiled step then keeps 2 hq2x
    // texture pixels back. E.g. W 600, real 512, hq2x 1: step 510 and columns 599 / 510 + 1 = 2; H
    // 300 in 512 is not tiled, so the step is 512 and there is one row.
    const bool bWider = imageWidth > realWidth;
    const bool bTaller = imageHeight > realHeight;
    grid.gutterX = bWider ? 1 : 0;
    grid.gutterY = bTaller ? 1 : 0;
    grid.stepWidth = bWider ? realWidth - 2 * hq2x : realWidth;
    grid.stepHeight = bTaller ? realHeight - 2 * hq2x : realHeight;
    ASSERT(grid.stepWidth > 0 && grid.stepHeight > 0);
    // Rounds up so that a partial last tile counts; an empty image gives no tiles instead of
    // dividing -1.
    grid.columns = imageWidth > 0 ? (imageWidth - 1) / grid.stepWidth + 1 : 0;
    grid.rows = imageHeight > 0 ? (imageHeight - 1) / grid.stepHeight + 1 : 0;
    return grid;
}

TextureLayout::SkinCells TextureLayout::skinCells(const TileGrid& grid, const PixelRect& skin)
{
    SkinCells cells;
    // right and bottom are exclusive, hence the -1 on them. With step 510, a skin from x 500 to
    // 600 gives first column 0 and 599 / 510 + 1 - 0 = 2 columns.
    cells.firstColumn = skin.left / grid.stepWidth;
    cells.firstRow = skin.top / grid.stepHeight;
    cells.columns = (skin.right - 1) / grid.stepWidth + 1 - cells.firstColumn;
    cells.rows = (skin.bottom - 1) / grid.stepHeight + 1 - cells.firstRow;
    return cells;
}

PixelRect TextureLayout::cellRect(const TileGrid& grid, const PixelRect& skin, const SkinCells& cells,
                                  int32_t i, int32_t j)
{
    const int32_t x0 = (cells.firstColumn + i) * grid.stepWidth;
    const int32_t y0 = (cells.firstRow + j) * grid.stepHeight;
    PixelRect rect;
    // Skin edges are taken relative to the tile, clamped to its step, then moved past the gutter
    // at tile pixel 0. Continuing the example, cell 0 gives 501 to 511 and cell 1 (x0 510) gives 1
    // to 91.
    rect.left = clampTo(skin.left - x0, 0, grid.stepWidth) + grid.gutterX;
    rect.right = clampTo(skin.right - x0, 0, grid.stepWidth) + grid.gutterX;
    rect.top = clampTo(skin.top - y0, 0, grid.stepHeight) + grid.gutterY;
    rect.bottom = clampTo(skin.bottom - y0, 0, grid.stepHeight) + grid.gutterY;
    return rect;
}

int TextureLayout::tileCopies(const TileGrid& grid, int32_t column, int32_t row, TileCopy copies[5])
{
    const int32_t x0 = grid.tileX(column);
    const int32_t y0 = grid.tileY(row);
    const int32_t right = x0 + grid.stepWidth < grid.imageWidth ? x0 + grid.stepWidth : grid.imageWidth;
    const int32_t bottom = y0 + grid.stepHeight < grid.imageHeight ? y0 + grid.stepHeight : grid.imageHeight;

    TileCopy area;
    area.source.left = x0 - grid.gutterX;
    area.source.top = y0 - grid.gutterY;
    area.source.bottom = bottom + grid.gutterY;
    area.source.right = right + grid.gutterX;
    // These flags are taken before clipping. Each marks a gutter that lies outside the image and
    // must be filled by repeating the image's edge pixels.
    const bool bLeftRaised = area.source.left < 0;
    const bool bTopRaised = area.source.top < 0;
    const bool bRightLowered = area.source.right > grid.imageWidth;
    const bool bBottomLowered = area.source.bottom > grid.imageHeight;
    if (bLeftRaised)
    {
        // The copy starts at image column 0 but lands one tile pixel in, which keeps tile column 0
        // for the repeated edge.
        area.source.left = 0;
        area.dest.x = 1;
    }
    if (bTopRaised)
    {
        area.source.top = 0;
        area.dest.y = 1;
    }
    if (bRightLowered)
        area.source.right = grid.imageWidth;
    if (bBottomLowered)
        area.source.bottom = grid.imageHeight;

    int count = 0;
    copies[count++] = area;
    const PixelRect& a = area.source;
    // Each extra copy is a one-pixel strip of the clipped area's edge, written into the gutter
    // beside it. E.g. for the first tile of a wider image, source -1 is clipped to 0, so image
    // column 0 goes to tile x 1 and again to tile x 0. There are four flags, so there are at most
    // five copies.
    if (bLeftRaised)
    {
        TileCopy& c = copies[count++];
        c.source = a;
        c.source.right = a.left + 1;
        c.dest = {area.dest.x - 1, area.dest.y};
    }
    if (bTopRaised)
    {
        TileCopy& c = copies[count++];
        c.source = a;
        c.source.bottom = a.top + 1;
        c.dest = {area.dest.x, area.dest.y - 1};
    }
    if (bRightLowered)
    {
        TileCopy& c = copies[count++];
        c.source = a;
        c.source.left = a.right - 1;
        c.dest = {area.dest.x + a.width(), area.dest.y};
    }
    if (bBottomLowered)
    {
        TileCopy& c = copies[count++];
        c.source = a;
        c.source.top = a.bottom - 1;
        c.dest = {area.dest.x, area.dest.y + a.height()};
    }
    return count;
}
