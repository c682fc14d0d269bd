/*
 * Draws a pointer sprite. On every tick it moves to the current context's pointer point, refreshes
 * its visuals and sets its visibility and alpha from the input mode and release mode.
 */
#include "MousePointer.h"

#include "Context.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "ResourceManager.h"
#include "Texture.h"

MousePointer::MousePointer() : pTexture(nullptr)
{
    if (ResourceManager* resources = getResourceManager())
        pTexture = static_cast<Texture*>(resources->find(L"mousePointer", true));
    if (pTexture)
        pSkin = pTexture->getSkin(0);
}

MousePointer::~MousePointer() {}

void MousePointer::tick(double, double)
{
    Ixo* ixo = getIXO();
    if (!ixo)
        return;
    if (Context* context = ixo->currentContext)
        position = Vector3(context->pointerWorld.x, context->pointerWorld.y, 0.0f);
    updateVisuals();

    // In touch mode the pointer is hidden in release mode; otherwise it is drawn at alpha 64 of
    // 255.
    bool bTouchMode = ixo->input && ixo->input->inputMode == IxoInput::INPUT_MODE_TOUCH;
    if (ixo->bReleaseMode)
    {
        bHidden = bTouchMode;
        color[3] = 255;
    }
    else
    {
        bHidden = false;
        color[3] = bTouchMode ? 64 : 255;
    }
}
