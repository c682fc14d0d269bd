/*
 * Wraps one FreeType face: the constructor opens it from a path and reports failure to stderr,
 * hasGlyph asks the face's Unicode map, and render draws one code point at a pixel size into a
 * GlyphBitmap, optionally emboldened. All faces share one library, created on first use.
 */
#include "GlyphFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdio>

namespace databuilder
{

namespace
{
FT_Library library()
{
    // Built once, on the first call; if FreeType fails to start, lib stays null and every face
    // fails to open.
    static FT_Library lib = []
    {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0)
            std::fprintf(stderr, "databuilder: FreeType does not start\n");
        return l;
    }();
    return lib;
}
} // namespace

GlyphFace::GlyphFace(const std::string& path, int emboldenPermille)
    : path_(path), emboldenPermille_(emboldenPermille)
{
    FT_Face face = nullptr;
    if (library() && FT_New_Face(library(), path.c_str(), 0, &face) == 0)
    {
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        face_ = face;
    }
    else
    {
        std::fprintf(stderr, "databuilder: cannot open the font %s\n", path.c_str());
    }
}

GlyphFace::~GlyphFace()
{
    if (face_)
        FT_Done_Face(face_);
}

bool GlyphFace::hasGlyph(uint32_t codePoint) const
{
    // Glyph index 0 is FreeType's missing glyph.
    return face_ && FT_Get_Char_Index(face_, codePoint) != 0;
}

bool GlyphFace::render(uint32_t codePoint, int pixelSize, GlyphBitmap& out) const
{
    // Reset first, so every failure leaves an empty bitmap.
    out = GlyphBitmap();
    if (!face_)
        return false;
    const FT_UInt index = FT_Get_Char_Index(face_, codePoint);
    if (index == 0)
        return false;
    if (FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize)) != 0)
        return false;
    if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0)
        return false;
    FT_GlyphSlot slot = face_->glyph;
    FT_Pos extra = 0; // 26.6 pixels of emboldening
    if (emboldenPermille_ > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE)
    {
        // Example: 22 pixels at 35 permille gives 22 * 64 * 35 / 1000 = 49, about 0.77 pixels,
        // added on both axes.
        extra = FT_Pos(pixelSize) * 64 * emboldenPermille_ / 1000;
        FT_Outline_EmboldenXY(&slot->outline, extra, extra);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = int(bitmap.width);
    out.rows = int(bitmap.rows);
    // Rounds the 26.6 advance, widened by the emboldening, to the nearest pixel.
    out.advance = int((slot->advance.x + extra + 32) >> 6);
    out.fill.assign(size_t(out.width) * size_t(out.rows), 0);
    for (int y = 0; y < out.rows; ++y)
        for (int x = 0; x < out.width; ++x)
            out.fill[size_t(y) * size_t(out.width) + size_t(x)] = bitmap.buffer[y * bitmap.pitch + x];
    return true;
}

} // namespace databuilder
