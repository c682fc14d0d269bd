#pragma once
// Turns the producers' fragments into the program's folder: the main, language and font
// archives with their double-resolution twins (".hq2x" appended), the loose files, the
// static configuration, the window icon and the player's manual (PlayerManual, from the README
// named by the build options).
//
// Which entries go where:
// - an archive key's normal archive holds the entries of pass 1;
// - its ".hq2x" twin holds the entries of pass 2 and, for every pass-1 file that is not an
//   image (sounds, code-point tables), the pass-1 file unless pass 2 gave the same path;
// - a pass-1 image without a pass-2 twin is reported, and the ".hq2x" archive lacks it;
// - "disk" entries of pass 1 become loose files in the program's folder.
// Entries are sorted by name in every archive, so the output depends only on what the
// producers made, not on their order. Every archive is written even when it is empty, so
// that the program finds each one it mounts.
#include <string>
#include <vector>

#include "Fragment.h"

namespace databuilder
{

class Packer
{
public:
    static constexpr const char* kBuildId = "BrenqWelkodemo";

    // The archive file name (without folder) of an archive key, or empty for an unknown
    // key: "main" -> "BrenqWelkodemo.dat", "language" -> ".dat.language.v2",
    // "font.<code page>" -> ".dat.<code page>".
    static std::string archiveFileName(const std::string& key);
    // The archive keys the program mounts: the main, language and four font archives.
    static const std::vector<std::string>& archiveKeys();

    // The static configuration: UTF-8 with a byte-order mark, every key of the engine's
    // [Language], [Edition] and [Graphics] sections.
    static std::vector<uint8_t> staticConfiguration();

    // Packs the fragments into outDir. Returns false with messages in errors on a clash
    // (the same path twice in one archive and pass), an unknown archive key, a README without
    // the manual's sections or a write failure; warnings list what the ".hq2x" set lacks.
    static bool pack(const std::vector<Fragment>& fragments, const std::string& outDir,
                     std::vector<std::string>& errors, std::vector<std::string>& warnings);

    // Every file pack writes, relative to outDir (for the build's dependency list).
    static std::vector<std::string> outputFileNames();
};

} // namespace databuilder
