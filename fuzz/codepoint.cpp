// Code-point tables ("<code page>.codepointLUT", CodePage.h) on arbitrary bytes, and their use by
// the font. A table is taken exactly when it holds its 8-byte header and the N entries its count
// announces (N not negative); then the Korean language's font is built from a sheet of glyphs
// through that table, as the loader builds it, and measures and draws nothing but the mapped
// characters, every one of which must find its glyph. Nothing may be read outside the input or
// the font's symbol pages (the address sanitizer watches), nothing may overflow.
//
// The table is the font's outside data only as far as its own checks go: a table that gives two
// glyph indexes one code point (within the font's 16-bit pages) is one the font refuses with an
// assertion, so such tables are left out of the font part.
//
// Seed corpus: run once with VK_FUZZ_SEED_DIR=<folder> to have small tables written there.
#include "FuzzSeeds.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "CodePage.h"
#include "EngineLanguageHost.h"
#include "FontQuad.h"
#include "FontSymbol.h"
#include "Ixo.h"
#include "IxoBase.h"
#include "Language.h"
#include "MemoryFile.h"
#include "MemoryIniFile.h"
#include "PixelRect.h"
#include "Quad.h"
#include "ResourceManager.h"
#include "Texture.h"

namespace
{
const int KOREAN = 6;           // the language whose code page reads a code-point table
const int GLYPHS = 24;          // glyphs on the fuzz sheet, 4 x 6 pixels each, in one row

std::vector<uint8_t> table(const std::vector<uint32_t>& entries, int32_t count)
{
    std::vector<uint8_t> bytes;
    auto put = [&bytes](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(v >> (8 * i)));
    };
    put(1);
    put(uint32_t(count));
    for (uint32_t e : entries)
        put(e);
    return bytes;
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    makePrivateHome("codepoint");
    const char* seeds = std::getenv("VK_FUZZ_SEED_DIR");
    if (seeds && *seeds)
    {
        std::vector<uint32_t> hangul;
        for (uint32_t i = 0; i < 40; ++i)
            hangul.push_back(i < 32 ? i : 0xAC00 + i);
        writeSeed(seeds, "codepoint_hangul", table(hangul, int32_t(hangul.size())));
        writeSeed(seeds, "codepoint_short", table({ 65, 66 }, 3));
        writeSeed(seeds, "codepoint_negative", table({}, -1));
        writeSeed(seeds, "codepoint_high", table({ 0x10FFFF, 0xFFFFFFFF, 0x80000000, 0x41 }, 4));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint32_t> entries;
    std::wstring error;
    const bool bTaken = CodePage::parseCodePointTable(data, size, entries, error);
    int64_t count = -1;
    if (size >= 8)
    {
        int32_t stored;
        std::memcpy(&stored, data + 4, 4);  // little-endian host, as the build targets
        count = stored;
    }
    const bool bComplete = count >= 0 && 8 + count * 4 <= int64_t(size);
    if (bTaken != bComplete || (!bTaken && (error.empty() || !entries.empty())) ||
        (bTaken && int64_t(entries.size()) != count))
        __builtin_trap();
    if (!bTaken || entries.size() < size_t(GLYPHS))
        return 0;
    // Index 32 is the space, which takes no glyph; two glyphs on one symbol are refused.
    std::set<uint32_t> symbols;
    for (int i = 0; i < GLYPHS; ++i)
        if (i != 32 && !symbols.insert(entries[size_t(i)] & 0xFFFF).second)
            return 0;

    {
        const std::wstring everyLanguage = L"11111111";
        EngineLanguageHost languageHost;
        languageHost.mask = &everyLanguage;
        Ixo engine{ Ixo::WithoutParts() };
        engine.resourceManager = new ResourceManager();
        ByteBuffer noSettings;
        engine.userConfig = new MemoryIniFile(noSettings);
        Language* language = new Language(languageHost);
        engine.language = language;
        language->setLanguage(KOREAN);

        IxoBase owner;
        MemoryFile* file = new MemoryFile(L"", 0);
        file->bytes.assign(data, int32_t(size));
        owner.appendChild(file);
        engine.resourceManager->addResource(L"Korean.codepointLUT", file);

        Texture* sheet = new Texture(GLYPHS * 4, 6, Texture::FLAG_KEEP_SOURCE);
        owner.appendChild(sheet);
        for (Skin* skin : sheet->skins)
            delete skin;
        sheet->skins.clear();
        for (int i = 0; i < GLYPHS; ++i)
        {
            Quad* glyph = new Quad();
            glyph->pTexture = sheet;
            PixelRect r;
            r.left = i * 4;
            r.right = r.left + 4;
            r.bottom = 6;
            glyph->showPixels(r);
            sheet->skins.push_back(glyph);
        }
        FontQuad* font = new FontQuad();
        owner.appendChild(font);
        font->addSourceTexture(sheet, 0, false);

        std::wstring text;
        for (int i = 0; i < GLYPHS; ++i)
        {
            if (i == 32)
                continue;
            const wchar_t character = wchar_t(entries[size_t(i)]);
            if (!font->getSymbol(int(character))->pBaseQuad)
                __builtin_trap();   // a mapped character without its glyph
            text += character;
        }
        int maxWidth = 0;
        font->getTextExtentsRaw(text, true, &maxWidth);

        delete engine.userConfig;
        engine.userConfig = nullptr;
    }
    setIXO(nullptr);
    return 0;
}
