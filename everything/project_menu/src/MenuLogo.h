#ifndef MENULOGO_H
#define MENULOGO_H

#include "Renderable.h"
#include "TimedSprite.h"

// The game's title logo: the title image ("logo:0") and, 130 units below it in the logo's own
// space, a subtitle line that takes turns between two images ("logo:1", "logo:2"), each growing
// in vertically for a second, standing for two and shrinking away during the fourth.
//
// The logo itself has no skin: it draws its two parts, each with the logo's world transform as
// its post-transform, so moving or scaling the logo moves and scales both. A TimedSprite with its
// defaults (no delay, no fades, an endless duration), so it stays fully opaque.
//
// States: 1 (no subtitle yet, 2 seconds) -> 2 ("logo:1", 4 seconds) -> 3 ("logo:2", 4 seconds)
// -> 2 -> 3 ... for as long as the logo lives. Not a registered class.
class MenuLogo : public TimedSprite
{
public:
    enum
    {
        STATE_WAITING = 1, // nothing under the title yet
        STATE_FIRST = 2,   // the first subtitle image
        STATE_SECOND = 3   // the second subtitle image
    };

    static constexpr double WAIT_DURATION = 2.0;      // seconds of state 1
    static constexpr double SUBTITLE_DURATION = 4.0;  // seconds of states 2 and 3
    static constexpr float SUBTITLE_OFFSET = -130.0f; // subtitle's y in the logo's own space

    // Fatal when "logo:0" is missing; starts in state 1.
    explicit MenuLogo(bool showSubtitle);
    ~MenuLogo() override;

    // The sprite's timing, the colour handed to both parts and, in states 2 and 3, the
    // subtitle's vertical grow and shrink.
    void tick(double time, double dt) override;
    // The title, then the subtitle when shown.
    void render() override;
    // The logo's transform, then each part's post-transform from it.
    void updateVisuals() override;
    // Switches the subtitle image and schedules the next state.
    void onStateChange() override;

    // The subtitle's vertical scale after t seconds in state 2 or 3: eases out from 0 to 1
    // during the first second, 1 until the third, eases in back to 0 during the fourth.
    static float subtitleGrowth(double t);

    bool showSubtitle;   // the subtitle part is drawn
    Renderable title;    // "logo:0"
    Renderable subtitle; // no skin in state 1, "logo:1" in state 2, "logo:2" in state 3

private:
    MenuLogo(const MenuLogo&) = delete;
    MenuLogo& operator=(const MenuLogo&) = delete;
};

#endif
