#ifndef WIDGETFIXTURE_H
#define WIDGETFIXTURE_H

// The drawing fixture of the widget tests: the font tests' engine with a resource manager, the
// eight languages and a video device on a private Xvfb display (an 800 x 480 window, so one
// design unit is one pixel and world point (x, y) shows at window pixel (400 + x, 240 - y)).
// Adds textures made in memory from solid rectangles, registered like the loader registers
// them ("name" and "name:index"), and pixel probes in world coordinates.

#include "../fonts/FontFixture.h"
#include "PackedColour.h"

#include <cstdlib>
#include <ostream>
#include <vector>

namespace widgettest
{

using ::rgba;

struct Colour
{
    int r, g, b;
};

inline std::ostream& operator<<(std::ostream& out, const Colour& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline bool near(const Colour& a, const Colour& b)
{
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

// One solid rectangle of a texture made in memory, in image pixels.
struct SolidRect
{
    int left, top, right, bottom;
    uint8_t r, g, b;
};

class WidgetDrawTest : public fonttest::FontDrawTest
{
protected:
    // A texture of w x h pixels, transparent black but for the painted rectangles, whose skins
    // are the given rectangles in order. Owned by the fixture; registered when name is given.
    Texture* makeTexture(int w, int h, const std::vector<SolidRect>& paint,
                         const std::vector<PixelRect>& skins, const std::wstring& name = L"")
    {
        MemoryImageFile image(w, h);
        image.clear(nullptr, false);
        for (const SolidRect& s : paint)
            for (int y = s.top; y < s.bottom; ++y)
                for (int x = s.left; x < s.right; ++x)
                {
                    uint8_t* p = image.pImageData + (y * w + x) * 4;
                    p[0] = s.r;
                    p[1] = s.g;
                    p[2] = s.b;
                    p[3] = 255;
                }
        Texture* texture = new Texture(&image, 0);
        resourceRoot->appendChild(texture);
        menuapp::clearSkins(texture);
        for (size_t i = 0; i < skins.size(); ++i)
        {
            Quad* quad = menuapp::appendSkin(texture, skins[i]);
            if (!name.empty())
                engine->resourceManager->addResource(formatString(L"%s:%d", name.c_str(), int(i)), quad);
        }
        if (!name.empty())
            engine->resourceManager->addResource(name, texture);
        return texture;
    }

    static PixelRect rect(int left, int top, int right, int bottom)
    {
        return menuapp::pixelRect(left, top, right, bottom);
    }

    // The colour showing world point (x, y) in a picture.
    static Colour probe(const fonttest::Picture& picture, float x, float y)
    {
        const int px = static_cast<int>(400.0f + x);
        const int py = static_cast<int>(240.0f - y);
        if (px < 0 || py < 0 || px >= picture.width || py >= picture.height)
            return Colour{-1, -1, -1};
        const uint8_t* p = picture.at(px, py);
        return Colour{p[0], p[1], p[2]};
    }
};

} // namespace widgettest

#define EXPECT_COLOUR(picture, x, y, R, G, B)                                                                \
    do                                                                                                       \
    {                                                                                                        \
        const widgettest::Colour _c = probe((picture), (x), (y));                                            \
        EXPECT_TRUE(widgettest::near(_c, widgettest::Colour{(R), (G), (B)}))                                 \
            << "at (" << (x) << ", " << (y) << ") " << _c << ", expected (" << (R) << ", " << (G) << ", "    \
            << (B) << ")";                                                                                   \
    } while (0)

#endif
