#ifndef TILEDQUADSKIN_H
#define TILEDQUADSKIN_H

#include <vector>

#include "Skin.h"

class Quad;

// A grid of Quads on several textures shown as one shape: the skin of a sprite-sheet entry of an
// image that was split over tile textures. One draw call per cell, each with its cell's texture.
// The cells belong to their tile textures; the skin holds plain pointers to them.
//
// Use: setGrid, then every cell set in tiles (a Quad with its texture and fitted size), then
// layout. A grid without columns or rows, or with an unset cell, is not drawable.
class TiledQuadSkin : public Skin
{
public:
    TiledQuadSkin();
    ~TiledQuadSkin() override;

    // The grid size; the cell array keeps its first entries (new ones null) and the vertices
    // are reallocated (4 per cell, contents lost).
    void setGrid(int columns, int rows);
    // The size from the cells (width of row 0, height of column 0) and every cell's vertices,
    // rows from the top, cells from the left, each cell at its own size.
    void layout();
    // The renderable's colour into the vertices, then one draw per cell in index order.
    void draw(Renderable& renderable) override;

    int columns;
    int rows;
    int numTiles;             // columns x rows
    std::vector<Quad*> tiles; // row-major (row 0 at the top); not owned
};

#endif
