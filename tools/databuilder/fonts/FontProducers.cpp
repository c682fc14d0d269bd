// The font archives: the glyph sheets of the tiny, small, medium and large fonts in each
// code page that the eight languages use, and the code-point tables of the Japanese and
// Korean code pages.
//
// Code-point table file ("gfx/font/<code page>/<code page>.codepointLUT.bin", little-endian):
//   0   4         format version, 1 (the program does not read it)
//   4   4         count N of code-page indices
//   8   4 x N     the code point of index 0, 1, ... N-1
// Indices 0 to 127 are ASCII (the key symbols at 1 to 13), 128 to 255 follow code page
// 1252 so that Latin names still show, and 256 on are the remaining characters of the
// language's texts plus the sets LanguageCharacters::always gives, in code-point order.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "BuildOptions.h"
#include "CodePageTables.h"
#include "DataSink.h"
#include "FontSheetBuilder.h"
#include "GlyphFace.h"
#include "LanguageCharacters.h"

namespace databuilder
{
namespace
{

const char* const kLatinFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kJapaneseFace = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
const char* const kKoreanFace = "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf";

// The four fonts. The capital and lower-case lines are those the program sets on each
// font; the sizes suit a 800 x 480 design screen (menu rows 30 to 50 units apart).
const FontStyle kStyles[] = {
    {"font-tiny", "", 8, 0, 0, 0, 33, false},
    {"font-small", "", 11, 0, 2, 4, 0, true},
    {"font-medium", "", 22, 0, 2, 8, 0, true},
    {"font-large", "welko-edition/", 40, 2, 10, 21, 0, true},
};

// Faces by path and emboldening. FreeType faces may be used by one thread at a time, so
// every thread opens its own; opening and closing faces share the library and take the
// lock.
std::mutex faceLock;
std::shared_ptr<GlyphFace> openFace(const char* path, int emboldenPermille = 0)
{
    std::lock_guard<std::mutex> lock(faceLock);
    return std::shared_ptr<GlyphFace>(new GlyphFace(path, emboldenPermille),
                                      [](GlyphFace* f)
                                      {
                                          std::lock_guard<std::mutex> closing(faceLock);
                                          delete f;
                                      });
}

// A code page's faces for one thread.
struct Faces
{
    std::shared_ptr<GlyphFace> latin, cjk;
    explicit Faces(const std::string& codePage) : latin(openFace(kLatinFace))
    {
        // IPA P Gothic has a single weight: thicken it to stand beside the bold Latin face.
        if (codePage == "Japanese")
            cjk = openFace(kJapaneseFace, 35);
        if (codePage == "Korean")
            cjk = openFace(kKoreanFace);
        // Blank sheets would pass for fonts; stop the build instead.
        if (!latin->valid() || (cjk && !cjk->valid()))
        {
            std::fprintf(stderr, "databuilder: error: a font file of code page %s cannot be opened\n",
                         codePage.c_str());
            std::exit(1);
        }
    }
};

// Keeps a thread's images until they are handed on in a fixed order.
class BufferedSink : public DataSink
{
public:
    void addImage(const std::string& archive, const std::string& path, const Image& image,
                  const std::vector<SkinRect>& skins, ImageFormat format) override
    {
        images_.push_back({archive, path, image, skins, format});
    }
    void addFile(const std::string& archive, const std::string& path, std::vector<uint8_t> bytes) override
    {
        files_.push_back({archive, path, std::move(bytes)});
    }
    void replay(DataSink& sink)
    {
        for (auto& i : images_)
            sink.addImage(i.archive, i.path, i.image, i.skins, i.format);
        for (auto& f : files_)
            sink.addFile(f.archive, f.path, std::move(f.bytes));
        images_.clear();
        files_.clear();
    }

private:
    struct ImageCall
    {
        std::string archive, path;
        Image image;
        std::vector<SkinRect> skins;
        ImageFormat format;
    };
    struct FileCall
    {
        std::string archive, path;
        std::vector<uint8_t> bytes;
    };
    std::vector<ImageCall> images_;
    std::vector<FileCall> files_;
};

void warn(const std::string& message)
{
    std::fprintf(stderr, "databuilder: warning: %s\n", message.c_str());
}

std::string hex(uint32_t cp)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", cp);
    return text;
}

// Reports the characters of the languages of a Latin code page that the code page lacks:
// the fonts cannot show them.
void checkLatinCoverage(const std::string& codePage, const std::vector<uint32_t>& table)
{
    const std::set<uint32_t> covered(table.begin(), table.end());
    for (const std::string& iso : CodePageTables::languageCodes())
    {
        if (CodePageTables::codePageOfLanguage(iso) != codePage)
            continue;
        std::set<uint32_t> chars;
        if (!LanguageCharacters::read(buildOptions().languageDataDir, iso, chars))
            continue;
        std::string lacking;
        for (uint32_t c : chars)
            if (!covered.count(c))
                lacking += " " + hex(c);
        if (!lacking.empty())
            warn(iso + ".txt uses characters code page " + codePage + " lacks:" + lacking);
    }
}

CodePageSetup latinSetup(const std::string& codePage)
{
    CodePageSetup setup;
    setup.codePage = codePage;
    setup.table = CodePageTables::windows(codePage);
    setup.latin = nullptr; // set per thread
    setup.cjk = nullptr;
    setup.bComposites = codePage == "1252"; // the languages of 1250 (Polish) compose none
    setup.bDotlessI127 = codePage == "1252";
    return setup;
}

CodePageSetup cjkSetup(const std::string& codePage, bool bReport)
{
    const Faces faces(codePage);
    CodePageSetup setup;
    setup.codePage = codePage;
    setup.latin = faces.latin.get();
    setup.cjk = faces.cjk.get();
    setup.bComposites = false;
    setup.bDotlessI127 = false;
    const std::vector<uint32_t> latin = CodePageTables::windows("1252");
    setup.table.assign(latin.begin(), latin.end());

    const std::string iso = codePage == "Japanese" ? "ja" : "ko";
    std::set<uint32_t> texts;
    std::set<uint32_t> wanted = LanguageCharacters::always(codePage);
    if (LanguageCharacters::read(buildOptions().languageDataDir, iso, texts))
    {
        wanted.insert(texts.begin(), texts.end());
    }
    else
    {
        if (bReport)
            warn(iso + ".txt not found: the " + codePage +
                 " fonts cover a fixed character set instead of its texts");
        const std::set<uint32_t> fixed = LanguageCharacters::withoutTexts(codePage);
        wanted.insert(fixed.begin(), fixed.end());
    }
    // Characters no face can draw are left out (they advance like a space); only those
    // the texts use are worth a warning.
    const std::set<uint32_t> have(setup.table.begin(), setup.table.end());
    std::string lacking;
    for (uint32_t c : wanted)
    {
        if (c < 0x20 || have.count(c))
            continue;
        if (setup.cjk->hasGlyph(c) || setup.latin->hasGlyph(c))
            setup.table.push_back(c);
        else if (texts.count(c))
            lacking += " " + hex(c);
    }
    setup.latin = setup.cjk = nullptr; // the faces close here; each thread opens its own
    if (!lacking.empty() && bReport)
        warn(iso + ".txt uses characters no " + codePage + " font has:" + lacking);
    return setup;
}

std::vector<uint8_t> codePointTable(const std::vector<uint32_t>& table)
{
    std::vector<uint8_t> out;
    auto put = [&out](uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    put(1);
    put(uint32_t(table.size()));
    for (uint32_t cp : table)
        put(cp);
    return out;
}

void buildCodePage(DataSink& sink, int scale, const CodePageSetup& shared)
{
    // The four fonts render in parallel, each thread with its own faces; their sheets are
    // handed to the sink in style order, so the output does not depend on timing.
    constexpr size_t kFonts = sizeof kStyles / sizeof kStyles[0];
    std::vector<BufferedSink> made(kFonts);
    std::vector<std::string> reports(kFonts);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < kFonts; ++i)
        threads.emplace_back(
            [&, i]
            {
                const Faces faces(shared.codePage);
                CodePageSetup setup = shared;
                setup.latin = faces.latin.get();
                setup.cjk = faces.cjk.get();
                const FontSheetBuilder builder(kStyles[i], setup);
                for (uint32_t cp : builder.missing())
                    reports[i] += " " + hex(cp);
                builder.build(made[i], scale);
            });
    for (auto& t : threads)
        t.join();
    for (size_t i = 0; i < kFonts; ++i)
    {
        if (scale == 1 && !reports[i].empty())
            warn(std::string(kStyles[i].fileName) + " " + shared.codePage + ": no glyph for" + reports[i]);
        made[i].replay(sink);
    }
    if (scale == 1 && (shared.codePage == "Japanese" || shared.codePage == "Korean"))
    {
        // Every font's loader looks for the table under its own path prefix; the first
        // one found serves all four.
        const std::string name = "gfx/font/" + shared.codePage + "/" + shared.codePage + ".codepointLUT.bin";
        sink.addFile("font." + shared.codePage, name, codePointTable(shared.table));
        sink.addFile("font." + shared.codePage, "welko-edition/" + name, codePointTable(shared.table));
    }
}

void fonts1252(DataSink& sink, int scale)
{
    const CodePageSetup setup = latinSetup("1252");
    if (scale == 1)
        checkLatinCoverage("1252", setup.table);
    buildCodePage(sink, scale, setup);
}

void fonts1250(DataSink& sink, int scale)
{
    const CodePageSetup setup = latinSetup("1250");
    if (scale == 1)
        checkLatinCoverage("1250", setup.table);
    buildCodePage(sink, scale, setup);
}

void fontsJapanese(DataSink& sink, int scale)
{
    buildCodePage(sink, scale, cjkSetup("Japanese", scale == 1));
}
void fontsKorean(DataSink& sink, int scale)
{
    buildCodePage(sink, scale, cjkSetup("Korean", scale == 1));
}

} // namespace
} // namespace databuilder

DATABUILDER_PRODUCER(fonts_1252, databuilder::fonts1252);
DATABUILDER_PRODUCER(fonts_1250, databuilder::fonts1250);
DATABUILDER_PRODUCER(fonts_Japanese, databuilder::fontsJapanese);
DATABUILDER_PRODUCER(fonts_Korean, databuilder::fontsKorean);
