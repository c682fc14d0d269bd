#pragma once
// Encoders for the files the program reads its pictures from: 32-bit TGA and 3-component
// JPEG images, the packed sprite-sheet record (".ini.preload") that lies beside each image
// in the archives, and the 24-bit BMP of the window icon.
#include <cstdint>
#include <string>
#include <vector>

#include "DataSink.h"

namespace databuilder
{

class ImageCodec
{
public:
    // Uncompressed true-colour TGA: an 18-byte header (no image id, no colour map, image
    // type 2, width and height as unsigned 16-bit, 32 bits per pixel, descriptor 0x08:
    // 8 alpha bits, origin bottom-left), then the pixels as B, G, R, A with the bottom row
    // first. Sizes above 65535 cannot be stored: returns false.
    static bool encodeTga(const Image& image, std::vector<uint8_t>& out);

    // Baseline 3-component JPEG (R, G, B; alpha is dropped), 4:2:0 sampling.
    static bool encodeJpeg(const Image& image, int quality, std::vector<uint8_t>& out);

    // The packed sprite-sheet record: 32-bit little-endian integers {1, width, height,
    // alpha 0/1, count} followed by {left, top, width, height, originAdjustX,
    // originAdjustY} per skin, 20 + 24 * count bytes.
    static std::vector<uint8_t> encodeSpriteSheet(int width, int height, bool bAlpha,
                                                  const std::vector<SkinRect>& skins);

    // Why a skin list does not fit its image (a rectangle outside it or of no area), or
    // empty when it fits.
    static std::string checkSkins(int width, int height, const std::vector<SkinRect>& skins);

    // 24-bit BMP (BITMAPINFOHEADER, uncompressed, bottom-up rows padded to 4 bytes);
    // alpha is dropped.
    static std::vector<uint8_t> encodeBmp(const Image& image);
};

} // namespace databuilder
