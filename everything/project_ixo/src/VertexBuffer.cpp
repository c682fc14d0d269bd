/*
 * Owns a heap array of interleaved vertices and draws ranges of it through OpenGL's client-side
 * arrays, registering a class record whose factory builds an empty buffer. Writers fill data
 * directly or through setColor, and each write is counted in the engine's statistics through
 * markWritten. The textured draw sets texturing and blending for an opaque, alpha or absent
 * texture, calls drawArrays, and then restores the engine's usual state. When the engine's
 * debugLevel asks for it, the textured draw then draws the same range again untextured, as a white
 * overlay, as an outline, or both.
 */
#include "VertexBuffer.h"

#include <cstring>

#include <GL/gl.h>

#include "ClassInfo.h"
#include "ErrorManager.h"
#include "GLCheck.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "Texture.h"
#include "IxoGraphics.h"
#include "Texture.h"

// The factory builds a default buffer with no array, which resize must grow before anything can be
// drawn.
static ClassInfo vertexBufferClass(L"VertexBuffer", IxoBase::staticClass(),
                                   []() -> void* { return new VertexBuffer(); });

namespace
{
// Debug overlay bits of the engine's debugLevel, for textured draws.
const int32_t DEBUG_OUTLINE = 0x08;
const int32_t DEBUG_WHITE_OVERLAY = 0x40;

// Indexed by the kind constants of the class enum, so the entries must stay in the order POINTS to
// TRIANGLE_FAN.
const GLenum primitiveTypes[6] = {GL_POINTS,    GL_LINES,          GL_LINE_STRIP,
                                  GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};

// Adds to the engine's vertex statistic; nothing is counted while no engine exists.
void countVertices(int length)
{
    if (Ixo* ixo = getIXO())
        ixo->statVertices += length;
}
}

ClassInfo* VertexBuffer::staticClass()
{
    return &vertexBufferClass;
}

ClassInfo* VertexBuffer::getClass() const
{
    return &vertexBufferClass;
}

// A count of zero or less keeps data null but still stores the count, so the draw methods test
// numVertices rather than data.
VertexBuffer::VertexBuffer(int count) : data(nullptr), numVertices(count)
{
    if (count > 0)
        data = new Vertex[static_cast<size_t>(count)];
}

VertexBuffer::~VertexBuffer()
{
    delete[] data;
}

// An unchanged count keeps the current vertices. Any other count frees the old array first, so the
// old contents cannot be read afterwards, and a count of zero or less leaves data null.
void VertexBuffer::resize(int count)
{
    if (count == numVertices)
        return;
    delete[] data;
    data = nullptr;
    numVertices = count;
    if (count > 0)
        data = new Vertex[static_cast<size_t>(count)];
}

void VertexBuffer::markWritten()
{
    if (Ixo* ixo = getIXO())
        ++ixo->statVBufferWrites;
}

// Copying through memcpy takes the integer's bytes in memory order, so byte 0 becomes r on any
// host. An empty buffer writes nothing but is still counted as one write.
void VertexBuffer::setColor(uint32_t color)
{
    uint8_t bytes[4];
    std::memcpy(bytes, &color, 4);
    for (int i = 0; i < numVertices; ++i)
    {
        data[i].r = bytes[0];
        data[i].g = bytes[1];
        data[i].b = bytes[2];
        data[i].a = bytes[3];
    }
    markWritten();
}

// The array pointer is set again on every call because the format's stride of 0 means tightly
// packed 24-byte vertices starting at data. The kind is not checked here, so callers check it
// before calling.
void VertexBuffer::drawArrays(int kind, int startAt, int length)
{
    const GLenum glPrimitiveType = primitiveTypes[kind];
    // clang-format off
    GL_CHECKED(glInterleavedArrays(GL_T2F_C4UB_V3F,0,data));
    // clang-format on
    // clang-format off
    GL_CHECKED(glDrawArrays(glPrimitiveType,startAt,length));
    // clang-format on
}

void VertexBuffer::draw(Texture* texture, int kind, int startAt, int length)
{
    // Example: with numVertices 6, startAt 2 and length -1, the length becomes 4.
    if (numVertices <= 0)
        return;
    if (length < 0)
        length = numVertices - startAt;
    // Every call counts its own vertices, so the overlay and outline redraws below are counted
    // again.
    countVertices(length);

    Ixo* ixo = getIXO();
    IxoGraphics* graphics = ixo ? ixo->graphics : nullptr;
    // An opaque texture draws without blending and replaces the colour; the engine's state
    // between draws (blending on, GL_MODULATE) comes back right after.
    const bool bOpaqueTexture = texture && !texture->bHasAlpha;
    // Texturing is turned off only for the draw and is turned back on at the early return below.
    if (!texture)
        GL_CHECKED(glDisable(GL_TEXTURE_2D));
    else
    {
        texture->useTexture();
        if (bOpaqueTexture)
        {
            if (graphics)
                graphics->useAlphaBlend(false);
            GL_CHECKED(glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE));
        }
    }
    // Negative kinds would index outside the table as well.
    if (kind < 0 || kind > 5)
        FATAL_ERROR(L"Unknown primitive type %d", kind);
    drawArrays(kind, startAt, length);

    if (!texture)
    {
        GL_CHECKED(glEnable(GL_TEXTURE_2D));
        return;
    }
    if (bOpaqueTexture)
    {
        if (graphics)
            graphics->useAlphaBlend(true);
        GL_CHECKED(glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE));
    }

    // The debug branch is reached only for textured draws, because untextured calls return above;
    // the overlay's recursive draw therefore cannot start another overlay.
    const int32_t debugLevel = ixo ? ixo->debugLevel : 0;
    if (debugLevel & DEBUG_WHITE_OVERLAY)
    {
        // Textured buffers carry one colour on every vertex, so the first one restores them all.
        uint32_t original;
        // Only the first vertex's colour is saved, then written back to every vertex after the
        // overlay is drawn.
        std::memcpy(&original, &data[0].r, 4);
        setColor(0x40FFFFFFu); // bytes FF FF FF 40: white at alpha 64
        // A null texture draws the overlay with texturing off, in the white colour written just
        // above.
        draw(nullptr, kind, startAt, length);
        setColor(original);
    }
    if (debugLevel & DEBUG_OUTLINE)
        draw(startAt, length);
}

// The same empty-buffer and negative-length rules apply as in the textured draw, but no kind check
// is needed because the kind is fixed.
void VertexBuffer::draw(int startAt, int length)
{
    if (numVertices <= 0)
        return;
    if (length < 0)
        length = numVertices - startAt;
    countVertices(length);
    GL_CHECKED(glDisable(GL_TEXTURE_2D));
    // LINE_STRIP is 2, which selects GL_LINE_STRIP from the table.
    drawArrays(LINE_STRIP, startAt, length);
    GL_CHECKED(glEnable(GL_TEXTURE_2D));
}
