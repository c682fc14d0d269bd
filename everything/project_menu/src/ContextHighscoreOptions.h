#ifndef CONTEXTHIGHSCOREOPTIONS_H
#define CONTEXTHIGHSCOREOPTIONS_H

#include <string>

#include "MenuContext.h"

class MenuButton;

// The further options of the Hall of Fame. Its link button ends the program and has the
// world-wide highscore tables opened in the browser afterwards. Its upload button sends the
// table (ContextUploadScores), or opens the network wizard first while the network is not
// configured. Its reset button asks YES or NO
// first; after YES the highscore table gets its ten default entries and no row is highlighted
// any more. OK (or Escape) goes back to the Hall of Fame, which shows the table as it now is.
// Deleted by the screen stack when it closes. Not a registered class.
class ContextHighscoreOptions : public MenuContext
{
public:
    ContextHighscoreOptions();
    ~ContextHighscoreOptions() override;

    // The widgets and the navigation, then a confirmed reset and the upload.
    void tickContents(double time, double dt) override;

    // The page of the world-wide highscore tables on the services' web server.
    static std::wstring worldWideScoresAddress();

    MenuButton* resetButton;  // child of the screen; kept to poll its clicks
    MenuButton* uploadButton; // child of the screen
};

#endif
