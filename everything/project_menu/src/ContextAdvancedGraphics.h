#ifndef CONTEXTADVANCEDGRAPHICS_H
#define CONTEXTADVANCEDGRAPHICS_H

#include <cstdint>
#include <string>
#include <vector>

#include "ContextOptionFrame.h"

class GUIcheckbox;

// The advanced video page: the full-screen mode out of the video device's list, full screen,
// letterbox (only while full screen is on), vertical sync, smoothing and the frame-rate counter.
// Nothing reaches the window until the page closes: then the chosen mode and the flags are
// applied together, whether or not anything changed.
class ContextAdvancedGraphics : public ContextOptionFrame
{
public:
    ContextAdvancedGraphics();
    ~ContextAdvancedGraphics() override;

    // Letterbox is greyed out while full screen is off.
    void tickContents(double time, double dt) override;
    // Closing: Global::applySettings with the size of the mode at selectedMode.
    void onLeave(bool closing) override;

    std::vector<std::wstring> modeNames; // display name of every mode, in the device's order
    int32_t selectedMode;                // index into modeNames; the last mode of the current size, else 0
    GUIcheckbox* fullScreenBox;          // children of the page
    GUIcheckbox* letterboxBox;
};

#endif
