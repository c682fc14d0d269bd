/*
 * A checkbox whose click only applies the global settings, with -1 for both arguments, and skips
 * MenuItem's click handling.
 */
#include "GUIcheckboxApply.h"

#include "Global.h"

GUIcheckboxApply::GUIcheckboxApply(float x, float y, float z, const std::wstring& caption,
                                   const std::wstring& hint, bool* value)
    : GUIcheckbox(x, y, z, caption, hint, value)
{
}

GUIcheckboxApply::~GUIcheckboxApply() {}

void GUIcheckboxApply::onClick()
{
    if (Global* global = getGlobal())
        global->applySettings(-1, -1);
}
