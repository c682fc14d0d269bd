#pragma once
// A sheet of skins drawn with cairo in design units. The surface holds scale image
// pixels per design unit (1 for the normal set, 2 for the double-resolution set), and
// the cairo context is scaled so that every drawing call speaks design units; the skin
// rectangles handed to the sink are converted to image pixels here.
#include <cairo.h>

#include <string>
#include <vector>

#include "DataSink.h"

namespace databuilder
{
namespace menuart
{

class SpriteSheet
{
public:
    // designWidth x designHeight design units, drawn at scale image pixels per unit.
    SpriteSheet(int designWidth, int designHeight, int scale);
    ~SpriteSheet();
    SpriteSheet(const SpriteSheet&) = delete;
    SpriteSheet& operator=(const SpriteSheet&) = delete;

    cairo_t* cr() const { return cr_; }
    int scale() const { return scale_; }
    int width() const { return width_; }   // design units
    int height() const { return height_; } // design units

    // Appends the next skin (skins are numbered in the order they are added). All values
    // in design units; originX/originY shift where the skin's origin lands (positive: the
    // drawn image moves right / down), which the sprite-sheet record stores in pixels.
    void addSkin(int left, int top, int width, int height, int originX = 0, int originY = 0);

    size_t skinCount() const { return skins_.size(); }

    // Hands the finished image and its skins to the sink. Jpeg sheets are flattened
    // onto opaque black first, since the program reads them as three-component images.
    void emit(DataSink& sink, const std::string& archive, const std::string& path, ImageFormat format) const;

private:
    int width_;
    int height_;
    int scale_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    std::vector<SkinRect> skins_;
};

} // namespace menuart
} // namespace databuilder
