#ifndef VERTEXBUFFER_H
#define VERTEXBUFFER_H

#include <cstddef>
#include <cstdint>

#include "IxoBase.h"

class ClassInfo;
class Texture;

// One vertex in OpenGL's interleaved layout GL_T2F_C4UB_V3F, which OpenGL reads straight from
// the array: the layout is fixed.
struct Vertex
{
    float u;            // texture coordinate, 0..1 across the texture's allocated width
    float v;            // 0..1 down the allocated height
    uint8_t r, g, b, a; // colour: the engine's 32-bit colour byte for byte
    float x;            // position
    float y;
    float z;
};
static_assert(sizeof(Vertex) == 24, "GL_T2F_C4UB_V3F vertex");
static_assert(offsetof(Vertex, r) == 8 && offsetof(Vertex, x) == 12 && offsetof(Vertex, z) == 20,
              "GL_T2F_C4UB_V3F vertex");

// An array of vertices drawn with one glDrawArrays call from the client-side interleaved array:
// every skin, quad, frame, glyph string and debug shape goes through it. Its owner rewrites the
// vertices in place and counts each rewrite with markWritten.
class VertexBuffer : public IxoBase
{
public:
    // Primitive kinds of draw.
    enum
    {
        POINTS = 0,
        LINES = 1,
        LINE_STRIP = 2,
        TRIANGLES = 3,
        TRIANGLE_STRIP = 4,
        TRIANGLE_FAN = 5
    };

    // count 0 or negative: no array (a negative count is kept and such a buffer never draws);
    // otherwise count vertices, not initialised.
    explicit VertexBuffer(int count = 0);
    ClassInfo* getClass() const override;
    ~VertexBuffer() override;

    static ClassInfo* staticClass();

    // A new, uninitialised array when the count changes (the old vertices are lost).
    void resize(int count);
    // Counts one vertex-buffer write in the frame statistics; every writer calls it once after
    // filling vertices.
    void markWritten();
    // The colour (bytes R, G, B, A in memory order) into every vertex, counted as one write.
    void setColor(uint32_t color);

    // Draws length vertices from startAt (length < 0: up to the end) as the primitive kind, with
    // 2D texturing off when texture is null. A kind above 5 is fatal. An empty buffer draws
    // nothing and touches no state. Ranges are the caller's to keep inside the buffer.
    void draw(Texture* texture, int kind, int startAt, int length);
    // The same range as one untextured line strip: the debug outline.
    void draw(int startAt, int length);

    Vertex* data; // numVertices vertices, owned; null when there are none
    int numVertices;

private:
    void drawArrays(int kind, int startAt, int length);

    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;
};

#endif
