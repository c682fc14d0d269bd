/*
 * Builds the gameplay options page from three widgets, each bound by pointer to a field of the
 * global configuration, so a change writes straight into it; a back button ends the page.
 */
#include "ContextGameplay.h"

#include "GUIcheckbox.h"
#include "GUIoptionList.h"
#include "Global.h"
#include "Language.h"

ContextGameplay::ContextGameplay() : ContextOptionFrame(languageText(TXT_GAMEPLAY))
{
    GameConfiguration& settings = getGlobal()->configuration;
    const float r = row();
    // The difficulty list stands one row above the centre, and the two checkboxes stand at the
    // centre and one row below it.
    addNavigable(new GUIoptionList(64.0f, r, 0.0f, languageText(TXT_DIFFICULTY), L"", &settings.difficulty, 0,
                                   1, TXT_ENUMDIFFICULTY0));
    addNavigable(new GUIcheckbox(-39.0f, 0.0f, 0.0f, languageText(TXT_SHAREDLIVES),
                                 languageText(TXT_SHAREDLIVESHINT), &settings.bSharedLives));
    addNavigable(new GUIcheckbox(-39.0f, -r, 0.0f, languageText(TXT_ALLOWCHEATS),
                                 languageText(TXT_ALLOWCHEATSHINT), &settings.bAllowCheats));
    addBackButton();
}

ContextGameplay::~ContextGameplay() {}
