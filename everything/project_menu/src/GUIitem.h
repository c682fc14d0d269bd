#ifndef GUIITEM_H
#define GUIITEM_H

#include <cstdint>
#include <string>

#include "Renderable.h"

class FontQuad;
class GUItheme;
class SkinFrame;
class Texture;

// A plain framed element in the look of a GUItheme: three nine-slice frames (normal, focused,
// disabled) around the item's content size, a caption placed by the keypad layout, and a hint
// that shows at the bottom of the screen while the pointer is over the item. The style number
// picks the frames (GUItheme::setStyle). Children are placed in the item's local space and
// follow it. Its class record is Renderable's.
//
// Styling: the constructor and restyle copy the theme's inset and margins into the item, let
// the theme set the frames (a style may change the item's copies), then size the frames to
// the content size plus the inset on every side. Style 0 sets no frames: such an item draws
// only its hint, a caption at location 5 and its children.
class GUIitem : public Renderable
{
public:
    // theme is not owned and must outlive the item; style as the theme's setStyle takes it.
    GUIitem(GUItheme* theme, int style);
    // Deletes the three frames.
    ~GUIitem() override;

    // The children, then hover (from the pointer router's hovered object) and colour: the
    // hover amount moves 4 per second toward 1 while hovered and toward 0 otherwise; the
    // colour is the disabled colour while the item or an ancestor is disabled, else the blend
    // of the normal and hover colours by the hover amount.
    void tick(double time, double dt) override;
    // Nothing when hidden. The frame for the item's state (disabled, else focused, else
    // normal), the hint while hovered, the caption, the children.
    void render() override;
    // The item's own visuals, then every child (hidden ones too) gets the item's world matrix
    // as its post-transform.
    void updateVisuals() override;
    // Appends the child and updates the visuals, so that the child takes the item's transform.
    void addChild(IxoBase* child) override;

    // Content size in design units; resizes the frames when there are any.
    void setSize(int width, int height);
    // Replaces the three frames with nine-slice frames of the texture's skins (1 normal,
    // 0 disabled, 2 focused) and the item's frameMargins, at the skins' natural size. The
    // texture needs three skins.
    void setSkins(Texture* texture);
    void setTexts(const std::wstring& caption, const std::wstring& hint, const std::wstring& disabledHint);
    // Styles the item again: the theme's inset and margins, the style, the frame size.
    void restyle(int style);

    int32_t captionLocation;   // keypad place of the caption: 4, 5, 6, 8 beside or on the
                               // frame; -4, -6, -8 inside it (cut with "..." to fit)
    bool bHovered;             // the pointer router's hovered object at the last tick
    std::wstring caption;      // empty for none
    std::wstring disabledHint; // shown while hovered and disabled
    int32_t width;             // content size, design units
    int32_t height;
    int32_t frameInset;      // design units past the content on every side; the theme's
                             // unless the style says otherwise
    int32_t frameMargins[4]; // nine-slice margins: left, top, bottom, right
    GUItheme* pTheme;        // not owned
    SkinFrame* pNormalFrame; // owned, null until a style sets them
    SkinFrame* pFocusFrame;
    SkinFrame* pDisabledFrame;
    double hoverAmount;    // 0 (not hovered) to 1 (fully hovered)
    uint32_t normalColour; // packed colours: bytes R, G, B, A from the least significant
    uint32_t hoverColour;
    uint32_t currentColour; // the caption's colour; opaque white until the first tick
    uint32_t disabledColour;
    std::wstring hint; // shown while hovered and enabled
    FontQuad* pFont;   // the theme's font, for the caption; not owned

private:
    // All three frames to the content size plus the inset on every side, when there are any.
    void resizeFrames();

    GUIitem(const GUIitem&) = delete;
    GUIitem& operator=(const GUIitem&) = delete;
};

#endif
