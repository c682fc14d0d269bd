// The game's turning sprites: every frame of a heading set turns about one point (the
// picture's alpha centre stays at the frame's centre, so the sprite does not wobble as it
// turns), and no frame is cut by its frame's edge.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "DataSink.h"

namespace {

using databuilder::Image;
using databuilder::SkinRect;

struct Made {
    Image image;
    std::vector<SkinRect> skins;
};

class RecordingSink : public databuilder::DataSink {
public:
    void addImage(const std::string&, const std::string& path, const Image& image, const std::vector<SkinRect>& skins,
                  databuilder::ImageFormat) override {
        made[path] = Made{image, skins};
    }
    void addFile(const std::string&, const std::string&, std::vector<uint8_t>) override {}
    std::map<std::string, Made> made;
};

const std::map<std::string, Made>& madeAtScale1() {
    static const std::map<std::string, Made> made = [] {
        RecordingSink sink;
        for (const auto& p : databuilder::registeredProducers())
            if (std::strncmp(p.name, "gamePlayer", 10) == 0) p.producer(sink, 1);
        return sink.made;
    }();
    return made;
}

int alphaAt(const Image& image, int x, int y) { return image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4 + 3]; }

TEST(TurningSprites, EveryHeadingTurnsAboutTheFrameCentreAndStaysInsideItsFrame) {
    // Heading sets: the frames follow the heading clockwise from nose up.
    const char* const sets[] = {"gfx/brenq/fighter360.tga", "gfx/brenq/missile.tga", "gfx/brenq/crystal2.tga",
                                "gfx/brenq/crystal-double.tga", "gfx/brenq/zigzag-purple.tga"};
    for (const char* path : sets) {
        SCOPED_TRACE(path);
        auto it = madeAtScale1().find(path);
        ASSERT_NE(it, madeAtScale1().end());
        const Made& m = it->second;
        ASSERT_GE(m.skins.size(), size_t(8));
        for (size_t i = 0; i < m.skins.size(); ++i) {
            SCOPED_TRACE(i);
            const SkinRect& r = m.skins[i];
            double sum = 0, sx = 0, sy = 0;
            int edge = 0;
            for (int y = r.top; y < r.top + r.height; ++y) {
                for (int x = r.left; x < r.left + r.width; ++x) {
                    const int a = alphaAt(m.image, x, y);
                    sum += a;
                    sx += a * (x - r.left + 0.5);
                    sy += a * (y - r.top + 0.5);
                    const bool onEdge = x == r.left || y == r.top || x == r.left + r.width - 1 || y == r.top + r.height - 1;
                    if (onEdge) edge = std::max(edge, a);
                }
            }
            ASSERT_GT(sum, 0.0) << "an empty frame";
            // Two image pixels are one game pixel in the normal set.
            EXPECT_LE(std::hypot(sx / sum - r.width / 2.0, sy / sum - r.height / 2.0), 2.0)
                << "the picture's centre is off the frame's centre: it wobbles as it turns";
            EXPECT_LE(edge, 8) << "the picture touches the frame's edge";
        }
    }
}

}  // namespace
