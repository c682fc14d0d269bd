// Checks the data the builder put into the program's folder (VK_BIN_DIR) against what the
// program loads at start-up: every file in the archive it is mounted from, with at least
// the skins the program indexes; every image with its packed sprite sheet; every entry
// name within 79 bytes; the glyph sheets and code-point tables as the font loader reads
// them; every key of the static configuration.
//
// A build tree without data (configured with VK_DATA=OFF) skips every test.
// Files that the art, sound and music producers have not delivered yet make
// EveryLoadedFileIsPresent fail with the list of what is missing; while the environment
// variable VK_DATA_INCOMPLETE is 1 that test is skipped with the same list instead.
// Damaged files always fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "DataFiles.h"
#include "StaticKeys.h"

namespace
{

using namespace datacheck;

const char* const kBuildId = "BrenqWelkodemo";

// What the program loads, where from, and the fewest skins it indexes.
struct Required
{
    const char* archive; // "main", "language"
    const char* path;
    const char* name; // resource name, for messages
    int minSkins;     // 0: not an image
};

// Start-up (the progress bar and the pointer before the loader), then the loader's steps:
// music 1-2 and 5-8, system and menu textures 9-18 and 71, game sprites 19-70, sounds
// 72-108. The skin counts are those the menus, HUDs, snow and game index.
const Required kRequired[] = {
    {"main", "welko-edition/gfx/gui/game/progressbar.tga", "gui-game-progressBar", 2},
    {"main", "gfx/gui/game/mousepointer.tga", "mousePointer", 1},
    {"main", "welko-edition/sfx/music/welkomix-frosty.ogg", "musicMenuOriginal", 0},
    {"main", "welko-edition/sfx/music/Wishyou.ogg", "musicMenuRemastered", 0},
    {"main", "welko-edition/sfx/music/welkomix-jinglebells.ogg", "musicWinOriginal", 0},
    {"main", "welko-edition/sfx/music/welkomix-santa.ogg", "musicCutsceneOriginal", 0},
    {"main", "welko-edition/sfx/music/deckthehalls.ogg", "musicWinRemastered", 0},
    {"main", "welko-edition/sfx/music/faithful_without_intro.ogg", "musicCutsceneRemastered", 0},
    {"main", "gfx/system/tessaly.tga", "tessaly", 1},
    {"language", "gfx/system/languageflags.tga", "languageFlags", 15},
    {"main", "gfx/system/crosshair.tga", "crosshair", 1},
    {"main", "welko-edition/gfx/logo.tga", "logo", 3},
    {"main", "gfx/brenq/salmonsky-tile.jpg", "starfield", 1},
    {"main", "welko-edition/gfx/gui/game/editbox.tga", "gui-game-editbox", 2},
    {"main", "welko-edition/gfx/gui/game/button.tga", "gui-game-button", 3},
    {"main", "welko-edition/gfx/gui/game/hud.tga", "hud", 4},
    {"main", "welko-edition/gfx/intro.jpg", "intro", 1},
    {"main", "gfx/ending.jpg", "ending", 1},
    {"main", "gfx/brenq/fighter-2.tga", "bmp_fighter_0", 9},
    {"main", "gfx/brenq/fighter.tga", "bmp_fighter_1", 9},
    {"main", "gfx/brenq/engine.tga", "bmp_engine", 7},
    {"main", "welko-edition/gfx/brenq/chicken-red.tga", "bmp_chicken_0", 8},
    {"main", "welko-edition/gfx/brenq/chicken-orange.tga", "bmp_chicken_1", 8},
    {"main", "welko-edition/gfx/brenq/chicken-yellow.tga", "bmp_chicken_2", 8},
    {"main", "welko-edition/gfx/brenq/chicken-green.tga", "bmp_chicken_3", 8},
    {"main", "welko-edition/gfx/brenq/chicken-cyan.tga", "bmp_chicken_4", 8},
    {"main", "welko-edition/gfx/brenq/chicken-attack.tga", "bmp_chicken360", 256},
    {"main", "welko-edition/gfx/brenq/chicken-sarge.tga", "bmp_chickenSarge", 8},
    {"main", "welko-edition/gfx/brenq/flyingsaucer.tga", "bmp_flyingsaucer", 8},
    {"main", "gfx/brenq/smoke.tga", "bmp_smoke", 20},
    {"main", "welko-edition/gfx/brenq/egg.tga", "bmp_egg", 7},
    {"main", "gfx/brenq/sparc.tga", "bmp_sparc", 128},
    {"main", "gfx/brenq/crystal2.tga", "bmp_crystal", 32},
    {"main", "gfx/brenq/crystal-double.tga", "bmp_crystalDouble", 32},
    {"main", "gfx/brenq/laser.tga", "bmp_laser", 3},
    {"main", "gfx/brenq/zigzag.tga", "bmp_zigzag", 1},
    {"main", "gfx/brenq/zigzag-small.tga", "bmp_zigzagSmall", 1},
    {"main", "gfx/brenq/zigzag-big.tga", "bmp_zigzagBig", 1},
    {"main", "gfx/brenq/zigzag-purple.tga", "bmp_zigzagPurple", 32},
    {"main", "welko-edition/gfx/brenq/chickenLegB.tga", "bmp_chickenLeg", 32},
    {"main", "welko-edition/gfx/brenq/roastchicken.tga", "bmp_roastchicken", 1},
    {"main", "welko-edition/gfx/brenq/asteroid-small-rock.tga", "bmp_asteroidSmall", 32},
    {"main", "welko-edition/gfx/brenq/asteroid-big-rock.tga", "bmp_asteroidBig", 48},
    {"main", "welko-edition/gfx/brenq/chicken-boss.tga", "bmp_chickenBoss", 8},
    {"main", "welko-edition/gfx/brenq/umbrella.tga", "bmp_umbrella", 8},
    {"main", "gfx/brenq/egg96.tga", "bmp_egg96", 1},
    {"main", "welko-edition/gfx/brenq/motherEgg.tga", "bmp_motherEgg", 7},
    {"main", "gfx/brenq/smokeBubble.tga", "bmp_smokeBubble", 12},
    {"main", "gfx/brenq/shield2.tga", "bmp_shield", 11},
    {"main", "welko-edition/gfx/brenq/coin.tga", "bmp_coin", 16},
    {"main", "gfx/brenq/giftbox-red.tga", "bmp_giftbox_0", 24},
    {"main", "gfx/brenq/giftbox-green.tga", "bmp_giftbox_1", 24},
    {"main", "gfx/brenq/giftbox-yellow.tga", "bmp_giftbox_2", 24},
    {"main", "gfx/brenq/atom.tga", "bmp_atom", 24},
    {"main", "gfx/brenq/missile.tga", "bmp_missile", 32},
    {"main", "gfx/brenq/burgerjoint.tga", "bmp_burgerJoint", 4},
    {"main", "gfx/brenq/fighter360.tga", "bmp_fighter360", 32},
    {"main", "gfx/brenq/feather.tga", "bmp_feather", 8},
    {"main", "gfx/brenq/planet.tga", "bmp_planets", 11},
    {"main", "gfx/brenq/fighter-sideview.tga", "bmp_fighterSideView", 2},
    {"main", "gfx/brenq/chicken-intro40.tga", "bmp_chickenIntro40", 8},
    {"main", "gfx/brenq/chicken-intro40Left.tga", "bmp_chickenIntro40Left", 8},
    {"main", "gfx/brenq/chicken-intro80.tga", "bmp_chickenIntro80", 8},
    {"main", "gfx/brenq/chicken-intro160.tga", "bmp_chickenIntro160", 8},
    {"main", "gfx/brenq/cutscene_signattention.tga", "bmp_cutscene_signattention", 1},
    {"main", "gfx/brenq/cutscene_trafficlight.tga", "bmp_cutscene_trafficlight", 2},
    {"main", "gfx/brenq/pig-falling.tga", "bmp_cutscene_pig", 24},
    {"main", "gfx/brenq/cutscene_gaspump.tga", "bmp_cutscene_gaspump", 1},
    {"main", "welko-edition/gfx/brenq/snowflake.tga", "bmp_snowflake", 30},
    // Game images the game's entities look up beyond the loader's table: chicken colours 5-7,
    // the lava asteroids of the systems near the Sun, the system cutscenes' props and sounds.
    {"main", "welko-edition/gfx/brenq/chicken-blue.tga", "bmp_chicken_5", 8},
    {"main", "welko-edition/gfx/brenq/chicken-purple.tga", "bmp_chicken_6", 8},
    {"main", "welko-edition/gfx/brenq/chicken-pink.tga", "bmp_chicken_7", 8},
    {"main", "welko-edition/gfx/brenq/asteroid-small-lava.tga", "bmp_asteroidSmallLava", 32},
    {"main", "welko-edition/gfx/brenq/asteroid-big-lava.tga", "bmp_asteroidBigLava", 48},
    {"main", "gfx/brenq/cutscene_signcurve.tga", "bmp_cutscene_signcurve", 1},
    {"main", "gfx/brenq/cutscene_signrocks.tga", "bmp_cutscene_signrocks", 1},
    {"main", "gfx/brenq/cutscene_signnolimit.tga", "bmp_cutscene_signnolimit", 1},
    {"main", "gfx/brenq/cutscene_signyield.tga", "bmp_cutscene_signyield", 1},
    {"main", "gfx/brenq/cutscene_billboard.tga", "bmp_cutscene_billboard", 1},
    {"main", "gfx/brenq/cutscene_policecar.tga", "bmp_cutscene_policecar", 2},
    {"main", "welko-edition/sfx/brenq/policesiren.ogg", "wav_policeSiren", 0},
    {"main", "welko-edition/sfx/brenq/policewhoop.ogg", "wav_policeWhoop", 0},
    {"main", "welko-edition/sfx/brenq/fanfarefinal.ogg", "wav_fanfareFinal", 0},
    {"main", "welko-edition/gfx/gui/game/hud-touchscreen.tga", "hud-touchscreen", 5},
    {"main", "sfx/clickXP.ogg", "mouseClick", 0},
    {"main", "sfx/pop.ogg", "pop", 0},
    {"main", "sfx/brenq/tr3_239.ogg", "wav_weaponDefault", 0},
    {"main", "sfx/brenq/laser.ogg", "wav_weaponLaser", 0},
    {"main", "sfx/brenq/halflife_0040.ogg", "wav_weaponNeutron", 0},
    {"main", "sfx/brenq/gpbleep.ogg", "wav_switchweapon", 0},
    {"main", "sfx/brenq/laserLow.ogg", "wav_laserLow", 0},
    {"main", "sfx/brenq/rdfx31.ogg", "wav_chickenHit", 0},
    {"main", "sfx/brenq/rdfx31-16k.ogg", "wav_chickenHit16k", 0},
    {"main", "sfx/brenq/fx39trimmed.ogg", "wav_chickenPluck", 0},
    {"main", "sfx/brenq/fx39trimmed-16k.ogg", "wav_chickenPluck16k", 0},
    {"main", "sfx/brenq/fx39start-11k.ogg", "wav_chickenDie", 0},
    {"main", "sfx/brenq/chomp.ogg", "wav_chomp", 0},
    {"main", "sfx/brenq/toon40.ogg", "wav_chompBig", 0},
    {"main", "sfx/brenq/fx110.ogg", "wav_eggDrop", 0},
    {"main", "welko-edition/sfx/brenq/fx11.ogg", "wav_eggSplat", 0},
    {"main", "sfx/brenq/gpolice_12.ogg", "wav_missile", 0},
    {"main", "sfx/brenq/fx113.ogg", "wav_explosion", 0},
    {"main", "sfx/brenq/gp82.ogg", "wav_explosionMedium", 0},
    {"main", "sfx/brenq/cannonfire.ogg", "wav_smallBoom", 0},
    {"main", "sfx/brenq/mouselb.ogg", "wav_shortBleep", 0},
    {"main", "sfx/brenq/gasengstart.ogg", "wav_engineStart", 0},
    {"main", "sfx/brenq/gasengstop.ogg", "wav_engineStop", 0},
    {"main", "sfx/brenq/bonewah.ogg", "wav_bonewah", 0},
    {"main", "sfx/brenq/fanfare.ogg", "wav_fanfare", 0},
    {"main", "sfx/brenq/fanfar1.ogg", "wav_fanfareBig", 0},
    {"main", "sfx/brenq/palvaroB.ogg", "wav_extraLife", 0},
    {"main", "welko-edition/sfx/brenq/hb12.ogg", "wav_jetsonsEngine", 0},
    {"main", "sfx/brenq/dragnet.ogg", "wav_suspense", 0},
    {"main", "sfx/brenq/coinbnce.ogg", "wav_coinBounce", 0},
    {"main", "welko-edition/sfx/brenq/clickXP.ogg", "wav_click", 0},
    {"main", "sfx/brenq/skid.ogg", "wav_skid", 0},
    {"main", "sfx/brenq/recordscratch.ogg", "wav_recordscratch", 0},
    {"main", "sfx/brenq/crack.ogg", "wav_crack", 0},
    {"main", "sfx/brenq/carhorn.ogg", "wav_carhorn", 0},
    {"main", "welko-edition/sfx/brenq/tr3_286.ogg", "wav_snowmanHit", 0},
    {"main", "welko-edition/sfx/brenq/tr3_383.ogg", "wav_snowmanDie", 0},
};

const char* const kCodePages[] = {"1252", "1250", "Japanese", "Korean"};

struct FontFiles
{
    const char* prefix;
    const char* file;
    int firstSymbol; // the tiny font loads its first sheet from index 33
};
const FontFiles kFonts[] = {{"", "font-tiny", 33},
                            {"", "font-small", 0},
                            {"", "font-medium", 0},
                            {"welko-edition/", "font-large", 0}};

std::string archiveFile(const std::string& key, bool bDouble)
{
    std::string name = std::string(kBuildId) + ".dat";
    if (key == "language")
        name += ".language.v2";
    if (key.compare(0, 5, "font.") == 0)
        name += "." + key.substr(5);
    return name + (bDouble ? ".hq2x" : "");
}

std::vector<std::string> archiveKeys()
{
    std::vector<std::string> keys = {"main", "language"};
    for (const char* cp : kCodePages)
        keys.push_back(std::string("font.") + cp);
    return keys;
}

bool dataIncompleteAllowed()
{
    const char* v = std::getenv("VK_DATA_INCOMPLETE");
    return v && std::string(v) == "1";
}

class BuiltData : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { folder_ = programFolder(); }
    void SetUp() override
    {
        if (folder_.empty())
            GTEST_SKIP() << "VK_BIN_DIR is not set: run through CTest";
        // A build tree configured without the data builder (VK_DATA=OFF) has no data to
        // check; where the builder runs and fails, the build itself reports it.
        FILE* probe = std::fopen((folder_ + kBuildId + ".dat").c_str(), "rb");
        if (probe)
            std::fclose(probe);
        if (!probe)
            GTEST_SKIP() << "no " << kBuildId << ".dat in " << folder_ << ": this build tree makes no data";
    }
    // Archives are read when first asked for and kept for the other tests of the run.
    static const Archive& archive(const std::string& key, bool bDouble)
    {
        auto found = archives_.find({key, bDouble});
        if (found == archives_.end())
            found =
                archives_
                    .emplace(std::make_pair(key, bDouble), loadArchive(folder_ + archiveFile(key, bDouble)))
                    .first;
        return found->second;
    }

    static std::string folder_;
    static std::map<std::pair<std::string, bool>, Archive> archives_;
};
std::string BuiltData::folder_;
std::map<std::pair<std::string, bool>, Archive> BuiltData::archives_;

// Parses the static configuration as the program reads ini files: UTF-8 with a
// byte-order mark, lines trimmed, a line without '=' names a section by dropping its
// first and last characters, the first occurrence of a key wins.
std::map<std::string, std::map<std::string, std::string>> parseIni(const std::string& text, bool& bBom)
{
    std::map<std::string, std::map<std::string, std::string>> sections;
    bBom = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
    std::istringstream lines(bBom ? text.substr(3) : text);
    std::string line, section;
    while (std::getline(lines, line))
    {
        const size_t a = line.find_first_not_of(" \t\r\n");
        if (a == std::string::npos)
            continue;
        line = line.substr(a, line.find_last_not_of(" \t\r\n") - a + 1);
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
        {
            section = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string();
            continue;
        }
        sections[section].emplace(line.substr(0, eq), line.substr(eq + 1));
    }
    return sections;
}

bool isInteger(const std::string& s)
{
    if (s.empty())
        return false;
    size_t i = s[0] == '-' ? 1 : 0;
    return i < s.size() && s.find_first_not_of("0123456789", i) == std::string::npos;
}

TEST_F(BuiltData, StaticConfigurationHasEveryKey)
{
    Bytes bytes;
    ASSERT_TRUE(readFile(folder_ + kBuildId + ".cfg.static", bytes)) << "no static configuration";
    bool bBom = false;
    auto ini = parseIni(std::string(bytes.begin(), bytes.end()), bBom);
    EXPECT_TRUE(bBom) << "the static configuration is written with a byte-order mark";
    const struct
    {
        const char* section;
        const char* key;
        bool bInteger;
    } keys[] = {{"Language", "singleLanguage", true},   {"Edition", "bHoliday", false},
                {"Graphics", "ditherDepth", true},      {"Graphics", "hq2x", true},
                {"Language", "languageMask", false},    {"Keys", "highscoreDigestKey", true},
                {"Keys", "scoreUploadDigestKey", true}, {"Keys", "debugAccessCode", true}};
    for (const auto& k : keys)
    {
        ASSERT_TRUE(ini[k.section].count(k.key)) << "[" << k.section << "] " << k.key << " is missing";
        if (k.bInteger)
        {
            EXPECT_TRUE(isInteger(ini[k.section][k.key])) << k.key << " = " << ini[k.section][k.key];
        }
    }
    // A multi-language build with all eight languages enabled, the normal archives.
    EXPECT_LT(std::stoi(ini["Language"]["singleLanguage"]), 0);
    EXPECT_EQ(ini["Language"]["languageMask"], "11111111");
    EXPECT_EQ(ini["Graphics"]["hq2x"], "1");
    // The build's secrets keep the values the stored digests and the debug lock were made with.
    EXPECT_EQ(ini["Keys"]["highscoreDigestKey"], std::to_string(statickeys::HIGHSCORE_DIGEST_KEY));
    EXPECT_EQ(ini["Keys"]["scoreUploadDigestKey"], std::to_string(statickeys::SCORE_UPLOAD_DIGEST_KEY));
    EXPECT_EQ(ini["Keys"]["debugAccessCode"], std::to_string(statickeys::DEBUG_ACCESS_CODE));
}

TEST_F(BuiltData, WindowIconIsABmp)
{
    Bytes b;
    ASSERT_TRUE(readFile(folder_ + kBuildId + ".icon", b)) << "no window icon";
    ASSERT_GE(b.size(), 54u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    const uint32_t width = uint32_t(b[18]) | uint32_t(b[19]) << 8;
    const uint32_t height = uint32_t(b[22]) | uint32_t(b[23]) << 8;
    const uint32_t bits = uint32_t(b[28]);
    EXPECT_EQ(bits, 24u);
    EXPECT_GE(b.size(), 54 + ((width * 3 + 3) & ~3u) * height);
}

// Every archive reads, every name fits, every image decodes and carries a packed sprite
// sheet that agrees with it, and the double-resolution twin has the same entries with
// every image twice the size (the language flags excepted) and the same skins.
TEST_F(BuiltData, ArchivesAreWellFormed)
{
    std::vector<std::string> problems;
    for (const std::string& key : archiveKeys())
    {
        std::map<std::string, std::pair<ImageInfo, size_t>> images[2]; // per resolution: size, skins
        for (int d = 0; d < 2; ++d)
        {
            const std::string file = archiveFile(key, d != 0);
            const Archive& a = archive(key, d != 0);
            if (!a.bLoaded)
            {
                problems.push_back(file + ": " + a.error);
                continue;
            }
            for (const std::string& name : a.names)
            {
                if (name.size() > 79)
                    problems.push_back(file + ": name longer than 79 bytes: " + name);
                const bool bImage = endsWith(name, ".tga") || endsWith(name, ".jpg");
                if (!bImage)
                    continue;
                ImageInfo info;
                std::string why;
                if (!readImageInfo(name, a.files.at(name), info, why))
                {
                    problems.push_back(file + ": " + name + ": " + why);
                    continue;
                }
                const std::string sheetName = name + ".ini.preload";
                if (!a.has(sheetName))
                {
                    problems.push_back(file + ": " + name + " has no " + sheetName);
                    continue;
                }
                SpriteSheet sheet;
                if (!readSpriteSheet(a.files.at(sheetName), sheet, why))
                {
                    problems.push_back(file + ": " + sheetName + ": " + why);
                    continue;
                }
                if (sheet.version != 1 || sheet.width != info.width || sheet.height != info.height ||
                    sheet.alpha != (info.bAlpha ? 1 : 0))
                    problems.push_back(file + ": " + sheetName + " does not describe its image");
                for (size_t i = 0; i < sheet.skins.size(); ++i)
                {
                    const Skin& s = sheet.skins[i];
                    if (s.width <= 0 || s.height <= 0 || s.left < 0 || s.top < 0 ||
                        s.left + s.width > info.width || s.top + s.height > info.height)
                        problems.push_back(file + ": " + sheetName + ": skin " + std::to_string(i) +
                                           " lies outside the image");
                }
                images[d][name] = {info, sheet.skins.size()};
            }
        }
        if (!archive(key, false).bLoaded || !archive(key, true).bLoaded)
            continue;
        const std::string twin = archiveFile(key, true);
        for (const std::string& name : archive(key, false).names)
            if (!archive(key, true).has(name))
                problems.push_back(twin + " lacks " + name);
        for (const auto& img : images[0])
        {
            auto other = images[1].find(img.first);
            if (other == images[1].end())
                continue;
            const ImageInfo& n = img.second.first;
            const ImageInfo& h = other->second.first;
            // The language flags are scaled by the pixel scale where they are drawn, so
            // both sets hold them at one size.
            const int times = img.first == "gfx/system/languageflags.tga" ? 1 : 2;
            if (h.width != times * n.width || h.height != times * n.height)
                problems.push_back(twin + ": " + img.first + " is " + std::to_string(h.width) + "x" +
                                   std::to_string(h.height) + ", not " + std::to_string(times) + " times " +
                                   std::to_string(n.width) + "x" + std::to_string(n.height));
            if (other->second.second != img.second.second)
                problems.push_back(twin + ": " + img.first + " has a different number of skins");
        }
    }
    std::string list;
    for (const std::string& p : problems)
        list += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << list;
}

// The glyph sheets as the font loader and the fonts take them: every font has a first
// sheet; the sheets are numbered without gaps; main sheets fill code-page indices from the
// font's first symbol up to 255 and extra sheets the rest of the code-point table; no
// glyph on an extra sheet is taller than the line; no sheet is so large the texture
// would halve it (main sheets within 512 pixels per side, extra sheets within 256, times
// the resolution); the Japanese and Korean tables exist.
TEST_F(BuiltData, FontArchivesFitTheFontLoader)
{
    std::vector<std::string> problems;
    for (const char* cp : kCodePages)
    {
        const std::string codePage = cp;
        for (int d = 0; d < 2; ++d)
        {
            const Archive& a = archive("font." + codePage, d != 0);
            const std::string file = archiveFile("font." + codePage, d != 0);
            if (!a.bLoaded)
            {
                problems.push_back(file + ": " + a.error);
                continue;
            }
            const int scale = d + 1;
            size_t entries = 256; // the built-in tables of 1252 and 1250
            if (codePage == "Japanese" || codePage == "Korean")
            {
                const std::string lut = "gfx/font/" + codePage + "/" + codePage + ".codepointLUT.bin";
                if (!a.has(lut) || a.files.at(lut).size() < 8)
                {
                    problems.push_back(file + " lacks " + lut);
                    continue;
                }
                const Bytes& t = a.files.at(lut);
                entries = size_t(t[4]) | size_t(t[5]) << 8 | size_t(t[6]) << 16 | size_t(t[7]) << 24;
                if (t.size() != 8 + 4 * entries)
                    problems.push_back(file + ": " + lut + " length disagrees with count");
                if (entries < 256)
                    problems.push_back(file + ": " + lut + " holds fewer than 256 code points");
            }
            for (const FontFiles& font : kFonts)
            {
                const std::string base = std::string(font.prefix) + "gfx/font/" + codePage + "/";
                size_t skins[2] = {0, 0};
                int lineHeight = 0;
                for (int extra = 0; extra < 2; ++extra)
                {
                    for (int n = 1;; ++n)
                    {
                        const std::string sheet =
                            base + (extra ? "extra-" : "") + font.file + "-" + std::to_string(n) + ".tga";
                        if (!a.has(sheet))
                            break;
                        SpriteSheet s;
                        std::string why;
                        if (!a.has(sheet + ".ini.preload") ||
                            !readSpriteSheet(a.files.at(sheet + ".ini.preload"), s, why))
                            break; // reported by ArchivesAreWellFormed
                        const int side = (extra ? 256 : 512) * scale;
                        if (s.width > side || s.height > side)
                            problems.push_back(file + ": " + sheet + " is larger than " +
                                               std::to_string(side) + " pixels a side");
                        for (const Skin& k : s.skins)
                        {
                            if (!extra)
                                lineHeight = std::max(lineHeight, k.height / scale);
                            if (extra && k.height / scale > lineHeight)
                                problems.push_back(file + ": " + sheet + " has a glyph taller than the line");
                        }
                        skins[extra] += s.skins.size();
                    }
                }
                const std::string what = file + ": " + font.file;
                if (skins[0] == 0)
                {
                    problems.push_back(what + " has no first sheet");
                    continue;
                }
                // The tiny font loads only its first sheet; the others every sheet.
                if (size_t(font.firstSymbol) + skins[0] != 256)
                    problems.push_back(what + ": main sheets hold " + std::to_string(skins[0]) +
                                       " glyphs, not indices " + std::to_string(font.firstSymbol) +
                                       " to 255");
                if (font.firstSymbol == 0 && 256 + skins[1] != (entries > 256 ? entries : 256))
                    problems.push_back(what + ": extra sheets hold " + std::to_string(skins[1]) +
                                       " glyphs for " + std::to_string(entries - 256) +
                                       " code points past 255");
            }
        }
    }
    std::string list;
    for (const std::string& p : problems)
        list += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << list;
}

TEST_F(BuiltData, EveryLoadedFileIsPresent)
{
    std::vector<std::string> missing;
    for (const Required& r : kRequired)
    {
        const Archive& a = archive(r.archive, false);
        const Archive& h = archive(r.archive, true);
        for (const Archive* each : {&a, &h})
        {
            const std::string file = archiveFile(r.archive, each == &h);
            if (!each->has(r.path))
            {
                missing.push_back(file + ": " + r.path + " (" + r.name + ")");
                continue;
            }
            if (r.minSkins == 0)
                continue;
            SpriteSheet s;
            std::string why;
            const std::string sheet = std::string(r.path) + ".ini.preload";
            if (each->has(sheet) && readSpriteSheet(each->files.at(sheet), s, why) &&
                int(s.skins.size()) < r.minSkins)
                missing.push_back(file + ": " + r.path + " (" + r.name + ") has " +
                                  std::to_string(s.skins.size()) + " skins, needs " +
                                  std::to_string(r.minSkins));
        }
    }
    if (missing.empty())
        return;
    std::string list;
    for (const std::string& m : missing)
        list += "\n  " + m;
    if (dataIncompleteAllowed())
        GTEST_SKIP() << missing.size() << " files not delivered yet:" << list;
    ADD_FAILURE() << missing.size() << " files missing:" << list;
}

} // namespace
