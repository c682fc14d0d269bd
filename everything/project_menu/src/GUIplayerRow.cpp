/*
 * Gives the navigation one screen point per profile, spaced ROW_HEIGHT apart downward from ROW_TOP
 * and mapped through the context's camera. For example, index 2 is world (-150, 75).
 */
#include "GUIplayerRow.h"

#include "Camera.h"
#include "Context.h"
#include "Global.h"

GUIplayerRow::GUIplayerRow() {}

GUIplayerRow::~GUIplayerRow() {}

void GUIplayerRow::render() {}

Vector3 GUIplayerRow::focusPoint(int index)
{
    if (index < 0 || index >= getGlobal()->profiles.countProfiles())
        return Vector3(-1.0f, -1.0f, -1.0f);
    Context* context = IxoBase::findContext(this);
    return context->pCamera->worldToScreen(ROW_X, ROW_TOP - ROW_HEIGHT * static_cast<float>(index), 0.0f);
}
