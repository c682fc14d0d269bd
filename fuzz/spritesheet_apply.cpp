// Packed sprite-sheet descriptions applied to a real image: each input is the "N.ini.preload"
// beside an 8 x 8 TGA in a data archive. A description the record check refuses (a size that is
// not the image's, a skin of negative size or reaching outside it) must say why and is not used:
// the engine ends such a load with a fatal report naming the file. A description it takes is
// built into a Texture the way the loader builds one (archive mode, delayed upload), its skins
// become the glyphs of a font, and the font measures a text and copies it into its font cache,
// which blits every glyph's rectangle out of the decoded sheet. None of that may read outside
// the pixels (the address sanitizer watches the sheet's exact end), overflow (the undefined-
// behaviour sanitizer stops on it) or end in a fatal report.
//
// The target runs without a window: the cache's uploads go to OpenGL without a current context,
// which does nothing.
//
// Seed corpus: run once with VK_FUZZ_SEED_DIR=<folder> to have packed records written there.
#include "FuzzSeeds.h"
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "FileManager.h"
#include "FontCache.h"
#include "FontQuad.h"
#include "Ixo.h"
#include "IxoBase.h"
#include "SpriteSheetRecord.h"
#include "Texture.h"
#include "WadWriter.h"
#include "WideString.h"

namespace
{
const int SIDE = 8;                 // the sheet's width and height, pixels
const int FIRST_SYMBOL = 33;        // the sheet's skins become the glyphs from '!' on
const int SYMBOLS = 256;            // entries of the identity code page

std::string archivePath;

std::vector<uint8_t> sheetTga()
{
    std::vector<uint8_t> out = { 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, SIDE, 0, SIDE, 0, 32, 0x08 };
    for (int i = 0; i < SIDE * SIDE * 4; ++i)
        out.push_back(uint8_t(i * 37 + 11));
    return out;
}

std::vector<uint8_t> packed(const SpriteSheetRecord& record)
{
    ByteBuffer bytes;
    record.pack(bytes);
    return std::vector<uint8_t>(bytes.bytes, bytes.bytes + bytes.size);
}

SpriteSheetRecord glyphs(std::vector<SpriteSheetRecord::Skin> skins)
{
    SpriteSheetRecord record = SpriteSheetRecord::wholeImage(SIDE, SIDE, true);
    record.skins = std::move(skins);
    record.header.count = int32_t(record.skins.size());
    return record;
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    archivePath = makePrivateHome("spritesheet") + "/sheet.dat";

    const char* seeds = std::getenv("VK_FUZZ_SEED_DIR");
    if (seeds && *seeds)
    {
        writeSeed(seeds, "apply_whole", packed(SpriteSheetRecord::wholeImage(SIDE, SIDE, true)));
        writeSeed(seeds, "apply_glyphs",
                  packed(glyphs({ { 0, 0, 3, 8, 0, 0 }, { 3, 0, 5, 4, 1, -1 }, { 3, 4, 5, 4, 0, 0 }, { 7, 7, 1, 1, 0, 0 } })));
        writeSeed(seeds, "apply_empty_skin", packed(glyphs({ { 8, 8, 0, 0, 0, 0 }, { 0, 0, 8, 8, 0, 0 } })));
        // Refused: the font-cache case that once read 64 bytes past the pixels, a negative left,
        // and a header that names another size.
        writeSeed(seeds, "apply_outside", packed(glyphs({ { 4, 4, 16, 20, 0, 0 } })));
        writeSeed(seeds, "apply_negative", packed(glyphs({ { -4, 0, 4, 4, 0, 0 } })));
        SpriteSheetRecord huge = SpriteSheetRecord::wholeImage(0x7FFFFFFF, SIDE, true);
        huge.skins[0] = { 0x7FFFFFFF, 0, 1, 1, 0, 0 };
        writeSeed(seeds, "apply_huge", packed(huge));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000)
        return 0;
    SpriteSheetRecord record;
    std::wstring error;
    if (!SpriteSheetRecord::parse(data, size, record, error))
        return 0;
    if (!record.fits(SIDE, SIDE, error))
    {
        if (error.empty())
            __builtin_trap();   // a refusal always says why
        return 0;
    }
    // The identity code page has 256 entries; a sheet of more glyphs is the font's own assertion.
    const bool bFont = record.skins.size() <= size_t(SYMBOLS - FIRST_SYMBOL);

    WadWriter writer;
    std::string wadError;
    if (!writer.addFile("gfx/sheet.tga", sheetTga(), &wadError) ||
        !writer.addFile("gfx/sheet.tga.ini.preload", std::vector<uint8_t>(data, data + size), &wadError))
        return 0;
    std::vector<uint8_t> archive;
    if (!writer.build(archive))
        return 0;
    FILE* file = std::fopen(archivePath.c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(archive.data(), 1, archive.size(), file);
    std::fclose(file);

    {
    Ixo engine{ Ixo::WithoutParts() };
    engine.bEnableDelayedLoad = true;
    engine.fileManager = new FileManager();
    engine.fileManager->useWad(utf8ToWide(archivePath));
    {
        IxoBase owner;
        Texture* sheet = new Texture(L"gfx/sheet.tga", Texture::FLAG_KEEP_SOURCE);
        owner.appendChild(sheet);
        if (sheet->skins.size() != record.skins.size())
            __builtin_trap();
        if (bFont)
        {
            FontQuad* font = new FontQuad();
            owner.appendChild(font);
            font->fontName = L"fuzz";
            font->addSourceTexture(sheet, FIRST_SYMBOL, true);
            font->createFontCache();
            std::wstring text;
            for (size_t i = 0; i < record.skins.size() && i < 40; ++i)
                text += wchar_t(FIRST_SYMBOL + i);
            text += L" !!";
            int maxWidth = 0;
            font->getTextExtentsRaw(text, true, &maxWidth);
            font->cacheText(text);
        }
    }
    delete engine.fileManager;
    engine.fileManager = nullptr;
    }
    setIXO(nullptr);
    return 0;
}
