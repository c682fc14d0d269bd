// The menu and system art of the data builder: every texture the shell, the HUD and the
// menus index by skin number has those skins in both resolutions, the double-resolution
// set is drawn at twice the size, and the shapes suit the way the program cuts and
// places them (stretched frames, a tiling sky, a pointer's hot spot).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "DataSink.h"
#include "PictureHue.h"

namespace
{

using databuilder::Image;
using databuilder::ImageFormat;
using databuilder::SkinRect;

struct Made
{
    Image image;
    std::vector<SkinRect> skins;
    ImageFormat format = ImageFormat::Tga;
};

// Keeps what the producers hand over, by pass, archive and path.
class RecordingSink : public databuilder::DataSink
{
public:
    explicit RecordingSink(int pass) : pass_(pass) {}
    void addImage(const std::string& archive, const std::string& path, const Image& image,
                  const std::vector<SkinRect>& skins, ImageFormat format) override
    {
        auto key = std::make_tuple(pass_, archive, path);
        if (made.count(key))
            duplicates.push_back(archive + ":" + path);
        made[key] = Made{image, skins, format};
    }
    void addFile(const std::string& archive, const std::string& path, std::vector<uint8_t>) override
    {
        files.push_back(archive + ":" + path);
    }
    std::map<std::tuple<int, std::string, std::string>, Made> made;
    std::vector<std::string> duplicates;
    std::vector<std::string> files;

private:
    int pass_;
};

std::map<std::tuple<int, std::string, std::string>, Made> runMenuArt(std::vector<std::string>* problems)
{
    std::map<std::tuple<int, std::string, std::string>, Made> all;
    for (int pass = 1; pass <= 2; ++pass)
    {
        RecordingSink sink(pass);
        for (const auto& p : databuilder::registeredProducers())
            if (std::strncmp(p.name, "menuart_", 8) == 0)
                p.producer(sink, pass);
        for (const auto& d : sink.duplicates)
            problems->push_back("added twice: " + d);
        for (const auto& f : sink.files)
            problems->push_back("unexpected plain file: " + f);
        all.insert(sink.made.begin(), sink.made.end());
    }
    return all;
}

class MenuArt : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { made_ = new auto(runMenuArt(&problems_)); }
    static void TearDownTestSuite()
    {
        delete made_;
        made_ = nullptr;
    }
    static const Made* find(int pass, const std::string& archive, const std::string& path)
    {
        auto it = made_->find(std::make_tuple(pass, archive, path));
        return it == made_->end() ? nullptr : &it->second;
    }
    static std::map<std::tuple<int, std::string, std::string>, Made>* made_;
    static std::vector<std::string> problems_;
};
std::map<std::tuple<int, std::string, std::string>, Made>* MenuArt::made_ = nullptr;
std::vector<std::string> MenuArt::problems_;

struct Expected
{
    const char* archive;
    const char* path;
    size_t skins; // at least this many
};

// What the loader, the widgets, the HUD and the screens look up by skin index.
const Expected kExpected[] = {
    {"main", "gfx/system/tessaly.tga", 1},
    {"language", "gfx/system/languageflags.tga", 15},
    {"main", "gfx/system/crosshair.tga", 1},
    {"main", "welko-edition/gfx/logo.tga", 3},
    {"main", "gfx/brenq/salmonsky-tile.jpg", 1},
    {"main", "welko-edition/gfx/gui/game/editbox.tga", 2},
    {"main", "welko-edition/gfx/gui/game/button.tga", 3},
    {"main", "welko-edition/gfx/gui/game/hud.tga", 4},
    {"main", "welko-edition/gfx/intro.jpg", 1},
    {"main", "gfx/ending.jpg", 1},
    {"main", "welko-edition/gfx/gui/game/hud-touchscreen.tga", 5},
    {"main", "welko-edition/gfx/gui/game/progressbar.tga", 2},
    {"main", "gfx/gui/game/mousepointer.tga", 1},
    {"main", "welko-edition/gfx/brenq/snowflake.tga", 30},
};

std::vector<Expected> expectedImages()
{
    std::vector<Expected> out(std::begin(kExpected), std::end(kExpected));
    // The two GUI themes' frame textures, three skins each.
    static const char* themes[] = {
        "gui-invisible",          "gui-standard-generic",      "gui-standard-thickframe",
        "gui-standard-thinframe", "gui-standard-groove",       "gui-standard-panel-bevelinner",
        "gui-standard-editbox",   "gui-standard-button",       "gui-standard-button-nogroove",
        "gui-standard-tab",       "gui-standard-tab-selected", "gui-minimal-generic"};
    static std::vector<std::string> themePaths;
    if (themePaths.empty())
        for (const char* t : themes)
            themePaths.push_back(std::string("gfx/gui/theme/") + t + ".tga");
    for (const auto& p : themePaths)
        out.push_back({"main", p.c_str(), 3});
    return out;
}

uint8_t alphaAt(const Image& im, int x, int y)
{
    return im.rgba[(size_t(y) * im.width + x) * 4 + 3];
}
int channelAt(const Image& im, int x, int y, int c)
{
    return im.rgba[(size_t(y) * im.width + x) * 4 + c];
}

TEST_F(MenuArt, ProducersHandOverOnlyImagesEachOnce)
{
    for (const auto& p : problems_)
        ADD_FAILURE() << p;
}

TEST_F(MenuArt, EveryTextureHasTheSkinsItsUsersIndexInBothResolutions)
{
    for (const Expected& e : expectedImages())
    {
        for (int pass = 1; pass <= 2; ++pass)
        {
            const Made* m = find(pass, e.archive, e.path);
            ASSERT_NE(m, nullptr) << e.archive << ":" << e.path << " pass " << pass;
            EXPECT_GE(m->skins.size(), e.skins) << e.path;
            const bool jpeg = std::strstr(e.path, ".jpg") != nullptr;
            EXPECT_EQ(m->format, jpeg ? ImageFormat::Jpeg : ImageFormat::Tga) << e.path;
        }
    }
    // The language selection maps 15 ISO codes onto exactly these skins.
    EXPECT_EQ(find(1, "language", "gfx/system/languageflags.tga")->skins.size(), 15u);
    EXPECT_EQ(made_->size(), expectedImages().size() * 2) << "an image the table does not know";
}

TEST_F(MenuArt, DoubleResolutionSetIsDrawnAtTwiceTheSize)
{
    for (const Expected& e : expectedImages())
    {
        const Made* a = find(1, e.archive, e.path);
        const Made* b = find(2, e.archive, e.path);
        ASSERT_TRUE(a && b) << e.path;
        // The flag widget scales its skin by the pixel scale itself, so the flags keep
        // their pixel size.
        const int k = std::string(e.path) == "gfx/system/languageflags.tga" ? 1 : 2;
        EXPECT_EQ(b->image.width, a->image.width * k) << e.path;
        EXPECT_EQ(b->image.height, a->image.height * k) << e.path;
        ASSERT_EQ(a->skins.size(), b->skins.size()) << e.path;
        for (size_t i = 0; i < a->skins.size(); ++i)
        {
            const SkinRect &s = a->skins[i], &t = b->skins[i];
            EXPECT_EQ(std::make_tuple(t.left, t.top, t.width, t.height, t.originAdjustX, t.originAdjustY),
                      std::make_tuple(s.left * k, s.top * k, s.width * k, s.height * k, s.originAdjustX * k,
                                      s.originAdjustY * k))
                << e.path << " skin " << i;
        }
    }
}

TEST_F(MenuArt, SkinsLieInsideTheirImageAndShowSomething)
{
    for (const auto& [key, m] : *made_)
    {
        const std::string& path = std::get<2>(key);
        const Image& im = m.image;
        ASSERT_EQ(im.rgba.size(), size_t(im.width) * im.height * 4) << path;
        for (size_t i = 0; i < m.skins.size(); ++i)
        {
            const SkinRect& s = m.skins[i];
            ASSERT_TRUE(s.left >= 0 && s.top >= 0 && s.width > 0 && s.height > 0 &&
                        s.left + s.width <= im.width && s.top + s.height <= im.height)
                << path << " skin " << i;
            if (path.find("gui-invisible") != std::string::npos)
                continue; // invisible by design
            int shown = 0;
            for (int y = s.top; y < s.top + s.height; ++y)
                for (int x = s.left; x < s.left + s.width; ++x)
                    shown += alphaAt(im, x, y) > 0;
            EXPECT_GT(shown, s.width * s.height / 20) << path << " skin " << i << " is (nearly) empty";
        }
        if (m.format == ImageFormat::Jpeg)
        {
            for (int y = 0; y < im.height; ++y)
                for (int x = 0; x < im.width; ++x)
                    ASSERT_EQ(alphaAt(im, x, y), 255) << path << " is not opaque";
        }
    }
}

TEST_F(MenuArt, HalvedTexturesFitOneTextureSoTheyAreNeverShrunk)
{
    // Loaded with "halve to fit" (or, for the flags, drawn with its own pixel scale):
    // larger than 256 design units they would be shown halved.
    const char* paths[] = {"welko-edition/gfx/gui/game/editbox.tga", "welko-edition/gfx/gui/game/button.tga",
                           "welko-edition/gfx/gui/game/progressbar.tga"};
    for (const char* p : paths)
    {
        const Made* m = find(1, "main", p);
        ASSERT_NE(m, nullptr) << p;
        EXPECT_LE(m->image.width, 256) << p;
        EXPECT_LE(m->image.height, 256) << p;
    }
    const Made* flags = find(2, "language", "gfx/system/languageflags.tga");
    EXPECT_LE(flags->image.width, 256);
    EXPECT_LE(flags->image.height, 256);
}

// Mean absolute difference of the colour channels between two pixel columns (or rows).
double lineDifference(const Image& im, bool columns, int a, int b)
{
    double sum = 0;
    const int n = columns ? im.height : im.width;
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c)
        {
            const int pa = columns ? channelAt(im, a, i, c) : channelAt(im, i, a, c);
            const int pb = columns ? channelAt(im, b, i, c) : channelAt(im, i, b, c);
            sum += std::abs(pa - pb);
        }
    return sum / (3.0 * n);
}

TEST_F(MenuArt, StarFieldJoinsItselfOnEverySide)
{
    for (int pass = 1; pass <= 2; ++pass)
    {
        const Made* m = find(pass, "main", "gfx/brenq/salmonsky-tile.jpg");
        ASSERT_NE(m, nullptr);
        const Image& im = m->image;
        // Game art is drawn at twice the game's 640 x 480: the sky's tile covers the screen.
        EXPECT_EQ(im.width, 1280 * pass);
        EXPECT_EQ(im.height, 960 * pass);
        for (bool columns : {true, false})
        {
            // The seam is one more pair of neighbouring lines: no rougher than nearly all of
            // the picture's own pairs (a single pair through a bright star can be rough, so a
            // mean of all pairs is no fair bound).
            const int n = columns ? im.width : im.height;
            std::vector<double> inner;
            for (int i = 0; i + 1 < n; ++i)
                inner.push_back(lineDifference(im, columns, i, i + 1));
            std::sort(inner.begin(), inner.end());
            const double rough = inner[inner.size() * 99 / 100];
            const double seam = lineDifference(im, columns, n - 1, 0);
            EXPECT_LT(seam, rough + 0.5) << (columns ? "left/right" : "top/bottom") << " seam, pass " << pass;
        }
    }
}

TEST_F(MenuArt, MousePointerHotSpotIsTheArrowTip)
{
    for (int pass = 1; pass <= 2; ++pass)
    {
        const Made* m = find(pass, "main", "gfx/gui/game/mousepointer.tga");
        ASSERT_NE(m, nullptr);
        const SkinRect& s = m->skins[0];
        // The origin adjustment moves the image so that this pixel lands on the pointer.
        const int hx = s.left + s.width / 2 - s.originAdjustX, hy = s.top + s.height / 2 - s.originAdjustY;
        ASSERT_TRUE(hx >= 0 && hy >= 0 && hx < m->image.width && hy < m->image.height);
        int near = 0;
        for (int y = hy; y < hy + 2 * pass; ++y)
            for (int x = hx; x < hx + 2 * pass; ++x)
                near += alphaAt(m->image, x, y) > 128;
        EXPECT_GT(near, 0) << "nothing drawn at the hot spot, pass " << pass;
        for (int y = 0; y < m->image.height; ++y)
        {
            for (int x = 0; x < m->image.width; ++x)
            {
                if (x < hx - 2 * pass || y < hy - 2 * pass)
                {
                    ASSERT_LT(alphaAt(m->image, x, y), 40)
                        << "drawn above or left of the tip at " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(MenuArt, WidgetFramesStretchWithoutSmearing)
{
    // Buttons and items keep their height and stretch their middle columns; panels cut
    // skins 0 and 2 of the button 20 units from the top and the bottom and stretch the
    // rows between. Those columns must be alike across, those rows change only gently.
    struct Frame
    {
        const char* path;
        std::vector<size_t> skins;
        bool panel;
    };
    const Frame frames[] = {{"welko-edition/gfx/gui/game/button.tga", {0, 1, 2}, false},
                            {"welko-edition/gfx/gui/game/button.tga", {0, 2}, true},
                            {"welko-edition/gfx/gui/game/editbox.tga", {0, 1}, false}};
    for (int pass = 1; pass <= 2; ++pass)
    {
        for (const Frame& f : frames)
        {
            const Made* m = find(pass, "main", f.path);
            ASSERT_NE(m, nullptr);
            for (size_t index : f.skins)
            {
                const SkinRect& s = m->skins.at(index);
                const int margin = 25 * pass;
                ASSERT_GT(s.width, 2 * margin);
                if (!f.panel)
                {
                    for (int y = s.top; y < s.top + s.height; ++y)
                        for (int x = s.left + margin; x < s.left + s.width - margin; ++x)
                            for (int c = 0; c < 4; ++c)
                                ASSERT_LE(std::abs(channelAt(m->image, x, y, c) -
                                                   channelAt(m->image, s.left + margin, y, c)),
                                          2)
                                    << f.path << " skin " << index << " varies across at " << x << "," << y;
                }
                else
                {
                    const int band = 20 * pass;
                    ASSERT_GT(s.height, 2 * band);
                    const int x = s.left + s.width / 2;
                    for (int y = s.top + band; y + 1 < s.top + s.height - band; ++y)
                        for (int c = 0; c < 4; ++c)
                            EXPECT_LE(
                                std::abs(channelAt(m->image, x, y + 1, c) - channelAt(m->image, x, y, c)),
                                12 / pass + 2)
                                << f.path << " skin " << index << " has an edge in the panel body at row "
                                << y;
                }
            }
        }
    }
}

TEST_F(MenuArt, SnowflakesGrowWithDepthGroup)
{
    const Made* m = find(1, "main", "welko-edition/gfx/brenq/snowflake.tga");
    ASSERT_NE(m, nullptr);
    double area[3] = {0, 0, 0};
    for (int i = 0; i < 30; ++i)
        area[i / 10] += double(m->skins[i].width) * m->skins[i].height;
    EXPECT_LT(area[0], area[1]);
    EXPECT_LT(area[1], area[2]);
}

TEST_F(MenuArt, SameSourcesDrawTheSameBytes)
{
    std::vector<std::string> ignored;
    const auto again = runMenuArt(&ignored);
    ASSERT_EQ(again.size(), made_->size());
    for (const auto& [key, m] : *made_)
    {
        auto it = again.find(key);
        ASSERT_NE(it, again.end());
        EXPECT_TRUE(it->second.image.rgba == m.image.rgba) << std::get<2>(key) << " differs between runs";
    }
}

TEST_F(MenuArt, LifeIconWearsTheFightersBlue)
{
    // The player's fighter and the cutscenes' hero are white with blue wings, accent
    // (40, 118, 236) at a hue of 216 degrees; the HUD's life icon shows that ship.
    for (int pass = 1; pass <= 2; ++pass)
    {
        const Made* m = find(pass, "main", "welko-edition/gfx/gui/game/hud.tga");
        ASSERT_NE(m, nullptr);
        EXPECT_LE(hueDistance(pictureHue(m->image, m->skins.at(2)), 216.0), 12.0) << "pass " << pass;
    }
}

} // namespace
