#pragma once
// The program's six music tracks: for each of the menu, victory and cutscene tracks an
// "Original" recording (a chiptune-style arrangement) and a "Remastered" one (a small
// orchestra), all arranged here from traditional carols in the public domain, except
// the cutscene's original, which is this project's own tune.
#include <string>
#include <vector>

#include "MusicRenderer.h"
#include "Score.h"

namespace databuilder
{

struct MusicTrack
{
    std::string name; // the resource name the loader registers it under
    std::string path; // path inside the main archive
    Score (*arrange)();
    MusicRenderer::Mix mix;
};

class MusicArrangements
{
public:
    static const std::vector<MusicTrack>& tracks();

    static Score menuOriginal();       // Good King Wenceslas, on a snowy chip organ
    static Score menuRemastered();     // We Wish You a Merry Christmas, waltz for celesta and strings
    static Score winOriginal();        // Jingle Bells, bouncy chiptune with sleigh bells
    static Score cutsceneOriginal();   // "Sleigh Chase", the project's own, driving chiptune
    static Score winRemastered();      // Deck the Halls, brass and bells
    static Score cutsceneRemastered(); // O Come, All Ye Faithful, as a march, starting at once
};

} // namespace databuilder
