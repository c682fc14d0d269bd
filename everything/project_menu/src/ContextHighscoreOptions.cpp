#include "ContextHighscoreOptions.h"

#include "ContextMenuBackground.h"
#include "FontQuad.h"
#include "GUIlinkButton.h"
#include "Global.h"
#include "Ixo.h"
#include "Language.h"
#include "MenuButton.h"
#include "MenuButtonBack.h"
#include "Platform.h"
#include "TextLabel.h"

ContextHighscoreOptions::ContextHighscoreOptions() : resetButton(nullptr)
{
    Global* application = getGlobal();
    bDeleteWhenClosed = true;
    pBackground = application->menuBackground;

    const float bottom = static_cast<float>(bottomEdge);
    const float row = static_cast<float>(rowSpacing);

    TextLabel* title = new TextLabel(0.0f, bottom, 0.0f, languageText(TXT_HIGHSCOREOPTIONS), application->fontLarge,
                                     0xFFFFFFFFu);
    title->alignFlags |= FontQuad::ALIGN_VCENTER;
    appendChild(title);

    MenuButtonBack* ok = new MenuButtonBack(0.0f, -bottom, 0.0f, languageText(TXT_OK), L"");
    ok->setWidth(160);

    GUIlinkButton* worldWide =
        new GUIlinkButton(0.0f, 2.0f * row, 0.0f, languageText(TXT_WORLDWIDESCORES), languageText(TXT_WORLDWIDESCORESHINT));
    worldWide->address = worldWideScoresAddress();

    resetButton = new MenuButton(0.0f, -row, 0.0f, languageText(TXT_RESETSCORES), languageText(TXT_RESETSCORESHINT));
    resetButton->confirmText = languageText(TXT_CONFIRM);

    addNavigable(ok);
    addNavigable(worldWide);
    addNavigable(resetButton);
}

ContextHighscoreOptions::~ContextHighscoreOptions()
{
}

std::wstring ContextHighscoreOptions::worldWideScoresAddress()
{
    return std::wstring(L"http://") + WEB_SERVER_HOST + L"/vok/highscoretable.php";
}

void ContextHighscoreOptions::tickContents(double time, double dt)
{
    MenuContext::tickContents(time, dt);
    // A click counts only after YES in the button's confirmation box.
    if (resetButton->wasClicked())
    {
        Global* application = getGlobal();
        application->configuration.resetHighscores();
        application->highlightedHighscoreRow = -1;
    }
}
