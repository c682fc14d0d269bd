// Skins and quads without a display: anchors, the containment rule, fitting a quad to its
// texture, and the layout of tiled skins.

#include <gtest/gtest.h>

#include <cmath>

#include "Quad.h"
#include "Texture.h"
#include "TiledQuadSkin.h"

// A 100 x 50 quad is used: anchors 0 and 5 centre the origin, and the others move it by half the
// width (50) and half the height (25) toward the matching keypad side. Anchor 7, top-left, gives
// (-50, 25).
TEST(Skin, AnchorsPlaceTheOriginOnTheNumericKeypad)
{
    struct Case
    {
        unsigned anchor;
        float x, y;
    };
    const Case cases[] = {{0, 0, 0},   {5, 0, 0},  {1, -50, -25}, {2, 0, -25}, {3, 50, -25},
                          {4, -50, 0}, {6, 50, 0}, {7, -50, 25},  {8, 0, 25},  {9, 50, 25}};
    for (const Case& c : cases)
    {
        Quad quad;
        quad.setSize(100, 50);
        // The origin is seeded with nonzero values, so the test proves that every component, z
        // included, is overwritten.
        quad.origin = Vector3(1, 1, 1);
        quad.setOriginByAnchor(c.anchor);
        EXPECT_EQ(quad.origin, Vector3(c.x, c.y, 0)) << "anchor " << c.anchor;
    }
    Quad quad;
    quad.setSize(100, 50);
    quad.origin = Vector3(7, 8, 9);
    // 10 is outside 0 to 9, so the origin stays as it was, z of 9 included.
    quad.setOriginByAnchor(10);
    EXPECT_EQ(quad.origin, Vector3(7, 8, 9));
}

// A 10 x 10 skin centred on its origin covers -5 up to, but not including, 5 on each axis.
TEST(Skin, ContainsLowerEdgesButNotUpperOnesNorNaN)
{
    Skin skin;
    skin.width = 10;
    skin.height = 10;
    EXPECT_TRUE(skin.containsPoint(-5, -5));
    EXPECT_TRUE(skin.containsPoint(4.99f, 4.99f));
    EXPECT_FALSE(skin.containsPoint(5, 0));
    EXPECT_FALSE(skin.containsPoint(0, 5));
    // Every comparison with NaN is false, so a NaN coordinate is never inside.
    EXPECT_FALSE(skin.containsPoint(std::nanf(""), 0));
    EXPECT_FALSE(skin.containsPoint(0, std::nanf("")));
}

TEST(Quad, VerticesFormAStripAroundTheOrigin)
{
    Quad quad;
    quad.uvLeft = 0.25f;
    quad.uvTop = 0.5f;
    quad.uvRight = 0.75f;
    quad.uvBottom = 1.0f;
    // setSize is called after the uv values are set, so the vertices take those values. A 20 x 10
    // quad gives x of ±10 and y of ±5.
    quad.setSize(20, 10);
    const Vertex* v = quad.vertexBuffer.data;
    ASSERT_EQ(quad.vertexBuffer.numVertices, 4);
    // Strip order: top-left, top-right, bottom-left, bottom-right, each with its corner's uv.
    const float expected[4][4] = {
        {-10, 5, 0.25f, 0.5f}, {10, 5, 0.75f, 0.5f}, {-10, -5, 0.25f, 1.0f}, {10, -5, 0.75f, 1.0f}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_EQ(v[i].y, expected[i][1]) << i;
        EXPECT_EQ(v[i].u, expected[i][2]) << i;
        EXPECT_EQ(v[i].v, expected[i][3]) << i;
        EXPECT_EQ(v[i].z, 0.0f);
        EXPECT_EQ(v[i].a, 255);
    }
}

// uvBottom 0 lies above uvTop 0.5, so the rectangle's height is -0.5; 0.5 x 128 = 64, and the
// width is 0.5 x 256 = 128.
TEST(Quad, FitToTextureUsesTheAbsoluteHeightOfTheRectangle)
{
    Texture texture(256, 128, 0); // sizes only until used: no OpenGL needed
    texture.height = 128;         // as without the 256-pixel simulation
    Quad quad;
    quad.pTexture = &texture;
    quad.uvLeft = 0.25f;
    quad.uvTop = 0.5f;
    quad.uvRight = 0.75f;
    quad.uvBottom = 0.0f;
    quad.fitToTexture();
    EXPECT_EQ(quad.width, 128.0f);
    EXPECT_EQ(quad.height, 64.0f);
}

// The two rows are 60 and 40 tall and the columns 100 wide, so the skin is 200 x 100. At four
// vertices per cell there are 16, and the row boundary sits at 50 - 60 = -10.
TEST(TiledQuadSkin, LayoutStacksRowsFromTheTop)
{
    Quad cells[4];
    const float sizes[4][2] = {{100, 60}, {100, 60}, {100, 40}, {100, 40}};
    TiledQuadSkin skin;
    skin.setGrid(2, 2);
    for (int i = 0; i < 4; ++i)
    {
        cells[i].setSize(sizes[i][0], sizes[i][1]);
        // Cells are filled row by row: vertices 0 to 7 belong to the top row, 8 to 15 to the
        // bottom row.
        skin.tiles[static_cast<size_t>(i)] = &cells[i];
    }
    skin.layout();
    EXPECT_EQ(skin.width, 200.0f);
    EXPECT_EQ(skin.height, 100.0f);
    ASSERT_EQ(skin.vertexBuffer.numVertices, 16);
    const Vertex* v = skin.vertexBuffer.data;
    // Top row: y 50 down to -10; bottom row: -10 down to -50; columns -100..0 and 0..100.
    EXPECT_EQ(v[0].y, 50.0f);
    EXPECT_EQ(v[2].y, -10.0f);
    EXPECT_EQ(v[8].y, -10.0f);
    EXPECT_EQ(v[10].y, -50.0f);
    EXPECT_EQ(v[12].x, 0.0f);
    EXPECT_EQ(v[13].x, 100.0f);
    EXPECT_EQ(v[8].x, -100.0f);
}

// Shrinking the grid keeps the leading cells and rebuilds the vertices for one cell. Growing it
// again keeps them too and leaves the new cells null.
TEST(TiledQuadSkin, SetGridKeepsTheFirstCells)
{
    Quad a;
    Quad b;
    TiledQuadSkin skin;
    skin.setGrid(2, 1);
    skin.tiles[0] = &a;
    skin.tiles[1] = &b;
    skin.setGrid(1, 1);
    ASSERT_EQ(skin.numTiles, 1);
    EXPECT_EQ(skin.tiles[0], &a);
    EXPECT_EQ(skin.vertexBuffer.numVertices, 4);
    skin.setGrid(3, 1);
    EXPECT_EQ(skin.tiles[0], &a);
    EXPECT_EQ(skin.tiles[1], nullptr);
}
