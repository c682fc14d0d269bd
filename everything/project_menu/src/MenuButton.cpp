/*
 * Turns touch record 0 into clicks. tick claims the record on a press over the button and, on its
 * release, either clicks or opens a YES/NO box. The box writes its answer into confirmAnswer, and
 * a later tick turns YES into the click.
 */
#include "MenuButton.h"

#include "ContextManager.h"
#include "ContextMessageBox.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "Language.h"
#include "ResourceManager.h"
#include "Texture.h"

MenuButton::MenuButton(float x, float y, float z, const std::wstring& caption, const std::wstring& hint)
    : MenuItem(x, y, z, caption, hint), confirmAnswer(-1)
{
    setSkins(static_cast<Texture*>(getResourceManager()->find(L"gui-game-button", true)), 25, 0, 0, 25);
    setWidth(256);
    // Replaces the caption location that the MenuItem constructor took from menuCaptionLocation.
    captionLocation = CAPTION_INSIDE;
}

MenuButton::~MenuButton() {}

void MenuButton::tick(double time, double dt)
{
    MenuItem::tick(time, dt);

    Ixo* ixo = getIXO();
    IxoInput* input = ixo ? ixo->input : nullptr;
    if (input && !bInactive && !bHidden)
    {
        // The first hovered button that sees the press takes the record; any later one finds a
        // handler already set and leaves it alone.
        if (bHovered && input->isTouchPressed(0) && !input->getTouchHandler(0))
            input->setTouchHandler(0, this);

        if (input->isTouchReleased(0) && input->getTouchHandler(0) == this &&
            (!input->isTouchDragging(0) || bHovered))
        {
            if (!confirmTitle.empty() || !confirmText.empty())
            {
                ContextMessageBox* box = new ContextMessageBox();
                box->title = confirmTitle;
                box->text = confirmText;
                box->firstLabel = languageText(TXT_YES, L"Yes");
                box->secondLabel = languageText(TXT_NO, L"No");
                // The box keeps a pointer to this member, so the button has to outlive the box.
                box->pAnswer = &confirmAnswer;
                box->build();
                getGlobal()->contextManager->push(box);
            }
            else
            {
                onClick();
            }
        }
    }

    // This check runs even while the button is inactive or hidden. Resetting to -1 makes one YES
    // give exactly one click; NO (1) stays until the next box overwrites it.
    if (confirmAnswer == 0)
    {
        onClick();
        confirmAnswer = -1;
    }
}
