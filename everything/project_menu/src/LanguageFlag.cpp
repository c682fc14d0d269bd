/*
 * A focusable flag item that shows one skin of the "languageFlags" texture. When touched, it makes
 * its language the engine's default and finishes the top screen. The constructor checks the skin
 * index before picking the skin, then scales the flag by hq2x. setPosition refreshes the visuals,
 * as the constructor does, so the drawn flag follows each move.
 */
#include "LanguageFlag.h"

#include "Context.h"
#include "ContextManager.h"
#include "ErrorManager.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "ResourceManager.h"
#include "Texture.h"

LanguageFlag::LanguageFlag(int languageIndex, int skinIndex) : languageIndex(languageIndex)
{
    Ixo* ixo = getIXO();
    bFocusable = true;
    bHasInvXform = true;
    Texture* texture = static_cast<Texture*>(ixo->resourceManager->find(L"languageFlags", true));
    // The reports of this check name the same site in every build, so that they compare.
    if (!(skinIndex >= 0 && static_cast<size_t>(skinIndex) < texture->skins.size()))
        ErrorManager::assertionFailed(L"Assertion failed.", "skinIndex>=0 && skinIndex<tex->skins.size()",
                                      "LanguageFlag", "LanguageFlag", 14);
    pSkin = texture->skins[static_cast<size_t>(skinIndex)];
    // Both axes use the same factor, so the flag keeps its shape.
    scale.x = static_cast<float>(ixo->hq2x);
    scale.y = static_cast<float>(ixo->hq2x);
    updateVisuals();
}

LanguageFlag::~LanguageFlag() {}

void LanguageFlag::tick(double, double)
{
    Ixo* ixo = getIXO();
    Context* context = ixo->currentContext;
    // A touch counts only while the pointer, in the current context's world, lies on the flag. The
    // flag acts on every tick in which any touch is pressed.
    if (!context || !ixo->input || !hitTest(context->pointerWorld) || !ixo->input->isAnyTouchPressed())
        return;
    ixo->defaultLanguage = languageIndex;
    // The top screen may be missing; then only the language changes.
    if (Context* top = getGlobal()->contextManager->top())
        top->bFinished = true;
}

void LanguageFlag::setPosition(float x, float y, float z)
{
    position = Vector3(x, y, z);
    updateVisuals();
}
