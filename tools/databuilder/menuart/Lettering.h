#pragma once
// Lettering for pictures (logos, emblems): glyph outlines of a free font turned into
// cairo paths, so that words can be outlined, filled with gradients and glossed like
// any other shape. This is picture-making, not UI text: the program's own texts are
// drawn with its bitmap fonts.
#include <cairo.h>

#include <string>

namespace databuilder
{
namespace menuart
{

class Lettering
{
public:
    // The DejaVu faces the art uses. A missing font file stops the builder with a message.
    static const Lettering& sansBold();
    static const Lettering& sansBoldOblique();
    static const Lettering& serifBoldItalic();

    // Width of the text at the given size (user units), following each glyph's advance,
    // with `tracking` extra units after every character.
    double width(cairo_t* cr, const std::string& utf8, double size, double tracking = 0) const;

    // Appends the outlines to the current path, the baseline starting at (x, y). Each
    // character may be lifted by lift(i) units and turned by tilt(i) radians about its
    // own centre, for bouncy cartoon lettering; pass null for straight text.
    void appendPath(cairo_t* cr, const std::string& utf8, double x, double y, double size,
                    double tracking = 0, double (*lift)(int) = nullptr, double (*tilt)(int) = nullptr) const;

    ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

private:
    explicit Lettering(const char* fileName);
    void select(cairo_t* cr, double size) const;

    void* ftFace_; // FT_Face, kept for the font face's lifetime
    cairo_font_face_t* face_;
};

} // namespace menuart
} // namespace databuilder
