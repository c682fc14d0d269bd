/*
 * Loads DejaVu font files through FreeType into cairo font faces and turns UTF-8 text into glyph
 * outlines on the current cairo path. One FreeType library is created on first use, and each of
 * the three named faces is a function-local static built the first time it is asked for, so a font
 * file is read only if some art uses it. Both width and appendPath split the text into characters
 * and step the pen by each glyph's advance plus tracking, so a width measured with the same size
 * and tracking is the span appendPath covers. Failing to initialise FreeType, or to find or read a
 * font, prints a message and exits the process.
 */
#include "Lettering.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace databuilder
{
namespace menuart
{

namespace
{

FT_Library library()
{
    // The lambda runs once, on the first call; later calls return the same library handle.
    static FT_Library lib = []
    {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0)
        {
            std::fprintf(stderr, "menuart: FreeType could not be initialised\n");
            std::exit(1);
        }
        return l;
    }();
    return lib;
}

// Debian's fonts-dejavu-core puts the faces here.
std::string fontPath(const char* fileName)
{
    // Directories are tried in order; the first one holding a file that opens for reading wins,
    // and the open is only an existence check.
    const char* dirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                          "/usr/local/share/fonts/dejavu/"};
    for (const char* d : dirs)
    {
        std::string p = std::string(d) + fileName;
        if (FILE* f = std::fopen(p.c_str(), "rb"))
        {
            std::fclose(f);
            return p;
        }
    }
    std::fprintf(stderr, "menuart: font %s not found (install fonts-dejavu-core)\n", fileName);
    std::exit(1);
}

// Splits UTF-8 text into its characters, each kept as its own UTF-8 string.
std::vector<std::string> characters(const std::string& s)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();)
    {
        size_t n = 1;
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte alone sets the length: 0xF0 and up is 4 bytes, 0xE0 is 3, 0xC0 is 2,
        // anything else 1. For example "é" (0xC3 0xA9) becomes one 2-byte string.
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        // A sequence cut short at the end of the text is clipped to the bytes that remain rather
        // than read past the end.
        if (i + n > s.size())
            n = s.size() - i;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace

Lettering::Lettering(const char* fileName)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library(), fontPath(fileName).c_str(), 0, &face) != 0)
    {
        std::fprintf(stderr, "menuart: font %s could not be read\n", fileName);
        std::exit(1);
    }
    ftFace_ = face;
    // The cairo face wraps the FreeType face, so the destructor releases the cairo face first and
    // the FreeType face after it.
    face_ = cairo_ft_font_face_create_for_ft_face(face, 0);
}

Lettering::~Lettering()
{
    cairo_font_face_destroy(face_);
    FT_Done_Face(static_cast<FT_Face>(ftFace_));
}

const Lettering& Lettering::sansBold()
{
    static Lettering l("DejaVuSans-Bold.ttf");
    return l;
}

const Lettering& Lettering::sansBoldOblique()
{
    static Lettering l("DejaVuSans-BoldOblique.ttf");
    return l;
}

const Lettering& Lettering::serifBoldItalic()
{
    static Lettering l("DejaVuSerif-BoldItalic.ttf");
    return l;
}

void Lettering::select(cairo_t* cr, double size) const
{
    cairo_set_font_face(cr, face_);
    cairo_set_font_size(cr, size);
    // Outlines only: no hinting, so the shapes scale exactly between the two resolutions.
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

double Lettering::width(cairo_t* cr, const std::string& utf8, double size, double tracking) const
{
    cairo_save(cr);
    select(cr, size);
    double w = 0;
    const auto chars = characters(utf8);
    for (const auto& ch : chars)
    {
        cairo_text_extents_t e;
        cairo_text_extents(cr, ch.c_str(), &e);
        w += e.x_advance + tracking;
    }
    // Tracking goes between characters, so the last one's is taken back; empty text measures 0.
    if (!chars.empty())
        w -= tracking;
    cairo_restore(cr);
    return w;
}

void Lettering::appendPath(cairo_t* cr, const std::string& utf8, double x, double y, double size,
                           double tracking, double (*lift)(int), double (*tilt)(int)) const
{
    // The current path is not part of cairo's saved state, so the outlines added inside
    // the save/restore pairs stay on the caller's path.
    cairo_save(cr);
    select(cr, size);
    double pen = x;
    int index = 0;
    for (const auto& ch : characters(utf8))
    {
        cairo_text_extents_t e;
        cairo_text_extents(cr, ch.c_str(), &e);
        // The centre of the glyph's ink box is the pivot for lift and tilt.
        const double cx = pen + e.x_bearing + e.width / 2;
        const double cy = y + e.y_bearing + e.height / 2;
        cairo_save(cr);
        cairo_translate(cr, cx, cy - (lift ? lift(index) : 0.0));
        if (tilt)
            cairo_rotate(cr, tilt(index));
        // Relative to the pivot this is the pen position, so with no lift and no tilt each glyph
        // lands exactly at (pen, y).
        cairo_move_to(cr, pen - cx, y - cy);
        cairo_text_path(cr, ch.c_str());
        cairo_restore(cr);
        pen += e.x_advance + tracking;
        // The index counts characters, not bytes, so lift(i) and tilt(i) see one call per visible
        // letter.
        ++index;
    }
    cairo_restore(cr);
}

} // namespace menuart
} // namespace databuilder
