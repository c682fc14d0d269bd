#pragma once
// Bridges between cairo surfaces and the builder's straight-alpha RGBA images.
#include <cairo.h>

#include <string>

#include "DataSink.h"

namespace databuilder
{

// A new ARGB32 surface of the given size, cleared to transparent. The caller destroys it.
cairo_surface_t* createSurface(int width, int height);

// Copies a cairo ARGB32 surface (premultiplied, native-endian) into a straight-alpha
// RGBA image.
Image imageFromSurface(cairo_surface_t* surface);

// Writes an image as PNG (for previews and contact sheets only; the program never reads PNG).
bool writePng(const Image& image, const std::string& path);

} // namespace databuilder
