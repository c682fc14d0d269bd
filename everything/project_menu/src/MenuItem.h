#ifndef MENUITEM_H
#define MENUITEM_H

#include <cstdint>
#include <string>

#include "MenuNavigable.h"
#include "Renderable.h"
#include "Vector3.h"

class FontQuad;
class Texture;

// The game-styled menu widget: a nine-slice frame (the item's own skin) with a caption beside,
// above or inside it, a highlight frame that fades in with the hover, a squash-and-stretch pulse
// when pressed and the hint line at the bottom of the screen while hovered.
//
// Widgets take no callbacks: onClick raises bClicked, and the owning screen polls wasClicked in
// its tickContents. A plain MenuItem never clicks by itself; MenuButton and the value widgets
// decide when onClick runs. Layouts are written for left-to-right languages: in a right-to-left
// language the constructor negates x. Not a registered class.
class MenuItem : public MenuNavigable
{
public:
    enum
    {
        CAPTION_LEFT = 4,   // left of the frame, right-aligned
        CAPTION_INSIDE = 5, // centred inside the frame, shrunk to fit
        CAPTION_RIGHT = 6,  // right of the frame
        CAPTION_ABOVE = 8   // centred above the frame
    };

    // x, y, z: world position for a left-to-right layout. Frame and highlight come from the
    // required texture "gui-game-editbox", 256 units wide.
    MenuItem(float x, float y, float z, const std::wstring& caption, const std::wstring& hint);
    // The frames go with their renderables (both owned).
    ~MenuItem() override;

    // Hover, hover fade, pulse and caption colour; the context's pointer must be current.
    void tick(double time, double dt) override;
    // Shadow, frame, highlight, value, hint and caption. Fatal on an unknown captionLocation.
    void render() override;
    // Index 0: a quarter of the frame's height below the item's centre, as its context's camera
    // shows it; (-1, -1, -1) otherwise. bFocusable is not consulted.
    Vector3 focusPoint(int index) override;

    // The value widgets draw their value here (world position of the item); nothing in MenuItem.
    virtual void drawValue(float x, float y, float z);
    // bClicked and the click sound (required sound "mouseClick").
    virtual void onClick();

    // The clicked flag, cleared by the call.
    bool wasClicked();
    // Frame and highlight to a width (design units), keeping the source skin's height.
    void setWidth(int width);
    // Moves item and highlight (world coordinates, taken as given).
    void setPosition(float x, float y, float z);
    // Replaces frame (skin 0) and highlight (skin 1) with nine-slice frames of the texture, with
    // margins in design units.
    void setSkins(Texture* texture, int left, int top, int bottom, int right);
    // The scale that fits a text into the frame: w = trunc(frame width - frame height); 1 when
    // w <= 10 or the text is not wider than w, else w / text width.
    float fitTextScale(const std::wstring& text);

    float baseScale;         // scale around which the pulse works; divides the hover offset
    int32_t captionLocation; // CAPTION_*; any other value is fatal at render
    bool bInactive;          // greyed out: no highlight, no pulse, inactiveHint; buttons ignore presses
    bool bShadow;            // drop shadows under frame and caption
    bool bHovered;           // the pointer is over the frame; refreshed every tick
    std::wstring caption;
    std::wstring hint;         // shown at the bottom of the screen while hovered
    std::wstring inactiveHint; // shown instead while inactive
    bool bClicked;             // raised by onClick, cleared by wasClicked
    double hoverAmount;        // hover blend 0..1
    uint8_t normalColour[4];   // caption R, G, B, A at hover 0
    uint8_t hoverColour[4];    // caption at hover 1
    uint8_t currentColour[4];  // caption of the current frame
    uint8_t inactiveColour[4]; // caption while inactive
    FontQuad* font;            // caption and value font; not owned
    Renderable highlight;      // highlight frame, drawn with alpha = hoverAmount
    float clickPulse;          // 1 right after a press, falling at 4 per second to 0

protected:
    // Draws a text through a temporary renderable at a world point, with the item's rotation,
    // the given scale and colour, and, when shadowed and bShadow, a black shadow 2 units below.
    void drawItemText(const std::wstring& text, int flags, const Vector3& at, const Vector3& textScale,
                      const uint8_t colour[4], bool shadowed);

private:
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;
};

#endif
