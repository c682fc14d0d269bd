/*
 * Builds the credits screen. The constructor takes the menu background, marks the screen to close
 * on any key or after SHOW_SECONDS of its clock and to be deleted then, and adds two children: the
 * version label and the credits scroller.
 */
#include "ContextAbout.h"

#include "ContextMenuBackground.h"
#include "CreditsScroller.h"
#include "FontQuad.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "Platform.h"
#include "TextLabel.h"
#include "WideString.h"

namespace
{
const double SHOW_SECONDS = 33.0; // the screen closes by itself after this much of its clock
}

ContextAbout::ContextAbout() : scroller(nullptr)
{
    Global* application = getGlobal();
    Ixo* ixo = getIXO();
    pBackground = application->menuBackground;
    bDeleteWhenClosed = true;
    bAnyKeyCloses = true;
    endTime = SHOW_SECONDS;

    // Without a graphics device the design constants give the size. Half the width right and half
    // the height down, less a few units, with right and bottom alignment, puts the label in the
    // bottom-right corner.
    const int width = ixo->graphics ? ixo->graphics->designWidth : IxoGraphics::DESIGN_WIDTH;
    const int height = ixo->graphics ? ixo->graphics->designHeight : IxoGraphics::DESIGN_HEIGHT;
    TextLabel* version = new TextLabel(width / 2.0f - 4.0f, -height / 2.0f + 2.0f, 0.0f, versionText(),
                                       application->fontSmall, 0xFFFFFFFFu);
    version->bShadow = false;
    version->alignFlags = FontQuad::ALIGN_RIGHT | FontQuad::ALIGN_BOTTOM;
    appendChild(version);

    scroller = new CreditsScroller();
    // The credits are built before the scroller joins the screen.
    scroller->build();
    appendChild(scroller);
}

ContextAbout::~ContextAbout() {}

std::wstring ContextAbout::versionText()
{
    return formatString(L"%s %dx", getBuildDescription().c_str(), getIXO()->hq2x);
}
