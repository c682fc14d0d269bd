/*
 * Builds the further options of the Hall of Fame and reacts to them each tick. The constructor
 * lays out a title, OK, a world-wide link and the upload and reset buttons. tickContents lets the
 * base class run the widgets and navigation first, then polls reset and upload. Both act on the
 * global application object: the configuration's highscores and network flag, the highlighted row,
 * and the screen stack.
 */
#include "ContextHighscoreOptions.h"

#include "ContextManager.h"
#include "ContextMenuBackground.h"
#include "ContextNetworkWizard.h"
#include "ContextUploadScores.h"
#include "FontQuad.h"
#include "GUIlinkButton.h"
#include "Global.h"
#include "Ixo.h"
#include "Language.h"
#include "MenuButton.h"
#include "MenuButtonBack.h"
#include "Platform.h"
#include "TextLabel.h"

ContextHighscoreOptions::ContextHighscoreOptions() : resetButton(nullptr), uploadButton(nullptr)
{
    Global* application = getGlobal();
    // The screen stack deletes this screen when it closes; it draws over the menu's shared
    // background.
    bDeleteWhenClosed = true;
    pBackground = application->menuBackground;

    const float bottom = static_cast<float>(bottomEdge);
    const float row = static_cast<float>(rowSpacing);

    TextLabel* title = new TextLabel(0.0f, bottom, 0.0f, languageText(TXT_HIGHSCOREOPTIONS),
                                     application->fontLarge, 0xFFFFFFFFu);
    title->alignFlags |= FontQuad::ALIGN_VCENTER;
    appendChild(title);

    // Added first, so it is the first navigable widget.
    MenuButtonBack* ok = new MenuButtonBack(0.0f, -bottom, 0.0f, languageText(TXT_OK), L"");
    ok->setWidth(160);

    // From the top down: the link two rows above the centre, upload one row above it, and reset
    // one row below it.
    GUIlinkButton* worldWide = new GUIlinkButton(0.0f, 2.0f * row, 0.0f, languageText(TXT_WORLDWIDESCORES),
                                                 languageText(TXT_WORLDWIDESCORESHINT));
    worldWide->address = worldWideScoresAddress();

    uploadButton =
        new MenuButton(0.0f, row, 0.0f, languageText(TXT_UPLOADSCORES), languageText(TXT_UPLOADSCORESHINT));

    resetButton =
        new MenuButton(0.0f, -row, 0.0f, languageText(TXT_RESETSCORES), languageText(TXT_RESETSCORESHINT));
    resetButton->confirmText = languageText(TXT_CONFIRM);

    addNavigable(ok);
    addNavigable(worldWide);
    addNavigable(uploadButton);
    addNavigable(resetButton);
}

ContextHighscoreOptions::~ContextHighscoreOptions() {}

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
        // -1 matches no row index, so the Hall of Fame highlights nothing after a reset.
        application->highlightedHighscoreRow = -1;
    }
    // Without a configured network the wizard comes first; Upload is clicked again afterwards.
    if (uploadButton->wasClicked())
    {
        Global* application = getGlobal();
        if (application->configuration.bNetworkConfigured)
            application->contextManager->push(new ContextUploadScores());
        else
            application->contextManager->push(new ContextNetworkWizard());
    }
}
