/*
 * Lays out the advanced video page and applies it when the page closes. listedModes walks the
 * graphics device's linked list of video modes, and the constructor turns that list into modeNames
 * and an initial selectedMode. The option list and the checkboxes write straight into selectedMode
 * and the configuration flags. tickContents keeps letterbox tied to full screen. onLeave reads the
 * mode list again to turn the chosen index into a width and height for applySettings.
 */
#include "ContextAdvancedGraphics.h"

#include "GUIcheckbox.h"
#include "GUIoptionList.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "Language.h"
#include "VideoMode.h"

namespace
{
// The video device's modes in list order.
std::vector<VideoMode*> listedModes()
{
    std::vector<VideoMode*> modes;
    IxoGraphics* graphics = getIXO()->graphics;
    // Without a graphics device the list is empty, so the option list's range becomes 0 to -1 and
    // onLeave passes -1, -1.
    if (!graphics)
        return modes;
    for (BasicLink* node = graphics->videoModes.firstChild; node; node = node->next)
        modes.push_back(static_cast<VideoMode*>(node));
    return modes;
}
}

ContextAdvancedGraphics::ContextAdvancedGraphics()
    : ContextOptionFrame(languageText(TXT_ADVANCEDOPTIONS)), selectedMode(0), fullScreenBox(nullptr),
      letterboxBox(nullptr)
{
    IxoGraphics* graphics = getIXO()->graphics;
    const std::vector<VideoMode*> modes = listedModes();
    // Each match overwrites the last, so the last mode whose size equals the current video size is
    // selected; with no match selectedMode stays 0.
    for (size_t i = 0; i < modes.size(); ++i)
    {
        modeNames.push_back(modes[i]->toString());
        if (graphics && modes[i]->width == graphics->videoModeWidth &&
            modes[i]->height == graphics->videoModeHeight)
            selectedMode = static_cast<int32_t>(i);
    }

    GameConfiguration& settings = getGlobal()->configuration;
    addNavigable(new GUIoptionList(0.0f, 125.0f, 0.0f, languageText(TXT_VIDEOMODE),
                                   languageText(TXT_VIDEOMODEHINT), &selectedMode, 0,
                                   static_cast<int32_t>(modeNames.size()) - 1, &modeNames));
    // The column of boxes on the left, letterbox beside full screen; MenuItem mirrors x in a
    // right-to-left language.
    fullScreenBox = new GUIcheckbox(-103.0f, 25.0f, 0.0f, languageText(TXT_FULLSCREEN),
                                    languageText(TXT_FULLSCREENHINT), &settings.bFullScreen);
    addNavigable(fullScreenBox);
    letterboxBox = new GUIcheckbox(103.0f, 25.0f, 0.0f, languageText(TXT_LETTERBOX),
                                   languageText(TXT_LETTERBOXHINT), &settings.bAllowLetterbox);
    addNavigable(letterboxBox);
    addNavigable(new GUIcheckbox(-103.0f, -25.0f, 0.0f, languageText(TXT_VSYNC), languageText(TXT_VSYNCHINT),
                                 &settings.bUseVSync));
    addNavigable(new GUIcheckbox(-103.0f, -75.0f, 0.0f, languageText(TXT_BILINEARFILTER),
                                 languageText(TXT_BILINEARFILTERHINT), &settings.bBilinearFilter));
    addNavigable(new GUIcheckbox(-103.0f, -125.0f, 0.0f, languageText(TXT_SHOWFPS),
                                 languageText(TXT_SHOWFPSHINT), &settings.bShowFps));
    addBackButton();
}

ContextAdvancedGraphics::~ContextAdvancedGraphics() {}

void ContextAdvancedGraphics::tickContents(double time, double dt)
{
    MenuContext::tickContents(time, dt);
    // Read through the box's own value each frame, so turning full screen off greys out letterbox
    // in the same frame.
    letterboxBox->bInactive = !*fullScreenBox->pValue;
}

void ContextAdvancedGraphics::onLeave(bool closing)
{
    MenuContext::onLeave(closing);
    // A leave that is not a close applies nothing.
    if (!closing)
        return;
    // The list is read afresh and the index checked against it; an index outside the list sends
    // -1, -1 instead of a size.
    const std::vector<VideoMode*> modes = listedModes();
    if (selectedMode >= 0 && static_cast<size_t>(selectedMode) < modes.size())
        getGlobal()->applySettings(modes[static_cast<size_t>(selectedMode)]->width,
                                   modes[static_cast<size_t>(selectedMode)]->height);
    else
        getGlobal()->applySettings(-1, -1);
}
