/*
 * Builds, restores and fills the OpenGL side of tree textures. A file texture reads its
 * sprite-sheet record and sets only its sizes with createEmptyTexture; it then builds plain Quad
 * skins, or halves, or creates tile textures under tileHolder and rebuilds each skin over them.
 * OpenGL objects are made later through ensureUploaded, the one restore path: it climbs from a
 * tile to its owner, decodes the file first so the internal format can follow the pixels, then
 * recreateTexture makes the objects and reloadImageData fills them. purge and the engine callbacks
 * give objects back, keeping residentTextureBytes balanced through residentBytes.
 */
#include "Texture.h"

#include <GL/gl.h>

#include <vector>

#include "ChildIterator.h"
#include "ClassInfo.h"
#include "ErrorManager.h"
#include "FileManager.h"
#include "GLCheck.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "MemoryImageFile.h"
#include "Quad.h"
#include "ResidentMemory.h"
#include "TextureLayout.h"
#include "TiledQuadSkin.h"
#include "WideString.h"

// staticClass and getClass both return this one object's address.
static ClassInfo textureClass(L"Texture", IxoBase::staticClass(), nullptr);

namespace
{
// Every file read and check below goes through this manager, so a missing engine or manager stops
// at the assertion.
FileManager* fileManager()
{
    Ixo* ixo = getIXO();
    ASSERT(ixo && ixo->fileManager);
    return ixo->fileManager;
}

// A texture built from an archive's packed description learns its image's real size only when it
// decodes it: skins were checked against the description's size, so the image must have it, or
// a skin (and the font cache copying from it) would reach outside the pixels.
void checkDecodedSize(const std::wstring& fileName, int32_t width, int32_t height,
                      const MemoryImageFile* image)
{
    // The expected size is requestedWidth x requestedHeight, which for an archive texture came
    // from the packed description and not from an image.
    if (image->width != width || image->height != height)
        FATAL_ERROR(
            L"Sprite-sheet description of %s is damaged: it describes a %dx%d image, the image is %dx%d",
            fileName.c_str(), width, height, image->width, image->height);
}

// The device's setting, or its default (on) while no device exists.
bool simulate256()
{
    Ixo* ixo = getIXO();
    return ixo && ixo->graphics ? ixo->graphics->bSimulate256x256TextureHW : true;
}
}

ClassInfo* Texture::staticClass()
{
    return &textureClass;
}

ClassInfo* Texture::getClass() const
{
    return &textureClass;
}

int32_t Texture::pixelScale() const
{
    Ixo* ixo = getIXO();
    // Values of 1 or below give 1, so the divisions by pixelScale elsewhere never divide by zero.
    return ixo && ixo->hq2x > 1 ? ixo->hq2x : 1;
}

void Texture::initMembers(int newFlags)
{
    width = height = 0;
    requestedWidth = requestedHeight = 0;
    bHasAlpha = true;
    tileHolder = nullptr;
    lastUsedFrame = 0;
    realWidth = realHeight = 0;
    scaleFactor = 1;
    pSavedSourceData = nullptr;
    flags = newFlags;
    bReadFromDisk = false;
    glTexHandle = 0;
    glInternalFormat = GL_RGBA8;
    residentBytes = 0;
    // Every constructor runs initMembers first, so tileHolder is never null afterwards;
    // buildTiles, recreateTexture and setInternalFormat dereference it without a check.
    tileHolder = new IxoBase();
    appendChild(tileHolder);
}

Texture::Texture()
{
    initMembers(0);
    FATAL_ERROR(L"Empty constructor called (tried to serialize?)");
}

Texture::Texture(const std::wstring& file, int newFlags)
{
    initMembers(newFlags);
    fileName = file;
    // Kept so that readImage later re-reads from the same source as at construction, whatever the
    // manager's flag is by then.
    bReadFromDisk = fileManager()->bReadFromDisk;

    const SpriteSheetRecord record = readSpriteSheet(this);
    const int32_t W = record.header.width;
    const int32_t H = record.header.height;
    bHasAlpha = record.hasAlpha() || (flags & FLAG_FORCE_ALPHA);
    createEmptyTexture(W, H, flags, true);

    // The real sides come from createEmptyTexture: when they hold the whole image the record's
    // skins apply as they are; otherwise FLAG_HALVE chooses halving and any other texture is
    // tiled.
    if (realWidth >= W && realHeight >= H)
    {
        buildSkins(this, record);
    }
    else if (flags & FLAG_HALVE)
    {
        // Two halvings give scaleFactor 4; width was realWidth / hq2x, so with hq2x 1 a real side
        // of 256 becomes 1024 design units again.
        scaleFactor = 1 << TextureLayout::halvingCount(W, H, realWidth, realHeight);
        width *= scaleFactor;
        height *= scaleFactor;
        buildSkins(this, record);
    }
    else
    {
        // The skins are first made as plain Quads over the whole image; buildTiles then swaps each
        // one for a TiledQuadSkin.
        buildSkins(this, record);
        buildTiles();
    }

    // The kept image is made with delayed loading; getSavedSourceData unpurges it before its
    // pixels are used.
    if (flags & FLAG_KEEP_SOURCE)
        pSavedSourceData = new MemoryImageFile(fileName, MemoryFile::FLAG_DELAYED_LOAD);

    // With delayed loading only the file is checked here and the first upload waits for the first
    // use.
    Ixo* ixo = getIXO();
    if (ixo && ixo->bEnableDelayedLoad)
        fileManager()->verifyFile(fileName);
    else
        ensureUploaded();
}

Texture::Texture(int32_t w, int32_t h, int newFlags)
{
    initMembers(newFlags);
    createEmptyTexture(w, h, flags, true);
    // clang-format off
    ASSERT(realWidth>=requestedWidth);
    // clang-format on
    // clang-format off
    ASSERT(realHeight>=requestedHeight);
    // clang-format on
    if (flags & FLAG_KEEP_SOURCE)
        pSavedSourceData = new MemoryImageFile(realWidth, realHeight);
    // The Quad covers the requested size, not the real one, so the padding up to the power of two
    // is never shown.
    addWholeAreaQuad();
}

Texture::Texture(MemoryImageFile* image, int newFlags)
{
    initMembers(newFlags);
    // Unpurged so that its pixels are present for the copy; the copy leaves the caller's image
    // with the caller.
    image->unpurge();
    pSavedSourceData = new MemoryImageFile(image->width, image->height);
    pSavedSourceData->blit(image, nullptr, nullptr);
    createEmptyTexture(image->width, image->height, flags, true);
    bHasAlpha = image->bHasAlpha;
    // clang-format off
    ASSERT(realWidth>=requestedWidth);
    // clang-format on
    // clang-format off
    ASSERT(realHeight>=requestedHeight);
    // clang-format on
    addWholeAreaQuad();
}

Texture::~Texture()
{
    // Skins go before purge; purge then deletes the OpenGL object and hands back the bytes this
    // texture counted.
    delete pSavedSourceData;
    pSavedSourceData = nullptr;
    for (Skin* skin : skins)
        delete skin;
    skins.clear();
    purge();
    // The IxoBase destructor deletes tileHolder and with it the tiles.
}

void Texture::addWholeAreaQuad()
{
    Quad* quad = new Quad();
    quad->pTexture = this;
    PixelRect whole;
    whole.left = 0;
    whole.top = 0;
    whole.bottom = requestedHeight;
    whole.right = requestedWidth;
    quad->showPixels(whole);
    skins.push_back(quad);
}

SpriteSheetRecord Texture::readSpriteSheet(const Texture* texture)
{
    return SpriteSheetRecord::read(texture->fileName);
}

void Texture::buildSkins(Texture* texture, const SpriteSheetRecord& record)
{
    // Offsets are in design units: with hq2x 2 an odd width moves origin.x by 0.25.
    const float hq2x = static_cast<float>(texture->pixelScale());
    for (const SpriteSheetRecord::Skin& entry : record.skins)
    {
        Quad* quad = new Quad();
        quad->pTexture = texture;
        quad->origin = Vector3(0.0f, 0.0f, 0.0f);
        // An odd size puts the centre between two pixels; the half-pixel shift keeps the
        // drawn pixels on whole units.
        if (entry.width % 2 == 1)
            quad->origin.x -= 0.5f / hq2x;
        if (entry.height % 2 == 1)
            quad->origin.y += 0.5f / hq2x;
        // Worked through for hq2x 1: a width of 5 gives -0.5, and originAdjustX 3 then gives -3.5.
        quad->origin.x -= static_cast<float>(entry.originAdjustX) / hq2x;
        quad->origin.y += static_cast<float>(entry.originAdjustY) / hq2x;
        // The record was checked to lie inside its image (SpriteSheetRecord::fits), so these
        // sums stay far inside 32 bits.
        PixelRect r;
        r.left = entry.left;
        r.top = entry.top;
        r.bottom = entry.top + entry.height;
        r.right = entry.left + entry.width;
        quad->showPixels(r);
        texture->skins.push_back(quad);
    }
}

void Texture::buildTiles()
{
    // The grid splits the requested image into tiles of the real size.
    const TextureLayout::TileGrid grid =
        TextureLayout::tileGrid(requestedWidth, requestedHeight, realWidth, realHeight, pixelScale());
    for (int32_t row = 0; row < grid.rows; ++row)
    {
        for (int32_t column = 0; column < grid.columns; ++column)
        {
            // Each tile is made with the size constructor, which only sets sizes (no OpenGL object
            // yet) and gives the tile one whole-area Quad as skin 0; flags are 0, so tiles neither
            // halve nor keep a source.
            Texture* tile = new Texture(realWidth, realHeight, 0);
            tile->name = formatString(L"%s@(%d,%d)", fileName.c_str(), grid.tileX(column), grid.tileY(row));
            tile->bHasAlpha = bHasAlpha;
            tileHolder->appendChild(tile);
        }
    }

    // Each Quad is replaced at the same index, so getSkin indices stay valid; its rectangle and
    // origin are read before it is deleted.
    for (size_t index = 0; index < skins.size(); ++index)
    {
        Quad* quad = static_cast<Quad*>(skins[index]);
        const PixelRect& rect = quad->pixelRect;
        // The description comes from a file: a skin must lie inside the image, or its cells
        // would name tiles that do not exist.
        if (rect.left < 0 || rect.top < 0 || rect.right > grid.imageWidth || rect.bottom > grid.imageHeight ||
            rect.width() <= 0 || rect.height() <= 0)
            FATAL_ERROR(L"Skin %d of %s lies outside its %dx%d image.", static_cast<int>(index),
                        fileName.c_str(), grid.imageWidth, grid.imageHeight);
        const TextureLayout::SkinCells cells = TextureLayout::skinCells(grid, rect);
        TiledQuadSkin* tiled = new TiledQuadSkin();
        tiled->setGrid(cells.columns, cells.rows);
        for (int32_t j = 0; j < cells.rows; ++j)
        {
            for (int32_t i = 0; i < cells.columns; ++i)
            {
                // The tiles were appended row by row, so tileIndex's row-major index names the
                // matching child of tileHolder.
                Texture* tile = static_cast<Texture*>(
                    tileHolder->childAt(grid.tileIndex(cells.firstColumn + i, cells.firstRow + j)));
                Quad* cell = new Quad();
                cell->pTexture = tile;
                cell->showPixels(TextureLayout::cellRect(grid, rect, cells, i, j));
                // The cell joins the tile's skins, which the tile's destructor deletes;
                // tiled->tiles refers to the same object.
                tile->skins.push_back(cell);
                // Row-major cell slot: with 3 columns, cell (i 2, j 1) goes to slot 5.
                tiled->tiles[static_cast<size_t>(j * cells.columns + i)] = cell;
            }
        }
        // Laid out first; the origin copied after it is the one the flat Quad had from buildSkins.
        tiled->layout();
        tiled->origin = quad->origin;
        skins[index] = tiled;
        delete quad;
    }
}

void Texture::createEmptyTexture(int32_t w, int32_t h, int newFlags, bool bSizesOnly)
{
    const int32_t hq2x = pixelScale();
    // All three start at the request; only the real sides are then replaced by the rounding and
    // cap rules.
    width = realWidth = requestedWidth = w;
    height = realHeight = requestedHeight = h;
    const bool bSimulate = simulate256();
    const int32_t cap = TextureLayout::sizeCap(hq2x, (newFlags & FLAG_LARGE_CAP) != 0);
    realWidth = TextureLayout::realSide(w, bSimulate, cap);
    realHeight = TextureLayout::realSide(h, bSimulate, cap);

    if (!bSizesOnly)
    {
        GLuint handle = 0;
        // clang-format off
        GL_CHECKED(glGenTextures(1,&handle));
        // clang-format on
        glTexHandle = handle;
        // A re-creation after the old name died replaces what that name had counted.
        residentTextureBytes -= residentBytes;
        // A 512 x 512 texture counts 1,048,576 bytes as RGBA8 and 524,288 as luminance and alpha.
        const int64_t bytesPerTexel = glInternalFormat == GL_LUMINANCE8_ALPHA8 ? 2 : 4;
        residentBytes = static_cast<int64_t>(realWidth) * realHeight * bytesPerTexel;
        residentTextureBytes += residentBytes;
        // clang-format off
        GL_CHECKED(glBindTexture(GL_TEXTURE_2D,glTexHandle));
        // clang-format on
        Ixo* ixo = getIXO();
        if (ixo && ixo->graphics)
            ixo->graphics->setTextureRenderState();
        // Passing NULL pixels only allocates storage in the chosen internal format; the pixels
        // arrive through copyImageData.
        const GLint requestedFormat = glInternalFormat;
        // clang-format off
        GL_CHECKED(glTexImage2D( GL_TEXTURE_2D, 0, requestedFormat, realWidth, realHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, NULL ));
        // clang-format on
        if (requestedWidth < realWidth || requestedHeight < realHeight)
        {
            // Filtering at the image's right and bottom edges reads the padding beyond them:
            // the first padding row and column are made transparent black. Without the 256 x 256
            // simulation a texture can be larger than 1024 a side (the sky is 2048 x 1024).
            const std::vector<uint8_t> black(
                static_cast<size_t>(realWidth > realHeight ? realWidth : realHeight) * 4, 0);
            // With a row length of 1 the one-pixel-wide column upload steps 4 bytes per row
            // through black; the one-row upload is unaffected.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 1);
            // The writes go to row realHeight - 1 and column realWidth - 1, across the whole real
            // height or width.
            if (requestedHeight < realHeight)
                // clang-format off
                GL_CHECKED(glTexSubImage2D( GL_TEXTURE_2D, 0, 0, realHeight-1, realWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE, black.data() ));
            // clang-format on
            if (requestedWidth < realWidth)
                // clang-format off
                GL_CHECKED(glTexSubImage2D( GL_TEXTURE_2D, 0, realWidth-1, 0, 1, realHeight, GL_RGBA, GL_UNSIGNED_BYTE, black.data() ));
            // clang-format on
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        }
    }

    // Any halving is undone here; reloadImageData multiplies the sizes again when it halves. With
    // real 512 and hq2x 2, width becomes 256.
    scaleFactor = 1;
    width = realWidth / hq2x;
    height = realHeight / hq2x;
}

bool Texture::hasGLTexture() const
{
    // glIsTexture makes a name that died with a lost context count as absent.
    return glTexHandle != 0 && glIsTexture(glTexHandle);
}

void Texture::ensureUploaded()
{
    // A tile (its parent is a tile holder whose parent is a Texture) restores the texture it
    // belongs to, which restores every tile.
    Texture* q = this;
    // A tiled texture never gets an OpenGL object of its own (recreateTexture only creates one
    // when tileHolder has no children), so from a tile the walk reaches the owner and restores it
    // with all its tiles.
    while (!q->hasGLTexture())
    {
        IxoBase* holder = dynamic_cast<IxoBase*>(q->parent);
        IxoBase* owner = holder ? dynamic_cast<IxoBase*>(holder->parent) : nullptr;
        if (owner && owner->getClass()->isKindOf(Texture::staticClass()))
        {
            q = static_cast<Texture*>(owner);
            continue;
        }
        // The image is decoded before the texture is made, so that its storage has the format
        // the pixels need.
        MemoryImageFile* decoded = nullptr;
        if (!q->fileName.empty())
        {
            // reloadImageData takes this decoded image over; for a tiled texture setInternalFormat
            // passes the format to every tile.
            decoded = q->readImage();
            q->setInternalFormat(isGreyImage(decoded) ? GL_LUMINANCE8_ALPHA8 : GL_RGBA8);
        }
        q->recreateTexture();
        q->reloadImageData(decoded);
        break;
    }
}

void Texture::recreateTexture()
{
    // Returns at once for a live texture, so repeated calls make nothing new.
    if (hasGLTexture())
        return;
    // Tiles have no children of their own, so each tile takes this branch when recreated.
    if (!tileHolder->firstChild)
        createEmptyTexture(requestedWidth, requestedHeight, flags, false);
    ChildIterator it(tileHolder, 0);
    for (it.next(); !it.bDone; it.next())
    {
        Texture* tile = static_cast<Texture*>(it.current);
        if (!tile->hasGLTexture())
            tile->recreateTexture();
    }
}

MemoryImageFile* Texture::readImage() const
{
    FileManager* files = fileManager();
    // The manager's flag is swapped only around the decode and put back afterwards.
    const bool bWasReadingFromDisk = files->bReadFromDisk;
    files->bReadFromDisk = bReadFromDisk;
    MemoryImageFile* decoded = new MemoryImageFile(fileName, 0);
    files->bReadFromDisk = bWasReadingFromDisk;
    checkDecodedSize(fileName, requestedWidth, requestedHeight, decoded);
    Ixo* ixo = getIXO();
    // Dithering happens only on displays of 16 bits or less and only for ditherDepth 15 or 12; any
    // other depth uploads as decoded.
    if (ixo && ixo->graphics && ixo->graphics->displayDepth <= 16 && !(flags & FLAG_NO_DITHER))
    {
        if (ixo->ditherDepth == 15)
            decoded->ditherDiffusion15bpp();
        else if (ixo->ditherDepth == 12)
            decoded->ditherDiffusion12bpp();
    }
    return decoded;
}

bool Texture::isGreyImage(const MemoryImageFile* image)
{
    // Without pixel data the image is not called grey, so the texture stays RGBA.
    if (!image->pImageData)
        return false;
    const uint8_t* pixel = image->pImageData;
    // Four bytes a pixel; the alpha byte is not compared. An image of zero area counts as grey.
    const uint8_t* const end =
        pixel + static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4;
    for (; pixel < end; pixel += 4)
        if (pixel[0] != pixel[1] || pixel[1] != pixel[2])
            return false;
    return true;
}

void Texture::setInternalFormat(int32_t format)
{
    // Only a texture without OpenGL storage changes: a live one keeps the format it was made in.
    if (!hasGLTexture())
        glInternalFormat = format;
    // Tiles have empty tile holders, so the recursion stops one level down.
    for (BasicLink* node = tileHolder->firstChild; node; node = node->next)
        static_cast<Texture*>(node)->setInternalFormat(format);
}

void Texture::reloadImageData(MemoryImageFile* decoded)
{
    const bool bTiled = tileHolder->firstChild != nullptr;
    // Nothing to upload from; an image handed in is still deleted because it was taken over.
    if (fileName.empty() && !pSavedSourceData)
    {
        delete decoded;
        return;
    }
    // An untiled texture without OpenGL storage has nowhere to put the pixels.
    if (!bTiled && !hasGLTexture())
    {
        delete decoded;
        return;
    }

    MemoryImageFile* source = nullptr;
    // File textures use the given or a fresh decode; the rest use the kept image, which the first
    // check guarantees exists.
    if (!fileName.empty())
    {
        if (!decoded)
            decoded = readImage();
        source = decoded;
    }
    else
    {
        delete decoded;
        decoded = nullptr;
        source = getSavedSourceData();
    }

    if (realWidth >= source->width && realHeight >= source->height)
    {
        copyImageData(source, nullptr, nullptr);
    }
    else if (flags & FLAG_HALVE)
    {
        // Each pass halves the source and doubles scaleFactor: a 2048-wide image over a 512 real
        // side takes two passes and gives scaleFactor 4.
        while (realWidth < source->width || realHeight < source->height)
        {
            source->halveSize();
            scaleFactor *= 2;
        }
        width *= scaleFactor;
        height *= scaleFactor;
        copyImageData(source, nullptr, nullptr);
    }
    else
    {
        // Tiles are walked in child order, matching the row-major grid; the node check stops early
        // if there are fewer tiles than cells.
        const TextureLayout::TileGrid grid =
            TextureLayout::tileGrid(source->width, source->height, realWidth, realHeight, pixelScale());
        BasicLink* node = tileHolder->firstChild;
        for (int32_t row = 0; row < grid.rows && node; ++row)
        {
            for (int32_t column = 0; column < grid.columns && node; ++column, node = node->next)
            {
                Texture* tile = static_cast<Texture*>(node);
                // tileCopies fills at most these five slots and returns how many it used.
                TextureLayout::TileCopy copies[5];
                const int count = TextureLayout::tileCopies(grid, column, row, copies);
                for (int i = 0; i < count; ++i)
                    tile->copyImageData(source, &copies[i].source, &copies[i].dest);
            }
        }
    }
    // Null on the kept-source path, so the texture's own kept image is never deleted here.
    delete decoded;
}

void Texture::copyImageData(MemoryImageFile* sourceData, const PixelRect* rect, const PixelPoint* point)
{
    // Reached from reloadImageData after recreateTexture, this call finds the object live and does
    // not recurse; on a tiled owner, which has no object, it returns at the check below.
    ensureUploaded();
    if (!hasGLTexture())
        return;
    // clang-format off
    GL_CHECKED(glBindTexture(GL_TEXTURE_2D,glTexHandle));
    // clang-format on

    PixelRect whole;
    if (rect)
    {
        // clang-format off
        ASSERT(scaleFactor==1);
        // clang-format on
    }
    else
    {
        // The whole source, which after halving is the halved size.
        whole.bottom = sourceData->height;
        whole.right = sourceData->width;
        rect = &whole;
    }
    const PixelRect* sourceRect = rect;
    PixelPoint corner;
    corner.x = sourceRect->left;
    corner.y = sourceRect->top;
    // The unpack settings below use the source width as row length, so SKIP_ROWS and SKIP_PIXELS
    // pick the rectangle: left 10, top 20 in a 100-wide image start at byte (20 * 100 + 10) * 4.
    // They are reset to 0 afterwards for later uploads.
    const PixelPoint* destPoint = point ? point : &corner;
    // clang-format off
    ASSERT(destPoint->x+sourceRect->width()<=realWidth && destPoint->y+sourceRect->height()<=realHeight);
    // clang-format on

    GL_CHECKED(glPixelStorei(GL_UNPACK_ROW_LENGTH, sourceData->width));
    // clang-format off
    GL_CHECKED(glPixelStorei(GL_UNPACK_SKIP_ROWS , sourceRect->top));
    // clang-format on
    // clang-format off
    GL_CHECKED(glPixelStorei(GL_UNPACK_SKIP_PIXELS , sourceRect->left));
    // clang-format on
    // clang-format off
    GL_CHECKED(glTexSubImage2D( GL_TEXTURE_2D, 0, destPoint->x, destPoint->y, sourceRect->width(), sourceRect->height(), GL_RGBA, GL_UNSIGNED_BYTE, sourceData->pImageData ));
    // clang-format on
    GL_CHECKED(glPixelStorei(GL_UNPACK_ROW_LENGTH, 0));
    // clang-format off
    GL_CHECKED(glPixelStorei(GL_UNPACK_SKIP_ROWS , 0));
    // clang-format on
    // clang-format off
    GL_CHECKED(glPixelStorei(GL_UNPACK_SKIP_PIXELS , 0));
    // clang-format on
}

void Texture::useTexture()
{
    ensureUploaded();
    GL_CHECKED(glBindTexture(GL_TEXTURE_2D, glTexHandle));
    Ixo* ixo = getIXO();
    // Counted once per engine frame, by the real texel count.
    if (ixo && lastUsedFrame < ixo->frameNumber)
    {
        ++ixo->statTexturesUsed;
        ixo->statTexelsUsed += realWidth * realHeight;
        lastUsedFrame = ixo->frameNumber;
    }
}

MemoryImageFile* Texture::getSavedSourceData()
{
    // clang-format off
    ASSERT(pSavedSourceData!=NULL);
    // clang-format on
    pSavedSourceData->unpurge();
    // Checked only for a file texture whose kept image also comes from a file.
    if (!fileName.empty() && !pSavedSourceData->sourceFileName.empty())
        checkDecodedSize(fileName, requestedWidth, requestedHeight, pSavedSourceData);
    return pSavedSourceData;
}

void Texture::getUVRect(int32_t left, int32_t top, int32_t bottom, int32_t right, float out[4]) const
{
    // With width 256, hq2x 2 and scaleFactor 1 the divisor is 512, the real width, so left 128
    // gives 0.25. Note that the arguments come as top, bottom, right.
    const float w = static_cast<float>(pixelScale() * width);
    const float h = static_cast<float>(pixelScale() * height);
    out[0] = static_cast<float>(left) / w;
    out[1] = static_cast<float>(top) / h;
    out[2] = static_cast<float>(right) / w;
    out[3] = static_cast<float>(bottom) / h;
}

void Texture::purge()
{
    // The bytes are handed back before the liveness check, so a name lost with its context still
    // returns its count; zeroing makes a second purge subtract nothing.
    residentTextureBytes -= residentBytes;
    residentBytes = 0;
    if (hasGLTexture())
    {
        GLuint handle = glTexHandle;
        // clang-format off
        GL_CHECKED(glDeleteTextures(1,&handle));
        // clang-format on
    }
    // Cleared even when OpenGL no longer knew the name.
    glTexHandle = 0;
}

void Texture::onIXOmodeChange(int oldMode, int newMode)
{
    // Only this one transition purges; the next use rebuilds through ensureUploaded.
    if (oldMode == IXO_MODE_INACTIVE && newMode == IXO_MODE_PRESENTATION_LOST)
        purge();
}

void Texture::onMemoryWarning()
{
    Ixo* ixo = getIXO();
    // A texture used in this or the previous frame stays; one never used (lastUsedFrame 0) is
    // purged once frameNumber reaches 2.
    if (ixo && lastUsedFrame < ixo->frameNumber - 1)
        purge();
}
