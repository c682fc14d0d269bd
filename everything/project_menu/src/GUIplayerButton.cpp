/*
 * The main menu's player widget, made of two child labels: a greeting and an input-mode hint. Each
 * tick rewrites the greeting and tests the context's world pointer against a fixed box to light
 * it. A touch press inside the box pushes the players list, and an unused current profile pushes
 * the name entry. focusPoint gives the navigation a stop on the greeting.
 */
#include "GUIplayerButton.h"

#include "Camera.h"
#include "Context.h"
#include "ContextEnterName.h"
#include "ContextManager.h"
#include "ContextPlayers.h"
#include "FontQuad.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "Language.h"
#include "TextLabel.h"
#include "WideString.h"

namespace
{
uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return r | (g << 8) | (b << 16) | (a << 24);
}
}

GUIplayerButton::GUIplayerButton() : greetingLabel(nullptr), hintLabel(nullptr)
{
    Global* global = getGlobal();
    greetingLabel = new TextLabel(0.0f, 35.0f, 0.0f, L"", global->fontMedium, 0);
    greetingLabel->bShadow = false;
    appendChild(greetingLabel);
    // Red at alpha 128, so the hint is a faint line under the greeting.
    hintLabel = new TextLabel(0.0f, 5.0f, 0.0f, L"", global->fontSmall, rgba(255, 0, 0, 128));
    hintLabel->bShadow = false;
    appendChild(hintLabel);
    // Set here so the hint has the right wording before any input-mode change arrives.
    updateHint();
}

GUIplayerButton::~GUIplayerButton() {}

void GUIplayerButton::updateHint()
{
    Ixo* ixo = getIXO();
    const bool touch = ixo->input && ixo->input->inputMode == IxoInput::INPUT_MODE_TOUCH;
    hintLabel->text = languageText(touch ? TXT_IOS_CLICKTOCHANGEPLAYERS : TXT_CLICKTOCHANGEPLAYERS);
}

void GUIplayerButton::onInputModeChange()
{
    MenuNavigable::onInputModeChange();
    updateHint();
}

void GUIplayerButton::tick(double time, double dt)
{
    Ixo* ixo = getIXO();
    Global* global = getGlobal();
    ProfileManager& profiles = global->profiles;

    const std::wstring name = profiles.getName(profiles.current);
    // Rebuilt every frame, so a change of the current profile or its name shows on the next frame.
    greetingLabel->text = formatString(languageText(TXT_HELLO), name.c_str());

    MenuNavigable::tick(time, dt);

    bool hovered = false;
    if (Context* context = ixo->currentContext)
    {
        const Vector3& p = context->pointerWorld;
        // The box hangs below the greeting's y. With y 35 it covers y in (-1, 35] and x in [-100,
        // 100).
        const float top = greetingLabel->position.y;
        hovered =
            p.x >= -HOVER_HALF_WIDTH && p.x < HOVER_HALF_WIDTH && p.y > top - HOVER_HEIGHT && p.y <= top;
    }
    greetingLabel->setColor(hovered ? rgba(255, 255, 255, 255) : rgba(255, 128, 128, 255));

    // A touch press counts only inside that same box.
    if (hovered && ixo->input && ixo->input->isAnyTouchPressed())
        global->contextManager->push(new ContextPlayers());

    // The flag is worked out again every tick, so it goes back to false once the current profile
    // is in use.
    if (profiles.isUsed(profiles.current))
    {
        global->configuration.bProfileNamePending = false;
    }
    else
    {
        global->configuration.bProfileNamePending = true;
        global->contextManager->push(new ContextEnterName(0));
    }
}

void GUIplayerButton::render()
{
    // The labels only: the widget itself has no frame.
    IxoBase::render();
}

Vector3 GUIplayerButton::focusPoint(int index)
{
    // Only one stop; any other index gets (-1, -1, -1).
    if (index != 0)
        return Vector3(-1.0f, -1.0f, -1.0f);
    Context* context = IxoBase::findContext(this);
    const FontQuad* font = getGlobal()->fontMedium;
    const Vector3& g = greetingLabel->position;
    // Half the medium font's height below the greeting's y, or no offset at all without a font,
    // before mapping to the screen.
    const float half = font ? static_cast<float>(font->fontHeight) * 0.5f : 0.0f;
    return context->pCamera->worldToScreen(g.x, g.y - half, g.z);
}
