/*
 * Sets up the start scene: the burger joint, one PlayerLaunch for each of players 0 and 1, a
 * blinking title near the top (y 90) and a steady hint near the bottom (y 460).
 */
#include "ContextStart.h"

#include "Banner.h"
#include "GameGlobal.h"
#include "Language.h"
#include "PlayerLaunch.h"
#include "SurfaceChain.h"

namespace
{

const double BANNER_SECONDS = 1000.0; // for as long as the scene can last
const int TITLE_BLINK = 10;           // drawn frames

} // namespace

ContextStart::ContextStart()
{
    // Keys must reach the PlayerLaunch children to join players, so they must not end the scene.
    bAnyKeyCloses = false;
    GameGlobal* global = getGameGlobal();
    appendChild(new Sprite(320.0, 240.0, global->bmpBurgerJoint->getSurf(0)));
    appendChild(new PlayerLaunch(0));
    appendChild(new PlayerLaunch(1));
    Banner* title = new Banner(global->gameFontLarge, 90);
    // The title alternates every 10 drawn frames; the hint below passes 0 and so stays lit.
    title->setText(languageText(TXT_CHOOSEPLAYERS1), BANNER_SECONDS, TITLE_BLINK);
    appendChild(title);
    Banner* hint = new Banner(global->gameFontSmall, 460);
    hint->setText(languageText(TXT_CHOOSEPLAYERS2), BANNER_SECONDS, 0);
    appendChild(hint);
}

ContextStart::~ContextStart() {}
