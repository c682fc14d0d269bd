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

// Gives an empty string when the file cannot be read, so a missing file looks like an empty one to
// callers.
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
    // build returns false with a reason in error; the reason is streamed on failure.
    ASSERT_TRUE(PlayerManual::build(kReadme, html, error)) << error;
    // The Play section of the sample README holds this command, so its absence shows the section
    // is left out.
    EXPECT_EQ(html.find("build-and-run"), std::string::npos) << "the Play section is the developer's";
    // The title comes from the README's top-level heading "Game".
    EXPECT_NE(html.find("<title>Game manual</title>"), std::string::npos);
    // The expected pieces show several rules. Sections come in the manual's order, not the
    // README's, with ids s1 to s4 and s1-1 for subsections. Lines of a paragraph or list item are
    // joined with a space. Backticks become code, and &, < and > are escaped.
    const char* const expected[] = {
        "<h2 id=\"s1\">How to play</h2>\n<p>Fire with Space and steer.</p>\n<h3 id=\"s1-1\">Guns</h3>\n"
        "<p>Three.</p>\n<h3 id=\"s1-2\">Lives</h3>\n<p>Five.</p>\n",
        "<h2 id=\"s2\">The menus</h2>\n<p>Main menu.</p>\n",
        "<h2 id=\"s3\">Your files</h2>\n<p>Kept in <code>~/.QZdata/</code>:</p>\n<ul>\n"
        "<li><code>a.cfg</code>: your settings, one section per part.</li>\n"
        "<li><code>b.log</code> &amp; &lt;c&gt;</li>\n</ul>\n<p>After the list.</p>\n",
        "<h2 id=\"s4\">What it does not do</h2>\n<p>No network.</p>\n",
    };
    // Each piece is searched from where the previous one was found, so the pieces must appear in
    // this order.
    size_t at = 0;
    for (const char* part : expected)
    {
        const size_t found = html.find(part, at);
        ASSERT_NE(found, std::string::npos) << part;
        at = found;
    }
    // The contents list nests a section's subsections in their own list inside its item.
    EXPECT_NE(html.find("<li><a href=\"#s1\">How to play</a>\n<ul>\n<li><a href=\"#s1-1\">Guns</a></li>\n"
                        "<li><a href=\"#s1-2\">Lives</a></li>\n</ul>\n</li>\n"),
              std::string::npos)
        << "the contents list a section's subsections under it";
    EXPECT_NE(html.find("<li><a href=\"#s3\">Your files</a></li>"), std::string::npos)
        << "the contents link each";
}

TEST(PlayerManual, AReadmeWithoutASectionMakesNoManual)
{
    // For each required section, renaming its heading to "Other" removes it. build must then fail
    // with an error that names the missing title.
    for (const std::string& missing : PlayerManual::sectionTitles())
    {
        SCOPED_TRACE(missing);
        std::string readme = kReadme;
        // 3 + missing.size() is the length of "## " plus the title, the whole heading text.
        readme.replace(readme.find("## " + missing), 3 + missing.size(), "## Other");
        std::string html, error;
        EXPECT_FALSE(PlayerManual::build(readme, html, error));
        EXPECT_NE(error.find(missing), std::string::npos);
    }
}

TEST(PlayerManual, TheProjectsReadmeMakesTheManualThePackedFolderHolds)
{
    std::string fromReadme, error;
    // VK_SOURCE_TREE must be defined by the build as the source folder holding README.md.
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
    // Every phrase a player needs has to come through from the real README.
    for (const char* words : needed)
        EXPECT_NE(fromReadme.find(words), std::string::npos) << words;
    // Nothing of building the game, which means nothing to a player.
    for (const char* words : {"build-and-run", "build/bin", "build/", "scripts/", "cmake", "ctest"})
        EXPECT_EQ(fromReadme.find(words), std::string::npos) << words;

    const char* bin = std::getenv("VK_BIN_DIR");
    // The comparison with the packed folder is skipped when VK_BIN_DIR is unset or the main
    // archive there cannot be read or is empty.
    if (!bin || readText(std::string(bin) + "/BrenqWelkodemo.dat").empty())
        GTEST_SKIP() << "no packed program folder (VK_BIN_DIR)";
    // The file beside the program must equal the manual built from the README byte for byte.
    EXPECT_EQ(readText(std::string(bin) + "/" + PlayerManual::kFileName), fromReadme)
        << "readme.htm beside the program is the README's manual";
}

// The manual's text of one section: from its heading to the next section's.
std::string sectionText(const std::string& html, const std::string& title)
{
    // Searching for the end of the id attribute plus the title and </h2> matches only a level-2
    // heading with exactly this title. For example, Guns ends with </h3> and is not found.
    const size_t heading = html.find("\">" + title + "</h2>");
    if (heading == std::string::npos)
        return std::string();
    const size_t next = html.find("<h2 ", heading);
    // The text runs from the heading to the next level-2 heading or the end of the page. An
    // unknown title gives an empty string, so any search in it fails.
    return html.substr(heading, next == std::string::npos ? std::string::npos : next - heading);
}

// What a new player could not tell from the manual, or was told wrongly, until it said what the
// screens show: each statement in the section where a player looks for it.
TEST(PlayerManual, SaysWhatTheScreensShowAndWhenTheFilesAreSaved)
{
    std::string html, error;
    ASSERT_TRUE(PlayerManual::build(readText(std::string(VK_SOURCE_TREE) + "/README.md"), html, error))
        << error;
    // One expectation: the section title to search, the words that must be in it, and a reason
    // printed when they are not.
    struct Statement
    {
        const char* section;
        const char* words;
        const char* why;
    };
    const Statement statements[] = {
        // Controls: what the option pages change, and the keys they cannot.
        {"How to play", "cannot be changed", "some keys are fixed"},
        {"How to play", "Escape and Pause always open the pause menu", "the pause keys are not bindings"},
        {"How to play", "greyed In-game menu line", "the Keyboard page shows the fixed pause key"},
        {"How to play", "pause-menu buttons", "the joystick's pause button is a binding"},
        {"How to play", "F9 always takes a screenshot", "F9 is fixed"},
        {"How to play", "Alt+Q and Alt+F4 always end the game", "the quit keys are fixed"},
        {"How to play", "the left mouse button always joins player 1", "the start scene's mouse button"},
        // The start scene names the join buttons by their codes.
        {"How to play", "\"MOUSE BUTTON 0\", the left mouse button", "the mouse's code explained"},
        {"How to play", "\"(1) JOYBUTTON0\", the first button of joystick 1",
         "the joystick's code explained"},
        // The mission page: the button's label, and the hint line that names the saved run.
        {"The menus", "Its button reads Continue mission", "the label is the same for every run"},
        {"The menus", "the hint line", "the difficulty and the wave show only in the hint"},
        {"The menus", "\"Rookie player, Wave 38\"", "the hint for a run saved after a wave"},
        {"The menus", "\"Veteran player, Mars\"", "the hint for a run after a game over"},
        // The Hall of Fame's columns have no headings.
        {"The menus", "the player's name, the wave the run ended in", "the name and wave columns"},
        {"The menus", "and the score", "the score column"},
        {"The menus", "not the rank", "the wave column is not the rank"},
        // Files: a damaged profiles file, the moments of saving, and links.
        {"Your files", "starts as on a first start, asking for a name", "after a damaged profiles file"},
        {"Your files", "after every cleared wave and star system", "the run is saved at once"},
        {"Your files", "every lost life", "a lost life is saved at once"},
        {"Your files", "a game over", "a game over is saved at once"},
        {"Your files", "New mission throws the old run away", "a new mission is saved at once"},
        {"Your files", "when a score enters the Hall of Fame", "the settings file's moment"},
        {"Your files", "each time the main menu appears and when the game ends", "every file's moments"},
        {"Your files", "loses at most the wave being played", "what a crash costs"},
        {"Your files", "is saved through the link, which stays a link", "a linked file stays linked"},
    };
    // Each statement's words must appear inside its own section, not merely somewhere in the page.
    for (const Statement& statement : statements)
        EXPECT_NE(sectionText(html, statement.section).find(statement.words), std::string::npos)
            << statement.section << ": " << statement.words << " (" << statement.why << ")";
    // What the manual said and the game does not do.
    for (const char* words : {"changes every key and button",
                              "The game writes its files each time the main menu appears and when it ends.",
                              "Continue mission names the saved run's difficulty"})
        EXPECT_EQ(html.find(words), std::string::npos) << words;
}

} // namespace
} // namespace databuilder
