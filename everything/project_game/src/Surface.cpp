#include "Surface.h"

#include <algorithm>
#include <cmath>

#include "IxoAssert.h"
#include "Skin.h"
#include "Texture.h"

Surface::Surface(Texture* texture, int skinIndex)
    : nextFrame(this), width(0), height(0), anchorX(0), anchorY(0), frameDuration(1), hitScale(1.0)
{
    Skin* skin = texture->getSkin(skinIndex);
    ASSERT(skin != nullptr);
    width = static_cast<int>(skin->width * 0.5);
    height = static_cast<int>(skin->height * 0.5);
    anchorX = width / 2;
    anchorY = height / 2;
    // The skin's top-left corner goes to the drawer's position, on whole game pixels.
    skin->origin.x -= static_cast<float>(2 * (width / 2));
    skin->origin.y += static_cast<float>(2 * (height / 2));
    drawer.bSkipVisibility = true;
    const Vector3 scale(0.5f, 0.5f, 1.0f);
    drawer.set(skin, nullptr, nullptr, &scale, 0, nullptr);
}

Surface::~Surface() {}

void Surface::draw(double x, double y)
{
    drawer.position = Vector3(static_cast<float>(std::trunc(x - anchorX) - 320.0),
                              static_cast<float>(240.0 - std::trunc(y - anchorY)), 0.0f);
    drawer.updateVisuals();
    drawer.render();
}

Surface* Surface::setAnchor(int code)
{
    switch (code)
    {
    case 0:
    case 7:
        anchorX = 0;
        anchorY = 0;
        break;
    case 8:
        anchorX = width / 2;
        anchorY = 0;
        break;
    case 9:
        anchorX = width;
        anchorY = 0;
        break;
    case 4:
        anchorX = 0;
        anchorY = height / 2;
        break;
    case 5:
        anchorX = width / 2;
        anchorY = height / 2;
        break;
    case 6:
        anchorX = width;
        anchorY = height / 2;
        break;
    case 1:
        anchorX = 0;
        anchorY = height;
        break;
    case 2:
        anchorX = width / 2;
        anchorY = height;
        break;
    case 3:
        anchorX = width;
        anchorY = height;
        break;
    default:
        break;
    }
    return this;
}

void Surface::getBoundingCircle(double x, double y, double& cx, double& cy, double& r) const
{
    cx = x - anchorX + (width / 2);
    cy = y - anchorY + (height / 2);
    r = (std::max(width, height) / 2) * hitScale;
}
