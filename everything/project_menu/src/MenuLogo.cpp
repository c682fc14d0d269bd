/*
 * Draws a title image with a subtitle under it, driven by TimedSprite's state timer. The
 * constructor loads the title skin and enters the wait state. Each time a state begins,
 * onStateChange picks the subtitle skin and queues the next state. tick copies the sprite's colour
 * into both parts and scales the subtitle vertically by the time spent in the current state.
 * updateVisuals passes the logo's transform to both parts, and render draws the parts instead of a
 * skin of its own.
 */
#include "MenuLogo.h"

#include <algorithm>

#include "ResourceManager.h"
#include "Skin.h"

namespace
{
Skin* requiredSkin(const wchar_t* name)
{
    return static_cast<Skin*>(getResourceManager()->find(name, true));
}
}

MenuLogo::MenuLogo(bool bShowSubtitle) : showSubtitle(bShowSubtitle)
{
    title.pSkin = requiredSkin(L"logo:0");
    subtitle.position = Vector3(0.0f, SUBTITLE_OFFSET, 0.0f);
    updateVisuals();
    setState(STATE_WAITING, 0.0);
}

MenuLogo::~MenuLogo() {}

float MenuLogo::subtitleGrowth(double t)
{
    double g = 1.0;
    // Worked values: t = 0.5 gives 0.75, t = 2 gives 1 and t = 3.5 gives 0.75.
    if (t < 1.0)
        g = 1.0 - (1.0 - t) * (1.0 - t);
    else if (t > 3.0)
        g = 1.0 - (t - 3.0) * (t - 3.0);
    // The clamp keeps times past four seconds at 0; for example, t = 4.5 would otherwise give
    // -1.25.
    return static_cast<float>(std::clamp(g, 0.0, 1.0));
}

void MenuLogo::tick(double time, double dt)
{
    TimedSprite::tick(time, dt);
    // The parts draw themselves, so the sprite's colour has to be copied into them each tick.
    for (int i = 0; i < 4; ++i)
    {
        title.color[i] = color[i];
        subtitle.color[i] = color[i];
    }
    if (state == STATE_FIRST || state == STATE_SECOND)
    {
        // setPostScale updates the part's visuals.
        subtitle.setPostScale(1.0f, subtitleGrowth(timeInState), 1.0f);
    }
}

void MenuLogo::render()
{
    title.render();
    if (showSubtitle)
        subtitle.render();
}

void MenuLogo::updateVisuals()
{
    TimedSprite::updateVisuals();
    // setPostXform updates the part's visuals.
    title.setPostXform(&Xform);
    subtitle.setPostXform(&Xform);
}

void MenuLogo::onStateChange()
{
    TimedSprite::onStateChange();
    switch (state)
    {
    case STATE_WAITING:
        // Each state schedules its successor when it begins, so states 2 and 3 alternate.
        setState(STATE_FIRST, WAIT_DURATION);
        break;
    case STATE_FIRST:
        subtitle.pSkin = requiredSkin(L"logo:1");
        subtitle.updateVisuals();
        setState(STATE_SECOND, SUBTITLE_DURATION);
        break;
    case STATE_SECOND:
        subtitle.pSkin = requiredSkin(L"logo:2");
        subtitle.updateVisuals();
        setState(STATE_FIRST, SUBTITLE_DURATION);
        break;
    default:
        break;
    }
}
