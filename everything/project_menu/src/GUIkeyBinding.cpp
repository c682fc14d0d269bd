/*
 * Edits one settings field that holds an input code. A touch press on the hovered, active row
 * opens the capture box, which writes its result into pendingCode. A later tick takes that code
 * from every other binding and then stores it here.
 */
#include "GUIkeyBinding.h"

#include "ContextManager.h"
#include "ContextPressKey.h"
#include "FontQuad.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "Language.h"

GUIkeyBinding::GUIkeyBinding(float x, float y, float z, const std::wstring& caption, const std::wstring& hint,
                             int32_t* binding)
    : MenuItem(x, y, z, caption, hint), binding(binding), pendingCode(0)
{
}

GUIkeyBinding::~GUIkeyBinding() {}

void GUIkeyBinding::tick(double time, double dt)
{
    MenuItem::tick(time, dt);

    Global* application = getGlobal();
    IxoInput* input = getIXO()->input;
    if (bHovered && !bInactive && input && input->isAnyTouchPressed())
        application->contextManager->push(
            new ContextPressKey(caption, languageText(TXT_CONTROLSHINT), &pendingCode));

    // 0 is nothing and 1 is Escape: both leave the binding alone.
    if (static_cast<uint32_t>(pendingCode) > 1u)
    {
        // Unbind first, then assign, so the code ends up on this row alone. Clearing pendingCode
        // keeps the same report from being applied again on the next tick.
        application->configuration.unbindKey(pendingCode);
        *binding = pendingCode;
        pendingCode = 0;
    }
}

void GUIkeyBinding::drawValue(float x, float y, float z)
{
    IxoInput* input = getIXO()->input;
    // With no input, or a code outside the key-name table, nothing is drawn and the table is never
    // indexed.
    if (!input || *binding < 0 || *binding >= IxoInput::CODE_COUNT)
        return;
    const std::wstring& name = input->keyNames[*binding];
    if (name.empty())
        return;
    // The fit factor shrinks only width and height; z keeps the item's own scale.
    const float fit = fitTextScale(name);
    drawItemText(name, FontQuad::ALIGN_HCENTER | FontQuad::ALIGN_VCENTER, Vector3(x, y, z),
                 Vector3(scale.x * fit, scale.y * fit, scale.z), currentColour, true);
}
