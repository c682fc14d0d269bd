// The game's sprite sheets frame by frame, in both sets: no frame is empty, no picture is cut
// by its frame's edge, and the sets that turn (a frame per heading, or a spin played in a
// loop) turn about the frame's centre: the picture's alpha centre stays there, so the sprite
// does not wobble as it turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DataSink.h"
#include "PictureHue.h"

namespace
{

using databuilder::Image;
using databuilder::SkinRect;

struct Made
{
    Image image;
    std::vector<SkinRect> skins;
};

class RecordingSink : public databuilder::DataSink
{
public:
    void addImage(const std::string&, const std::string& path, const Image& image,
                  const std::vector<SkinRect>& skins, databuilder::ImageFormat) override
    {
        made[path] = Made{image, skins};
    }
    void addFile(const std::string&, const std::string&, std::vector<uint8_t>) override {}
    std::map<std::string, Made> made;
};

// Every picture of the game's sprite producers at one scale.
const std::map<std::string, Made>& gameSprites(int scale)
{
    static std::map<int, std::map<std::string, Made>> made;
    auto it = made.find(scale);
    if (it == made.end())
    {
        RecordingSink sink;
        for (const auto& p : databuilder::registeredProducers())
            if (std::strncmp(p.name, "game", 4) == 0)
                p.producer(sink, scale);
        it = made.emplace(scale, std::move(sink.made)).first;
    }
    return it->second;
}

int alphaAt(const Image& image, int x, int y)
{
    return image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4 + 3];
}

// What a frame shows: how much, how strongly it reaches each side, and where its alpha centre
// lies from the frame's centre, in image pixels.
struct FrameMeasure
{
    double alpha = 0;
    int left = 0, right = 0, top = 0, bottom = 0;
    double dx = 0, dy = 0;
};

FrameMeasure measure(const Image& image, const SkinRect& r)
{
    FrameMeasure m;
    double sx = 0, sy = 0;
    for (int y = r.top; y < r.top + r.height; ++y)
    {
        for (int x = r.left; x < r.left + r.width; ++x)
        {
            const int a = alphaAt(image, x, y);
            m.alpha += a;
            sx += a * (x - r.left + 0.5);
            sy += a * (y - r.top + 0.5);
            if (x == r.left)
                m.left = std::max(m.left, a);
            if (x == r.left + r.width - 1)
                m.right = std::max(m.right, a);
            if (y == r.top)
                m.top = std::max(m.top, a);
            if (y == r.top + r.height - 1)
                m.bottom = std::max(m.bottom, a);
        }
    }
    if (m.alpha > 0)
    {
        m.dx = sx / m.alpha - r.width / 2.0;
        m.dy = sy / m.alpha - r.height / 2.0;
    }
    return m;
}

// The laser's beam is stretched along its length by the game: only its sides must stay clear.
const std::set<std::string> kStretchedLengthwise = {"gfx/brenq/laser.tga"};

// The alpha a frame's edge may show: the faint rim of a glow's antialiasing, not a picture.
constexpr int kEdgeAlpha = 8;

TEST(GameSprites, NoFrameIsEmptyOrCutByItsEdge)
{
    for (int scale = 1; scale <= 2; ++scale)
    {
        ASSERT_FALSE(gameSprites(scale).empty());
        for (const auto& [path, m] : gameSprites(scale))
        {
            const std::vector<SkinRect> skins =
                m.skins.empty() ? std::vector<SkinRect>{SkinRect{0, 0, m.image.width, m.image.height, 0, 0}}
                                : m.skins;
            for (size_t i = 0; i < skins.size(); ++i)
            {
                SCOPED_TRACE(path + " frame " + std::to_string(i) + " scale " + std::to_string(scale));
                const FrameMeasure f = measure(m.image, skins[i]);
                // No effect of the game fades out into an empty frame: each ends faint but visible.
                EXPECT_GT(f.alpha, 255.0 * 4) << "an empty frame";
                EXPECT_LE(std::max(f.left, f.right), kEdgeAlpha) << "the picture is cut by the frame's side";
                if (!kStretchedLengthwise.count(path))
                {
                    EXPECT_LE(std::max(f.top, f.bottom), kEdgeAlpha)
                        << "the picture is cut by the frame's top or bottom";
                }
            }
        }
    }
}

TEST(GameSprites, TurningSetsTurnAboutTheFrameCentre)
{
    // A frame per heading (missile, fighter, crystals, bolts, the attacking chicken, sparks,
    // drumstick), or a full turn played in a loop (asteroids, coin, the tumbling pig).
    const char* const sets[] = {
        "gfx/brenq/fighter360.tga",
        "gfx/brenq/missile.tga",
        "gfx/brenq/crystal2.tga",
        "gfx/brenq/crystal-double.tga",
        "gfx/brenq/zigzag-purple.tga",
        "gfx/brenq/sparc.tga",
        "gfx/brenq/pig-falling.tga",
        "welko-edition/gfx/brenq/chicken-attack.tga",
        "welko-edition/gfx/brenq/chickenLegB.tga",
        "welko-edition/gfx/brenq/coin.tga",
        "welko-edition/gfx/brenq/asteroid-big-rock.tga",
        "welko-edition/gfx/brenq/asteroid-big-lava.tga",
        "welko-edition/gfx/brenq/asteroid-small-rock.tga",
        "welko-edition/gfx/brenq/asteroid-small-lava.tga",
    };
    const auto& made = gameSprites(1);
    for (const char* path : sets)
    {
        SCOPED_TRACE(path);
        auto it = made.find(path);
        ASSERT_NE(it, made.end());
        ASSERT_GE(it->second.skins.size(), size_t(8));
        for (size_t i = 0; i < it->second.skins.size(); ++i)
        {
            SCOPED_TRACE(i);
            const FrameMeasure f = measure(it->second.image, it->second.skins[i]);
            // Two image pixels are one game pixel in the normal set.
            EXPECT_LE(std::hypot(f.dx, f.dy), 2.0)
                << "the picture's centre is off the frame's centre: it wobbles as it turns";
        }
    }
}

TEST(GameSprites, TheHeroShipWearsThePlayersLivery)
{
    // The cutscenes' hero is the first player's ship: blue on white like "bmp_fighter_0" (and
    // the HUD's life icon), unlike the second player's red.
    const auto& made = gameSprites(1);
    const Made& player0 = made.at("gfx/brenq/fighter-2.tga");
    const Made& player1 = made.at("gfx/brenq/fighter.tga");
    const double blue = pictureHue(player0.image, player0.skins[4]);
    EXPECT_NEAR(blue, 216.0, 12.0);
    EXPECT_GT(hueDistance(pictureHue(player1.image, player1.skins[4]), blue), 90.0);
    for (const char* path : {"gfx/brenq/fighter360.tga", "gfx/brenq/fighter-sideview.tga"})
    {
        const Made& m = made.at(path);
        for (size_t i = 0; i < m.skins.size(); ++i)
            EXPECT_LE(hueDistance(pictureHue(m.image, m.skins[i]), blue), 12.0) << path << " frame " << i;
    }
}

} // namespace
