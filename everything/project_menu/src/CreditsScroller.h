#ifndef CREDITSSCROLLER_H
#define CREDITSSCROLLER_H

#include <string>

#include "Context.h"
#include "IxoBase.h"
#include "Vector3.h"

// The credits of the about screen: lines of text that rise slowly over a plane seen at an angle
// from below (the camera stands half a design height low and looks at the origin). Each line
// fades in over 128 units above the bottom of the view, fades out over the last 128 units below
// the top and is released 64 units above it. A Context of its own, placed as a child of the
// about screen, so it runs on its own clock and camera.
class CreditsScroller : public Context
{
public:
    CreditsScroller();
    ~CreditsScroller() override;

    // The credits of the current language, top to bottom.
    void build();
    // One line in the medium font at depth z: the left text ending three blanks left of the
    // centre line and the right text beginning three blanks right of it (swapped in a
    // right-to-left language), or the left text alone centred, or an empty line.
    void addLine(const std::wstring& left, const std::wstring& right, float z, uint32_t colour);
    // A grey copy at depth 5 (detail above 0), the white line, then the cursor one line down.
    void addEntry(const std::wstring& left, const std::wstring& right);
    // The text in the large font three times (light grey at 10, grey at 5, white at 0), then the
    // cursor one large line down.
    void addHeading(const std::wstring& text);

    // The labels' tick, then the motion, the fades and the release above the view.
    void tickContents(double time, double dt) override;

    // The alpha of a label at height y in a view from bottom to top: 0..255.
    static int alphaAt(float y, float bottom, float top);

    IxoBase* content; // parent of every credit label; the scroller's only child
    Vector3 velocity; // units per second of every label
    float cursorY;    // y of the next line; falls as lines are added
};

#endif
