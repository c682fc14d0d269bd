#pragma once
// Settings of one run of the data builder that producers may read (set from the command
// line before any producer runs).
#include <string>

namespace databuilder
{

struct BuildOptions
{
    // Folder of the language data files ("en.txt", "ja.txt", ...); the font producers
    // read the texts' characters from it. Empty when the run was given none.
    std::string languageDataDir;
    // Worker threads for encoding and compressing (at least 1).
    int threads = 1;
    // The project's README, which the player's manual is made from (PlayerManual); the source
    // tree's unless the run names another.
    std::string readmePath;
};

BuildOptions& buildOptions();

} // namespace databuilder
