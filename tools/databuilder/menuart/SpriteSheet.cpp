/*
 * Holds one cairo surface sized in image pixels and a context scaled so that drawing speaks design
 * units. Skin rectangles are collected in pixels as they are added, and emit hands the image and
 * the skins to the sink together. The constructor sets antialiasing, round joins and round caps
 * once, so each picture inherits them unless it changes them itself.
 */
#include "SpriteSheet.h"

#include "CairoImage.h"

namespace databuilder
{
namespace menuart
{

SpriteSheet::SpriteSheet(int designWidth, int designHeight, int scale)
    : width_(designWidth), height_(designHeight), scale_(scale)
{
    surface_ = createSurface(designWidth * scale, designHeight * scale);
    cr_ = cairo_create(surface_);
    // With scale 2, a 256 x 36 design frame covers 512 x 72 surface pixels.
    cairo_scale(cr_, scale, scale);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

SpriteSheet::~SpriteSheet()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void SpriteSheet::addSkin(int left, int top, int width, int height, int originX, int originY)
{
    SkinRect r;
    r.left = left * scale_;
    r.top = top * scale_;
    r.width = width * scale_;
    r.height = height * scale_;
    // The pointer's adjustment of 13 design units becomes 26 pixels at scale 2.
    r.originAdjustX = originX * scale_;
    r.originAdjustY = originY * scale_;
    skins_.push_back(r);
}

void SpriteSheet::emit(DataSink& sink, const std::string& archive, const std::string& path,
                       ImageFormat format) const
{
    Image image;
    if (format == ImageFormat::Jpeg)
    {
        // Painting the sheet over opaque black turns its transparent parts black.
        cairo_surface_t* flat = createSurface(width_ * scale_, height_ * scale_);
        cairo_t* c = cairo_create(flat);
        cairo_set_source_rgb(c, 0, 0, 0);
        cairo_paint(c);
        cairo_set_source_surface(c, surface_, 0, 0);
        cairo_paint(c);
        cairo_destroy(c);
        image = imageFromSurface(flat);
        cairo_surface_destroy(flat);
    }
    else
    {
        image = imageFromSurface(surface_);
    }
    sink.addImage(archive, path, image, skins_, format);
}

} // namespace menuart
} // namespace databuilder
