/*
 * Builds the mouse page. It has two GUImouseButton choices, fire and missile, both bound to fields
 * of the shared configuration, and the frame's back button.
 */
#include "ContextMouse.h"

#include "GUImouseButton.h"
#include "Global.h"
#include "Language.h"

ContextMouse::ContextMouse() : ContextOptionFrame(languageText(TXT_DEVICE_MOUSE))
{
    GameConfiguration& settings = getGlobal()->configuration;
    const float r = row();
    // Fire sits at the frame's row() height and the missile choice at y 0. Both share one hint and
    // one range of choices, and both are 192 units wide.
    GUImouseButton* fire = new GUImouseButton(0.0f, r, 0.0f, languageText(TXT_CONTROLSFIRE),
                                              languageText(TXT_CONTROLSMOUSEBUTTONSHINT), &settings.mouseFire,
                                              0, 2, TXT_ENUMCONTROLSMOUSEBUTTON0);
    fire->setWidth(192);
    addNavigable(fire);
    GUImouseButton* missile = new GUImouseButton(0.0f, 0.0f, 0.0f, languageText(TXT_CONTROLSALTFIRE),
                                                 languageText(TXT_CONTROLSMOUSEBUTTONSHINT),
                                                 &settings.mouseMissile, 0, 2, TXT_ENUMCONTROLSMOUSEBUTTON0);
    missile->setWidth(192);
    addNavigable(missile);
    addBackButton();
}

ContextMouse::~ContextMouse() {}
