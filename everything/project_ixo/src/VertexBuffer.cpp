#include "VertexBuffer.h"

#include <cstring>

#include <GL/gl.h>

#include "ClassInfo.h"
#include "ErrorManager.h"
#include "GLCheck.h"
#include "Ixo.h"

static ClassInfo vertexBufferClass(L"VertexBuffer", IxoBase::staticClass(),
                                   []() -> void* { return new VertexBuffer(); });

namespace
{
const GLenum primitiveTypes[6] = { GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP,
                                   GL_TRIANGLE_FAN };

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

VertexBuffer::VertexBuffer(int count)
    : data(nullptr), numVertices(count)
{
    if (count > 0)
        data = new Vertex[static_cast<size_t>(count)];
}

VertexBuffer::~VertexBuffer()
{
    delete[] data;
}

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

void VertexBuffer::drawArrays(int kind, int startAt, int length)
{
    const GLenum glPrimitiveType = primitiveTypes[kind];
    GL_CHECKED(glInterleavedArrays(GL_T2F_C4UB_V3F,0,data));
    GL_CHECKED(glDrawArrays(glPrimitiveType,startAt,length));
}

void VertexBuffer::draw(Texture* texture, int kind, int startAt, int length)
{
    if (numVertices <= 0)
        return;
    if (length < 0)
        length = numVertices - startAt;
    countVertices(length);

    // Binding a texture (and the opaque-texture state around the draw) arrives with Texture;
    // until then every caller draws untextured.
    ASSERT(texture == nullptr);
    GL_CHECKED(glDisable(GL_TEXTURE_2D));
    // Negative kinds would index outside the table as well.
    if (kind < 0 || kind > 5)
        FATAL_ERROR(L"Unknown primitive type %d", kind);
    drawArrays(kind, startAt, length);
    GL_CHECKED(glEnable(GL_TEXTURE_2D));
}

void VertexBuffer::draw(int startAt, int length)
{
    if (numVertices <= 0)
        return;
    if (length < 0)
        length = numVertices - startAt;
    countVertices(length);
    GL_CHECKED(glDisable(GL_TEXTURE_2D));
    drawArrays(LINE_STRIP, startAt, length);
    GL_CHECKED(glEnable(GL_TEXTURE_2D));
}
