// The player's manual: the README's player sections as plain HTML, and the file the packed
// program folder holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Fragment.h"
#include "PlayerManual.h"

namespace databuilder
{
namespace
{

std::string readText(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes))
        return std::string();
    return std::string(bytes.begin(), bytes.end());
}

// A README with the manual's sections in another order, and one the manual leaves out.
const char* const kReadme = "# Game\n"
                            "\n"
                            "Intro.\n"
                            "## Play\n"
                            "\n"
                            "    scripts/build-and-run.sh\n"
                            "\n"
                            "## Your files\n"
                            "\n"
                            "Kept in `~/.QZdata/`:\n"
                            "\n"
                            "- `a.cfg`: your settings, one\n"
                            "  section per part.\n"
                            "- `b.log` & <c>\n"
                            "\n"
                            "After the list.\n"
                            "## How to play\n"
                            "Fire with Space\n"
                            "and steer.\n"
                            "### Guns\n"
                            "Three.\n"
                            "### Lives\n"
                            "Five.\n"
                            "## The menus\n"
                            "Main menu.\n"
                            "## What it does not do\n"
                            "No network.\n";

TEST(PlayerManual, TakesThePlayerSectionsInTheManualsOrderAsHtml)
{
    std::string html, error;
    ASSERT_TRUE(PlayerManual::build(kReadme, html, error)) << error;
    EXPECT_EQ(html.find("build-and-run"), std::string::npos) << "the Play section is the developer's";
    EXPECT_NE(html.find("<title>Game manual</title>"), std::string::npos);
    const char* const expected[] = {
        "<h2 id=\"s1\">How to play</h2>\n<p>Fire with Space and steer.</p>\n<h3 id=\"s1-1\">Guns</h3>\n"
        "<p>Three.</p>\n<h3 id=\"s1-2\">Lives</h3>\n<p>Five.</p>\n",
        "<h2 id=\"s2\">The menus</h2>\n<p>Main menu.</p>\n",
        "<h2 id=\"s3\">Your files</h2>\n<p>Kept in <code>~/.QZdata/</code>:</p>\n<ul>\n"
        "<li><code>a.cfg</code>: your settings, one section per part.</li>\n"
        "<li><code>b.log</code> &amp; &lt;c&gt;</li>\n</ul>\n<p>After the list.</p>\n",
        "<h2 id=\"s4\">What it does not do</h2>\n<p>No network.</p>\n",
    };
    size_t at = 0;
    for (const char* part : expected)
    {
        const size_t found = html.find(part, at);
        ASSERT_NE(found, std::string::npos) << part;
        at = found;
    }
    EXPECT_NE(html.find("<li><a href=\"#s1\">How to play</a>\n<ul>\n<li><a href=\"#s1-1\">Guns</a></li>\n"
                        "<li><a href=\"#s1-2\">Lives</a></li>\n</ul>\n</li>\n"),
              std::string::npos)
        << "the contents list a section's subsections under it";
    EXPECT_NE(html.find("<li><a href=\"#s3\">Your files</a></li>"), std::string::npos)
        << "the contents link each";
}

TEST(PlayerManual, AReadmeWithoutASectionMakesNoManual)
{
    for (const std::string& missing : PlayerManual::sectionTitles())
    {
        SCOPED_TRACE(missing);
        std::string readme = kReadme;
        readme.replace(readme.find("## " + missing), 3 + missing.size(), "## Other");
        std::string html, error;
        EXPECT_FALSE(PlayerManual::build(readme, html, error));
        EXPECT_NE(error.find(missing), std::string::npos);
    }
}

TEST(PlayerManual, TheProjectsReadmeMakesTheManualThePackedFolderHolds)
{
    std::string fromReadme, error;
    ASSERT_TRUE(PlayerManual::build(readText(std::string(VK_SOURCE_TREE) + "/README.md"), fromReadme, error))
        << error;
    // What a player needs: the controls, the menus and files, and the game itself.
    const char* const needed[] = {"Space",
                                  "Return",
                                  "Alt+Q",
                                  "pause menu",
                                  "Hall of Fame",
                                  "BrenqWelkodemo.cfg",
                                  "BrenqWelkodemo.pro",
                                  "Options",
                                  ">Controls</h3>",
                                  ">Pickups</h3>",
                                  ">Guns</h3>",
                                  ">The screen</h3>",
                                  ">Lives</h3>",
                                  ">Difficulty</h3>",
                                  ">Saved runs and Continue</h3>",
                                  "drumstick",
                                  "roast",
                                  "missile",
                                  "Coins",
                                  "Gift boxes",
                                  "Atoms",
                                  "crystal gun",
                                  "neutron gun",
                                  "laser",
                                  "level 20",
                                  "1,000,000",
                                  "Shared lives",
                                  "Rookie",
                                  "Veteran",
                                  "up to eight player profiles",
                                  "a game over in the first",
                                  "full screen"};
    for (const char* words : needed)
        EXPECT_NE(fromReadme.find(words), std::string::npos) << words;
    // Nothing of building the game, which means nothing to a player.
    for (const char* words : {"build-and-run", "build/bin", "build/", "scripts/", "cmake", "ctest"})
        EXPECT_EQ(fromReadme.find(words), std::string::npos) << words;

    const char* bin = std::getenv("VK_BIN_DIR");
    if (!bin || readText(std::string(bin) + "/BrenqWelkodemo.dat").empty())
        GTEST_SKIP() << "no packed program folder (VK_BIN_DIR)";
    EXPECT_EQ(readText(std::string(bin) + "/" + PlayerManual::kFileName), fromReadme)
        << "readme.htm beside the program is the README's manual";
}

} // namespace
} // namespace databuilder
