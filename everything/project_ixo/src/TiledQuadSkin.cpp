/*
 * Shows a grid of Quads, each with its own texture, as one shape centred on the origin. setGrid
 * sizes the pointer array and the vertex buffer, and the caller then fills every cell. layout then
 * derives the overall size and writes four vertices per cell. draw issues one four-vertex strip
 * per cell. Both layout and draw dereference every cell.
 */
#include "TiledQuadSkin.h"

#include <cstring>

#include "Quad.h"
#include "Renderable.h"

// No class record of its own: objects answer as "Skin", so nothing can create one by name.

TiledQuadSkin::TiledQuadSkin() : columns(0), rows(0), numTiles(0) {}

TiledQuadSkin::~TiledQuadSkin() {}

void TiledQuadSkin::setGrid(int newColumns, int newRows)
{
    columns = newColumns;
    rows = newRows;
    numTiles = columns * rows;
    // A negative product gives an empty array rather than a huge size.
    tiles.resize(static_cast<size_t>(numTiles > 0 ? numTiles : 0), nullptr);
    vertexBuffer.resize(4 * numTiles);
}

void TiledQuadSkin::layout()
{
    width = 0.0f;
    for (int column = 0; column < columns; ++column)
        width += tiles[static_cast<size_t>(column)]->width;
    height = 0.0f;
    for (int row = 0; row < rows; ++row)
        height += tiles[static_cast<size_t>(row * columns)]->height;

    // Starts at the top-left corner with y pointing up. Vertices go top-left, top-right,
    // bottom-left, bottom-right, the order of a two-triangle strip. E.g. cells 100 and 50 wide
    // give width 150 and spans of -75 to 25 and 25 to 75.
    float y = height / 2.0f;
    for (int row = 0; row < rows; ++row)
    {
        float x = -width / 2.0f;
        float rowHeight = 0.0f;
        for (int column = 0; column < columns; ++column)
        {
            const int index = row * columns + column;
            const Quad* tile = tiles[static_cast<size_t>(index)];
            const float tw = tile->width;
            const float th = tile->height;
            Vertex* v = vertexBuffer.data + 4 * index;
            v[0] = {tile->uvLeft, tile->uvTop, 255, 255, 255, 255, x, y, 0.0f};
            v[1] = {tile->uvRight, tile->uvTop, 255, 255, 255, 255, x + tw, y, 0.0f};
            v[2] = {tile->uvLeft, tile->uvBottom, 255, 255, 255, 255, x, y - th, 0.0f};
            v[3] = {tile->uvRight, tile->uvBottom, 255, 255, 255, 255, x + tw, y - th, 0.0f};
            x += tw;
            rowHeight = th; // the row steps down by its last cell's height
        }
        y -= rowHeight;
    }
    vertexBuffer.markWritten();
}

void TiledQuadSkin::draw(Renderable& renderable)
{
    uint32_t color;
    // memcpy reads the four colour bytes as one word, in their stored order, without a pointer
    // cast.
    std::memcpy(&color, renderable.color, 4);
    vertexBuffer.setColor(color);
    for (int i = 0; i < numTiles; ++i)
        vertexBuffer.draw(tiles[static_cast<size_t>(i)]->pTexture, VertexBuffer::TRIANGLE_STRIP, 4 * i, 4);
}
