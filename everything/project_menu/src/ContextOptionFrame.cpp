/*
 * Builds the common frame of the options pages: the menu background, a large centred title and, on
 * request, a Back button. Pages construct their own widgets and call addBackButton last.
 */
#include "ContextOptionFrame.h"

#include "ContextMenuBackground.h"
#include "FontQuad.h"
#include "Global.h"
#include "Language.h"
#include "MenuButtonBack.h"
#include "TextLabel.h"

ContextOptionFrame::ContextOptionFrame(const std::wstring& title) : titleLabel(nullptr), backButton(nullptr)
{
    bDeleteWhenClosed = true;
    Global* application = getGlobal();
    pBackground = application->menuBackground;

    titleLabel =
        new TextLabel(0.0f, static_cast<float>(bottomEdge), 0.0f, title, application->fontLarge, 0xFFFFFFFFu);
    titleLabel->alignFlags |= FontQuad::ALIGN_VCENTER;
    appendChild(titleLabel);
}

ContextOptionFrame::~ContextOptionFrame() {}

void ContextOptionFrame::addBackButton()
{
    // Back is placed 80 units in from the left edge, which is half its width of 160.
    backButton = new MenuButtonBack(80.0f - rightEdge, static_cast<float>(-bottomEdge), 0.0f,
                                    languageText(TXT_BACK), L"");
    backButton->setWidth(160);
    addNavigable(backButton);
}
