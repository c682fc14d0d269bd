/*
 * Builds the mission page: a title, new-mission, continue and back buttons, and in touch input
 * mode a block describing the control and firing methods. Continue is enabled only when the
 * profile has a saved game. In that case new mission first asks for confirmation, and continue
 * shows a hint naming what would be resumed. tickContents polls both buttons after the menu's own
 * tick. Either button starts a new GameController and marks the page finished.
 */
#include "ContextMission.h"

#include <algorithm>

#include "ContextMenuBackground.h"
#include "FontQuad.h"
#include "GameController.h"
#include "GameConfiguration.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoAudio.h"
#include "IxoGraphics.h"
#include "IxoInput.h"
#include "Language.h"
#include "Logger.h"
#include "MenuButton.h"
#include "MenuButtonBack.h"
#include "ProfileData.h"
#include "SaveGameData.h"
#include "TextBlock.h"
#include "TextLabel.h"
#include "WideString.h"

namespace
{
const int BACK_BUTTON_WIDTH = 160;      // design units
const double CONTINUE_MUSIC_FADE = 1.0; // seconds to silence the menu music on continue

ProfileData& currentProfile()
{
    return getGlobal()->profiles.currentProfile();
}

std::wstring difficultyName(const SaveGameData& record)
{
    // Difficulty texts are consecutive ids from TXT_ENUMDIFFICULTY0, so the stored difficulty,
    // read with peek, selects one by offset.
    return languageText(TXT_ENUMDIFFICULTY0 + record.difficulty.peek());
}
}

std::wstring ContextMission::continueHint(const ProfileData& profile)
{
    // Only records that can be continued are named; their difficulty and system lie within the
    // texts (SaveGameData::isUsable).
    const SaveGameData& continuePoint = profile.savedGames[START_CONTINUE];
    // A usable continue record takes precedence over a checkpoint. Its wave is shown one-based, so
    // wave 0 reads as 1.
    if (continuePoint.isUsable())
        return formatString(L"%s, %s %d", difficultyName(continuePoint).c_str(),
                            languageText(TXT_WAVEDEFAULT), continuePoint.wave + 1);
    const SaveGameData& checkpoint = profile.savedGames[START_CHECKPOINT];
    if (checkpoint.isUsable())
    {
        // The run goes on in the system after the saved one; the Sun is the last planet name, so
        // a checkpoint inside the last system (never written, but a file may hold one) names it.
        const int lastPlanet = TXT_PLANETNAME11 - TXT_PLANETNAME2;
        return formatString(L"%s, %s", difficultyName(checkpoint).c_str(),
                            languageText(TXT_PLANETNAME2 + std::min(checkpoint.system, lastPlanet)));
    }
    // Empty when neither record is usable.
    return std::wstring();
}

ContextMission::ContextMission() : newMissionButton(nullptr), continueButton(nullptr)
{
    Global* application = getGlobal();
    bDeleteWhenClosed = true;
    pBackground = application->menuBackground;

    // The row spacing and edges are converted to float once for the positions below.
    const float s = static_cast<float>(rowSpacing);
    const float right = static_cast<float>(rightEdge);
    const float bottom = static_cast<float>(bottomEdge);

    TextLabel* title =
        new TextLabel(0.0f, bottom, 0.0f, languageText(TXT_STARTGAME), application->fontLarge, 0xFFFFFFFFu);
    title->alignFlags |= FontQuad::ALIGN_VCENTER;
    appendChild(title);

    // The new-mission button sits one row spacing from the continue button, which is at y 0.
    newMissionButton = new MenuButton(0.0f, s, 0.0f, languageText(TXT_SOLONEWGAME), L"");
    addNavigable(newMissionButton);
    continueButton = new MenuButton(0.0f, 0.0f, 0.0f, languageText(TXT_SOLOCONTINUEGAME), L"");
    addNavigable(continueButton);

    const ProfileData& profile = currentProfile();
    // Starting anew clears the saved games, so with a save present the new button asks for
    // confirmation first. Without one, continue is inactive and shows why.
    if (profile.hasSavedGame())
    {
        newMissionButton->confirmTitle = languageText(TXT_CONFIRM);
        newMissionButton->confirmText = languageText(TXT_SOLONEWGAMECONFIRM);
        continueButton->hint = continueHint(profile);
    }
    else
    {
        continueButton->bInactive = true;
        continueButton->inactiveHint = languageText(TXT_SOLOCONTINUEGAMEHINTDISABLED);
    }

    // Placed at x 80 - rightEdge and y -bottomEdge, the title's opposite edge, with a fixed width
    // of 160.
    MenuButtonBack* back = new MenuButtonBack(80.0f - right, -bottom, 0.0f, languageText(TXT_BACK), L"");
    back->setWidth(BACK_BUTTON_WIDTH);
    addNavigable(back);

    Ixo* ixo = getIXO();
    // input may be null, so it is checked before its mode is read.
    if (ixo->input && ixo->input->inputMode == IxoInput::INPUT_MODE_TOUCH)
    {
        // How the ship is steered and fired on a touchscreen, and where to change it.
        const GameConfiguration& settings = application->configuration;
        const std::wstring text =
            formatString(L"%s|%s||%s", languageText(TXT_ENUMCONTROLMETHOD0DESC + settings.controlMethod),
                         languageText(TXT_ENUMFIRINGMETHOD0DESC + settings.firingMethod),
                         languageText(TXT_CONTROLMETHODCHANGE));
        // The label lives on the stack. Only the TextBlock built from it becomes a child.
        TextLabel source(0.0f, -2.0f * s, 0.0f, text, application->fontSmall, 0xFFFFFFFFu);
        source.alignFlags = 5;
        source.bShadow = false;
        // Without a graphics object the layout falls back to the default design width.
        const int width = ixo->graphics ? ixo->graphics->designWidth : IxoGraphics::DESIGN_WIDTH;
        appendChild(new TextBlock(&source, width, -1));
    }
}

ContextMission::~ContextMission() {}

void ContextMission::tickContents(double time, double dt)
{
    MenuContext::tickContents(time, dt);

    if (newMissionButton->wasClicked())
    {
        // The saved run is gone from the moment the player chose a new one, whatever happens next.
        currentProfile().clearSavedGames();
        getGlobal()->profiles.saveSoon();
        startMission(START_NEW, nullptr);
        // Once finished, the page is deleted by the stack, since bDeleteWhenClosed is set.
        bFinished = true;
    }
    if (continueButton->wasClicked())
    {
        ProfileData& profile = currentProfile();
        Ixo* ixo = getIXO();
        if (ixo->audio)
            ixo->audio->fadeMusic(0.0f, CONTINUE_MUSIC_FADE);
        // The same preference as continueHint: the continue record first, then the checkpoint. If
        // neither is usable, no game starts but the page still finishes.
        if (profile.savedGames[START_CONTINUE].isUsable())
            startMission(START_CONTINUE, &profile.savedGames[START_CONTINUE]);
        else if (profile.savedGames[START_CHECKPOINT].isUsable())
            startMission(START_CHECKPOINT, &profile.savedGames[START_CHECKPOINT]);
        bFinished = true;
    }
}

void ContextMission::startMission(int type, SaveGameData* record)
{
    // record is null for a new run, so the logged wave falls back to 0.
    LOG_FUNCTION(L"startMission", L"Mission start type %d (wave %d).", type, record ? record->wave : 0);
    // The page keeps no pointer to the controller after start.
    GameController* game = new GameController();
    game->start(type, record);
}
