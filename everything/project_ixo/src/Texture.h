#ifndef TEXTURE_H
#define TEXTURE_H

#include <cstdint>
#include <string>
#include <vector>

#include "IxoBase.h"
#include "PixelPoint.h"
#include "PixelRect.h"
#include "SpriteSheetRecord.h"

class MemoryImageFile;
class Skin;

// An OpenGL texture that is also an object of the tree (class "Texture", no factory). Made from
// an image file with its sprite-sheet description, from an image in memory, or empty at a size;
// it owns its skins in sprite-sheet order (skin i is the description's "Skin i").
//
// Sizes: the OpenGL texture is realWidth x realHeight, powers of two; with the video device's
// 256-pixel simulation (the default) each side is first rounded up to a multiple of 256 and
// capped at 256 x hq2x (512 x hq2x with FLAG_LARGE_CAP). An image larger than that is halved
// until it fits (FLAG_HALVE; the texture keeps its design size through scaleFactor) or split
// over tile textures, children of tileHolder in row-major order, with every skin rebuilt as a
// TiledQuadSkin over the tiles.
//
// Storage: an image from a file whose every pixel is grey (red = green = blue) is kept by OpenGL
// as luminance and alpha, two bytes a texel instead of four; OpenGL hands such a texel on as
// (L, L, L, A), the very colour of the RGBA texel, so what is drawn stays the same. Every other
// texture, canvases and images from memory among them, is RGBA.
//
// Life: the pixels live in OpenGL only. The texture gives its OpenGL object up when the
// presentation is lost and on memory warnings (when not used in this or the previous frame),
// and creates and fills it again on its next use, from its file or its kept source image; using
// any tile of a tiled texture restores the whole texture. With the engine's delayed loading
// nothing is decoded until the first use (in archive mode the size comes from the packed
// description, so building a texture reads no image at all).
class Texture : public IxoBase
{
public:
    // Construction flags.
    enum
    {
        FLAG_FORCE_ALPHA = 1, // bHasAlpha whatever the image says
        FLAG_HALVE = 2,       // an oversized image is halved instead of tiled
        FLAG_LARGE_CAP = 4,   // the simulation's cap is 512 x hq2x
        FLAG_KEEP_SOURCE = 8, // keep a source image (delayed-loading file image, or a canvas)
        FLAG_NO_DITHER = 16   // never dithered for a display of 16 bits or less
    };

    // From an image file and its sprite-sheet description (".ini" on disk, ".ini.preload" in
    // the archives). A missing file or undecodable image is fatal.
    Texture(const std::wstring& fileName, int flags);
    // Empty, of that size in pixels (at most the cap), with one whole-area Quad; with
    // FLAG_KEEP_SOURCE a canvas image of the real size whose pixels the owner writes.
    Texture(int32_t width, int32_t height, int flags);
    // From an image in memory, copied into a kept source image; one whole-area Quad.
    Texture(MemoryImageFile* image, int flags);
    // Fatal: textures cannot be created by name.
    Texture();
    ClassInfo* getClass() const override;
    ~Texture() override;

    static ClassInfo* staticClass();

    // Purges when the engine goes from inactive (2) to presentation lost (1).
    void onIXOmodeChange(int oldMode, int newMode) override;
    // Purges when not used in this frame or the previous one.
    void onMemoryWarning() override;

    // The size rules (members set) and, unless bSizesOnly, a new OpenGL texture of the real
    // size whose padding's last row and column are transparent black.
    void createEmptyTexture(int32_t w, int32_t h, int flags, bool bSizesOnly);
    // Uploads if needed, binds to GL_TEXTURE_2D and counts the texture once per frame.
    void useTexture();
    // Uploads a rectangle of source (whole when null) at point ((rect.left, rect.top) when
    // null). A rectangle needs scaleFactor 1; the destination must fit the real size.
    void copyImageData(MemoryImageFile* source, const PixelRect* sourceRect, const PixelPoint* destPoint);
    // The kept source image with its pixels loaded; asserts that there is one.
    MemoryImageFile* getSavedSourceData();
    // Texture coordinates of a pixel rectangle, out = {left, top, right, bottom}: pixels over
    // hq2x x the design size.
    void getUVRect(int32_t left, int32_t top, int32_t bottom, int32_t right, float out[4]) const;
    // Gives up the OpenGL object; skins, sizes and the kept image stay.
    void purge();
    // The two halves of restoring a purged texture (with its tiles). reloadImageData uploads
    // decoded (the file's image, taken over) when given, else decodes the file itself.
    void recreateTexture();
    void reloadImageData(MemoryImageFile* decoded = nullptr);
    // The restore walk on its own: from a tile it restores the tiled texture it belongs to.
    void ensureUploaded();

    // The sprite-sheet record of the texture's file (SpriteSheetRecord.h has both forms).
    static SpriteSheetRecord readSpriteSheet(const Texture* texture);
    // One Quad per record entry, appended to the texture's skins in record order.
    static void buildSkins(Texture* texture, const SpriteSheetRecord& record);

    bool hasGLTexture() const; // glTexHandle names a live OpenGL texture
    // Whether every pixel of an image is grey, so that luminance and alpha hold it whole.
    static bool isGreyImage(const MemoryImageFile* image);
    Skin* getSkin(int index) const
    {
        return index >= 0 && static_cast<size_t>(index) < skins.size() ? skins[static_cast<size_t>(index)]
                                                                       : nullptr;
    }

    int32_t width; // design units: realWidth / hq2x, times scaleFactor after halving
    int32_t height;
    int32_t requestedWidth; // pixels asked for (the image's size)
    int32_t requestedHeight;
    std::vector<Skin*> skins; // owned, in sprite-sheet order
    bool bHasAlpha;           // meaningful alpha; an opaque texture draws without blending
    IxoBase* tileHolder;      // child; its children are the tile textures, row-major
    std::wstring name;        // empty, "file@(x,y)" for a tile, or the owner's name
    int32_t lastUsedFrame;    // engine frame number of the last useTexture; 0 never
    int32_t realWidth;        // pixels of the OpenGL texture, a power of two
    int32_t realHeight;
    int32_t scaleFactor;               // 1, doubled per halving of the source image
    MemoryImageFile* pSavedSourceData; // owned, may be null
    std::wstring fileName;             // the image; empty for textures made from memory or a size
    int flags;                         // construction flags
    bool bReadFromDisk;                // the FileManager's flag at construction, in force for re-reads
    uint32_t glTexHandle;              // OpenGL texture name; 0 none
    int32_t glInternalFormat;          // GL_RGBA8, or GL_LUMINANCE8_ALPHA8 for a grey image (tiles too)
    // Bytes this texture added to residentTextureBytes when it made its OpenGL texture, given back
    // at purge even when OpenGL no longer knows the name (a lost context); 0 none.
    int64_t residentBytes;

private:
    void initMembers(int flags);
    void addWholeAreaQuad();
    void buildTiles();
    int32_t pixelScale() const;
    // The file's image, decoded and dithered for the display, ready to upload; owned by the caller.
    MemoryImageFile* readImage() const;
    // The internal format of the texture and of its tiles, for their next creation.
    void setInternalFormat(int32_t format);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
};

#endif
