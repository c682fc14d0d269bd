/*
 * Gathers all fragment entries into per-(archive key, pass) maps keyed by path, then writes a
 * normal and a ".hq2x" archive for every key through WadWriter, followed by the loose files.
 * Problems are appended to errors and packing carries on, so one run reports every clash and write
 * failure; the result is whether errors is empty. The maps hold pointers into the caller's
 * fragments, which stay valid for the whole call. The static configuration, window icon and manual
 * are generated here and are also listed by outputFileNames.
 */
#include "Packer.h"

#include <algorithm>
#include <map>
#include <set>

#include "BuildOptions.h"
#include "ImageCodec.h"
#include "PlayerManual.h"
#include "WadWriter.h"
#include "WindowIcon.h"

namespace databuilder
{

// Any non-empty suffix after "font." is accepted, so "font.1250" maps to the base plus ".1250". A
// bare "font." or any other key gives empty, and pack treats that as an unknown archive.
std::string Packer::archiveFileName(const std::string& key)
{
    const std::string base = std::string(kBuildId) + ".dat";
    if (key == "main")
        return base;
    if (key == "language")
        return base + ".language.v2";
    if (key.compare(0, 5, "font.") == 0 && key.size() > 5)
        return base + "." + key.substr(5);
    return std::string();
}

// Built once on first use; pack always writes these keys even when no fragment names them.
const std::vector<std::string>& Packer::archiveKeys()
{
    static const std::vector<std::string> keys = {"main",      "language",      "font.1252",
                                                  "font.1250", "font.Japanese", "font.Korean"};
    return keys;
}

std::vector<uint8_t> Packer::staticConfiguration()
{
    // singleLanguage -1: the language is chosen at run time among all eight, every one
    // enabled. This is the winter-holiday edition. ditherDepth 15 dithers for a 15/16-bit
    // display, the only kind it applies to. hq2x 1: the normal archives; set it to 2 to
    // use the double-resolution ones. [Keys]: the build's secrets, in decimal (the engine reads
    // exact decimal numbers): highscoreDigestKey 0x6C3A95E1 keys the digest of signed Hall-of-Fame
    // entries and scoreUploadDigestKey 0x5C0E7A11 that of the score-upload record, both shared
    // with the score-upload service; debugAccessCode is the debugCode that unlocks debug mode.
    const std::string text = "\xEF\xBB\xBF"
                             "[Language]\n"
                             "singleLanguage=-1\n"
                             "languageMask=11111111\n"
                             "[Edition]\n"
                             "bHoliday=Yes\n"
                             "[Graphics]\n"
                             "ditherDepth=15\n"
                             "hq2x=1\n"
                             "[Keys]\n"
                             "highscoreDigestKey=1815778785\n"
                             "scoreUploadDigestKey=1544452625\n"
                             "debugAccessCode=73019\n";
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Two names per archive key (normal and ".hq2x" twin), then the three generated loose files. Loose
// files taken from "disk" fragments are not listed.
std::vector<std::string> Packer::outputFileNames()
{
    std::vector<std::string> names;
    for (const std::string& key : archiveKeys())
    {
        names.push_back(archiveFileName(key));
        names.push_back(archiveFileName(key) + ".hq2x");
    }
    names.push_back(std::string(kBuildId) + ".cfg.static");
    names.push_back(std::string(kBuildId) + ".icon");
    names.push_back(PlayerManual::kFileName);
    return names;
}

bool Packer::pack(const std::vector<Fragment>& fragments, const std::string& outDir,
                  std::vector<std::string>& errors, std::vector<std::string>& warnings)
{
    // (archive key, pass) -> path -> entry
    std::map<std::pair<std::string, int>, std::map<std::string, const FragmentEntry*>> sets;
    // An unknown archive key drops the entry after reporting it. For a duplicate path, emplace
    // keeps the first entry and the later one is only reported.
    for (const Fragment& fragment : fragments)
    {
        for (const FragmentEntry& e : fragment.entries)
        {
            if (e.archive != "disk" && archiveFileName(e.archive).empty())
            {
                errors.push_back("unknown archive '" + e.archive + "' for " + e.path);
                continue;
            }
            auto& set = sets[{e.archive, e.pass}];
            if (!set.emplace(e.path, &e).second)
                errors.push_back(e.path + " is made twice for archive '" + e.archive + "' pass " +
                                 std::to_string(e.pass));
        }
    }
    makeDirectories(outDir);
    // A slash is added only when needed; an empty outDir leaves paths relative to the working
    // directory.
    const std::string folder = outDir.empty() || outDir.back() == '/' ? outDir : outDir + "/";

    // Starts from the mounted keys so that each is written even with no entries, then adds any
    // further font keys the fragments used.
    std::set<std::string> keys(archiveKeys().begin(), archiveKeys().end());
    for (const auto& s : sets)
        if (s.first.first != "disk")
            keys.insert(s.first.first);
    for (const std::string& key : keys)
    {
        // operator[] inserts empty maps for a missing pass, which is what yields empty archives;
        // the references stay valid because std::map insertions made later do not move existing
        // elements.
        const auto& normal = sets[{key, 1}];
        const auto& doubled = sets[{key, 2}];
        for (int pass = 1; pass <= 2; ++pass)
        {
            // A copy, because pass 2 adds pass-1 entries to it without altering doubled.
            std::map<std::string, const FragmentEntry*> chosen = pass == 1 ? normal : doubled;
            if (pass == 2)
            {
                for (const auto& n : normal)
                {
                    if (doubled.count(n.first))
                        continue;
                    if (n.second->bImage)
                    {
                        // Image entries without a pass-2 version are skipped either way; only
                        // those whose path ends in the 12 characters ".ini.preload" are skipped
                        // silently.
                        if (n.first.size() < 12 ||
                            n.first.compare(n.first.size() - 12, 12, ".ini.preload") != 0)
                            warnings.push_back(n.first + " has no double-resolution image; " +
                                               archiveFileName(key) + ".hq2x lacks it");
                        continue;
                    }
                    chosen.insert(n);
                }
            }
            // A fresh writer per archive; entries come out of the map sorted by path.
            WadWriter writer;
            for (const auto& c : chosen)
            {
                WadWriter::PreparedEntry prepared;
                prepared.name = c.first;
                prepared.size = c.second->size;
                prepared.stored = c.second->stored;
                std::string error;
                // A rejected entry is reported and the rest of the archive is still built.
                if (!writer.add(std::move(prepared), &error))
                    errors.push_back(error);
            }
            std::vector<uint8_t> bytes;
            std::string error;
            const std::string name = archiveFileName(key) + (pass == 2 ? ".hq2x" : "");
            if (!writer.build(bytes, &error))
                errors.push_back(name + ": " + error);
            else if (!writeWholeFile(folder + name, bytes))
                errors.push_back("cannot write " + folder + name);
        }
    }

    // Generated files are entered first so the disk loop below can detect a fragment claiming one
    // of their names.
    std::map<std::string, std::vector<uint8_t>> looseFiles;
    looseFiles[std::string(kBuildId) + ".cfg.static"] = staticConfiguration();
    looseFiles[std::string(kBuildId) + ".icon"] = ImageCodec::encodeBmp(WindowIcon::draw(WindowIcon::kSize));
    std::vector<uint8_t> readme;
    std::string manual, manualError;
    if (!readWholeFile(buildOptions().readmePath, readme))
        errors.push_back("cannot read the README " + buildOptions().readmePath + " for the manual");
    else if (!PlayerManual::build(std::string(readme.begin(), readme.end()), manual, manualError))
        errors.push_back(buildOptions().readmePath + ": " + manualError);
    else
        looseFiles[PlayerManual::kFileName] = std::vector<uint8_t>(manual.begin(), manual.end());
    // Only pass-1 "disk" entries become loose files; pass-2 "disk" entries are never read.
    for (const auto& d : sets[{"disk", 1}])
    {
        if (looseFiles.count(d.first))
        {
            errors.push_back("loose file " + d.first + " is made by the packer itself");
            continue;
        }
        // A stored size differing from size means the bytes are compressed, and a loose file must
        // be written raw.
        if (d.second->stored.size() != size_t(d.second->size))
        {
            errors.push_back("loose file " + d.first + " is stored compressed");
            continue;
        }
        looseFiles[d.first] = d.second->stored;
    }
    for (const auto& f : looseFiles)
    {
        // Creates the parent directory of each file, so a name such as "sub/a.txt" gets "sub"
        // first.
        makeDirectories((folder + f.first).substr(0, (folder + f.first).rfind('/')));
        if (!writeWholeFile(folder + f.first, f.second))
            errors.push_back("cannot write " + folder + f.first);
    }
    return errors.empty();
}

} // namespace databuilder
