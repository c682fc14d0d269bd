/*
 * Converts between cairo's premultiplied ARGB32 surfaces and the builder's straight-alpha RGBA
 * Images. imageFromSurface reads a surface pixel by pixel and undoes premultiplication. writePng
 * does the reverse into a fresh surface and hands it to cairo's PNG writer. Both walk rows by the
 * surface stride, which can be wider than width * 4.
 */
#include "CairoImage.h"

#include <cstring>

namespace databuilder
{

cairo_surface_t* createSurface(int width, int height)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // A new image surface is already cleared to transparent black.
    return s;
}

Image imageFromSurface(cairo_surface_t* surface)
{
    // Flush so that pending drawing reaches pixel memory before it is read.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Image img(w, h);
    for (int y = 0; y < h; ++y)
    {
        // ARGB32 pixels are native-endian 32-bit words, so alpha is the top byte and blue the
        // bottom byte on any byte order.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        uint8_t* out = &img.rgba[size_t(y) * size_t(w) * 4];
        for (int x = 0; x < w; ++x)
        {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Alpha 0 keeps zero colour and alpha 255 needs no division. Example: a = 128 with
            // premultiplied r = 64 gives (64 * 255 + 64) / 128 = 128.
            if (a != 0 && a != 255)
            { // undo premultiplication, rounding to nearest
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            // A channel larger than its alpha would divide out above 255, so each result is
            // clamped to a byte.
            out[x * 4 + 0] = uint8_t(r > 255 ? 255 : r);
            out[x * 4 + 1] = uint8_t(g > 255 ? 255 : g);
            out[x * 4 + 2] = uint8_t(b > 255 ? 255 : b);
            out[x * 4 + 3] = uint8_t(a);
        }
    }
    return img;
}

bool writePng(const Image& image, const std::string& path)
{
    cairo_surface_t* s = createSurface(image.width, image.height);
    // Direct access to pixel memory must be preceded by a flush and followed by mark_dirty, which
    // comes after the loop.
    cairo_surface_flush(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < image.height; ++y)
    {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        const uint8_t* in = &image.rgba[size_t(y) * size_t(image.width) * 4];
        for (int x = 0; x < image.width; ++x)
        {
            const uint32_t a = in[x * 4 + 3];
            // Premultiply with rounding. Example: r = 200 at a = 128 gives (25600 + 127) / 255 =
            // 100.
            const uint32_t r = (in[x * 4 + 0] * a + 127) / 255;
            const uint32_t g = (in[x * 4 + 1] * a + 127) / 255;
            const uint32_t b = (in[x * 4 + 2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    // The surface is destroyed whether or not the PNG write succeeded; only the status is kept.
    cairo_surface_destroy(s);
    return ok;
}

} // namespace databuilder
