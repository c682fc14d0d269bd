#pragma once
// A font file opened with FreeType, rendering single code points into GlyphBitmaps with
// light (vertical-only) hinting, so baselines, capital and lower-case heights fall on
// whole pixels.
#include <cstdint>
#include <string>

#include "GlyphBitmap.h"

struct FT_FaceRec_; // FreeType's face, kept out of this header

namespace databuilder
{

class GlyphFace
{
public:
    // emboldenPermille thickens every stroke by that many thousandths of the pixel size
    // (for faces without a bold weight).
    explicit GlyphFace(const std::string& path, int emboldenPermille = 0);
    ~GlyphFace();
    GlyphFace(const GlyphFace&) = delete;
    GlyphFace& operator=(const GlyphFace&) = delete;

    bool valid() const { return face_ != nullptr; }
    const std::string& path() const { return path_; }
    bool hasGlyph(uint32_t codePoint) const;

    // Renders the code point at the pixel size (pixels per em). False when the face has
    // no glyph for it.
    bool render(uint32_t codePoint, int pixelSize, GlyphBitmap& out) const;

private:
    std::string path_;
    int emboldenPermille_;
    ::FT_FaceRec_* face_ = nullptr;
};

} // namespace databuilder
