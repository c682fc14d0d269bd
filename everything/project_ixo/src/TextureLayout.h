#ifndef TEXTURELAYOUT_H
#define TEXTURELAYOUT_H

#include <cstdint>

#include "MemoryImageFile.h"
#include "PixelRect.h"

// The arithmetic of fitting an image into textures, apart from OpenGL: the real (power-of-two)
// size of a texture, how often an oversized image is halved, and how one is split over tile
// textures (the tile grid, the tiles' image areas with their one-pixel gutters, and the cells
// a skin rectangle becomes). The Texture uses it at construction and at every upload.
//
// Terms, for an image of W x H pixels and a texture of realWidth x realHeight:
// - wider when W > realWidth, taller when H > realHeight;
// - gutters gx, gy: 1 in a tiled (wider, taller) dimension, else 0: a tile repeats the pixels
//   next to its area (or the image's outermost ones) around it, so filtering at a tile's edge
//   sees the right neighbours;
// - step stepWidth = realWidth - 2 hq2x when wider, else realWidth (stepHeight likewise); tile
//   (c, r) starts at image pixel (c stepWidth, r stepHeight); tiles lie in row-major order.
class TextureLayout
{
public:
    // One side of a texture's real size for a requested side: with the 256-pixel simulation
    // the request rounded up to a multiple of 256 (0 gives 256) and lowered to cap; then the
    // smallest power of two not below it (1 for values up to 1).
    static int32_t realSide(int32_t requested, bool bSimulate256, int32_t cap);
    // The size cap of the simulation: hq2x x 512 with the texture flag 4, else hq2x x 256.
    static int32_t sizeCap(int32_t hq2x, bool bLargeCap);

    // How many halvings make W x H fit realWidth x realHeight (the scale factor is 2 to this).
    static int32_t halvingCount(int32_t imageWidth, int32_t imageHeight, int32_t realWidth,
                                int32_t realHeight);

    struct TileGrid
    {
        int32_t imageWidth;  // W, pixels
        int32_t imageHeight; // H, pixels
        int32_t gutterX;     // gx: 0 or 1
        int32_t gutterY;     // gy: 0 or 1
        int32_t stepWidth;   // image pixels between tile origins, across
        int32_t stepHeight;  // down
        int32_t columns;     // tiles across: (W - 1) / stepWidth + 1
        int32_t rows;        // tiles down

        int32_t tileCount() const { return columns * rows; }
        int32_t tileIndex(int32_t column, int32_t row) const { return row * columns + column; }
        int32_t tileX(int32_t column) const { return column * stepWidth; } // image pixel of the tile's origin
        int32_t tileY(int32_t row) const { return row * stepHeight; }
    };
    // The grid for an image in textures of that real size; asserts a positive step (a real
    // size above 2 hq2x in each tiled dimension, as the simulation's caps guarantee).
    static TileGrid tileGrid(int32_t imageWidth, int32_t imageHeight, int32_t realWidth, int32_t realHeight,
                             int32_t hq2x);

    // The tiles a skin rectangle (image pixels) covers: first column and row, and how many.
    struct SkinCells
    {
        int32_t firstColumn;
        int32_t firstRow;
        int32_t columns;
        int32_t rows;
    };
    static SkinCells skinCells(const TileGrid& grid, const PixelRect& skin);
    // The part of the skin on cell (i, j) of its cells, in the pixels of that tile (gutter
    // included): what the cell's Quad shows.
    static PixelRect cellRect(const TileGrid& grid, const PixelRect& skin, const SkinCells& cells, int32_t i,
                              int32_t j);

    // One rectangle copy of an upload: image rectangle to tile point.
    struct TileCopy
    {
        PixelRect source; // image pixels
        PixelPoint dest;  // tile pixels
    };
    // The copies that fill tile (column, row) from the image, in order: the area with its
    // gutters (clipped to the image), then the repeated first column, first row, last column
    // and last row where the area was clipped at the image's edge. Returns how many (1 to 5).
    // A corner where two repeated edges meet stays unwritten.
    static int tileCopies(const TileGrid& grid, int32_t column, int32_t row, TileCopy copies[5]);
};

#endif
