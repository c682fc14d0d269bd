#ifndef GUITHEME_H
#define GUITHEME_H

#include <cstdint>

class FontQuad;
class GUIitem;
class Texture;

// A look for themed items (GUIitem): which frame textures a style number stands for, how far
// frames reach past an item's content, the nine-slice margins of those frames, and the caption
// font. Not an object of the engine's tree; the application object owns one of each kind for
// the whole run. A theme owns nothing: its textures are named resources and its font is one of
// the application object's fonts.
class GUItheme
{
public:
    // Every member 0 or null; the kinds set their own values.
    GUItheme();
    virtual ~GUItheme();

    // Gives the item the frames of a style (GUIitem::setSkins with a named texture); a style
    // the theme does not know is the fatal error "Unhandled style".
    virtual void setStyle(GUIitem& item, int style) = 0;

    // Registers the frame textures that the themes name ("gui-invisible", "gui-standard-...",
    // "gui-minimal-generic"; three skins each) the way the loader registers textures: the
    // texture under its name and each skin as "<name>:<index>", parented to the application
    // object's resource node. The files are gfx/gui/theme/<name>.tga of the main archive. No
    // loading step names them, so the application object calls this right before it creates
    // the themes; a name that is already registered is left as it is.
    static void registerTextures();

    // The standard look's frame texture of each style (0, which keeps an item's frames, none);
    // with the minimal look's generic frame these are every texture a style names.
    static const int STYLE_COUNT = 12;
    static const wchar_t* const standardStyleTextures[STYLE_COUNT];

    int32_t captionGap;      // design units between a frame's edge and a caption beside it,
                             // or from the edge to a caption inside it
    int32_t frameInset;      // design units added on every side of an item's content size
    int32_t frameMargins[4]; // nine-slice margins of the frames: left, top, bottom, right
    FontQuad* pFont;         // caption font; not owned

protected:
    // A kind's values: caption gap, frame inset and one margin for every side (design units), and
    // its caption font (one of the application object's, or null without one).
    GUItheme(int32_t gap, int32_t inset, int32_t margin, FontQuad* font);

    // Whether a style number is one the themes know (0 to STYLE_COUNT - 1).
    static bool isKnownStyle(int style) { return style >= 0 && style < STYLE_COUNT; }

    // The registered texture of that name; missing is fatal (ResourceManager::find), and so is
    // a resource of that name that is not a texture.
    static Texture* findTexture(const wchar_t* name);

private:
    GUItheme(const GUItheme&) = delete;
    GUItheme& operator=(const GUItheme&) = delete;
};

#endif
