#include "GUIbackgroundTile.h"

#include <cmath>

#include "Camera.h"
#include "Context.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "ResourceManager.h"
#include "ScreenRect.h"
#include "Skin.h"

namespace
{
// The first grid line at or below an edge: the cell index rounded toward zero, one less for
// every negative edge (even one exactly on a grid line, which then gets a cell outside the view).
int firstCell(float edge, float size)
{
    int cell = static_cast<int>(edge / size);
    if (edge < 0.0f)
        --cell;
    return cell;
}
}

GUIbackgroundTile::GUIbackgroundTile()
{
    pSkin = static_cast<Skin*>(getResourceManager()->find(L"starfield:0", true));
    updateVisuals();
}

GUIbackgroundTile::~GUIbackgroundTile() {}

void GUIbackgroundTile::render()
{
    Ixo* ixo = getIXO();
    Context* context = ixo ? ixo->currentContext : nullptr;
    if (!context || !context->pCamera || !pSkin)
        return;
    const ScreenRect view = context->pCamera->getVisibleRect(0.0f);

    IxoInput* input = ixo->input;
    if (input && input->keyDown[SCREENSHOT_KEY] && !input->keyDownPrevious[SCREENSHOT_KEY] &&
        input->keyDown[RIGHT_SHIFT_KEY])
    {
        view.fill(0xFF000000u); // opaque black: bytes R, G, B, A
        return;
    }

    const float tw = pSkin->width;
    const float th = pSkin->height;
    // An empty skin would never step past the view.
    if (!(tw > 0.0f) || !(th > 0.0f))
        return;
    const int c0 = firstCell(view.left, tw);
    const int r0 = firstCell(view.bottom, th);
    for (float y = static_cast<float>(r0) * th; y < view.top; y += th)
    {
        for (float x = static_cast<float>(c0) * tw; x < view.right; x += tw)
        {
            position = Vector3(x, y, 0.0f);
            updateVisuals();
            Renderable::render();
        }
    }
}
