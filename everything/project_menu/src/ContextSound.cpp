/*
 * Builds the sound page, whose widgets write straight into the configuration record. Leaving the
 * page for good applies the settings and restarts the menu music.
 */
#include "ContextSound.h"

#include "GUIcheckbox.h"
#include "GUIcheckboxApply.h"
#include "GUIoptionList.h"
#include "GUIslider.h"
#include "Global.h"
#include "Language.h"

ContextSound::ContextSound() : ContextOptionFrame(languageText(TXT_SOUND))
{
    GameConfiguration& settings = getGlobal()->configuration;
    const float r = row();
    // The quality list offers values 0 to 2, whose texts are consecutive ids from
    // TXT_ENUMSOUNDQUALITY0.
    addNavigable(new GUIoptionList(64.0f, 2.0f * r, 0.0f, languageText(TXT_SOUNDQUALITY),
                                   languageText(TXT_SOUNDQUALITYHINT), &settings.soundQuality, 0, 2,
                                   TXT_ENUMSOUNDQUALITY0));
    // Both volume sliders run from 0 to MAX_SETTING_STEP.
    addNavigable(new GUIslider(64.0f, r, 0.0f, languageText(TXT_SOUNDVOLUME), L"", &settings.soundVolume, 0,
                               GameConfiguration::MAX_SETTING_STEP));
    addNavigable(new GUIslider(64.0f, 0.0f, 0.0f, languageText(TXT_MUSICVOLUME), L"", &settings.musicVolume,
                               0, GameConfiguration::MAX_SETTING_STEP));
    addNavigable(new GUIcheckbox(-39.0f, -r, 0.0f, languageText(TXT_INGAMEMUSIC),
                                 languageText(TXT_INGAMEMUSICHINT), &settings.bInGameMusic));
    // Mute uses GUIcheckboxApply rather than a plain checkbox.
    addNavigable(new GUIcheckboxApply(-39.0f, -2.0f * r, 0.0f, languageText(TXT_MUTEAUDIO),
                                      languageText(TXT_MUTEAUDIOHINT), &settings.bMuteAudio));
    addNavigable(new GUIcheckbox(-39.0f, -3.0f * r, 0.0f, languageText(TXT_ORIGINALMUSIC),
                                 languageText(TXT_ORIGINALMUSICHINT), &settings.bOriginalMusic));
    addBackButton();
}

ContextSound::~ContextSound() {}

// Only a real close applies the settings and restarts the music. Leaving because another screen
// opens on top does neither.
void ContextSound::onLeave(bool closing)
{
    MenuContext::onLeave(closing);
    if (!closing)
        return;
    Global* application = getGlobal();
    // Settings are applied before the music starts, so the track plays with the new volumes and
    // recording choice.
    application->applySettings(-1, -1);
    application->playMusic(L"musicMenu");
}
