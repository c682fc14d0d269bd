#ifndef CONTEXTENDING_H
#define CONTEXTENDING_H

#include "ContextGameBase.h"

class Skin;

// The picture of the end of the run ("ending"), shown once the last boss has fallen and the
// last system's banners are gone, to the win music. It fades in, lasts until a fire key of
// either player or a click, or until its time is up, and the results scene that waits under it
// comes next.
class ContextEnding : public ContextGameBase
{
public:
    ContextEnding();
    ~ContextEnding() override;

    void renderOverlay() override;
    // Hands the music back to the results scene below: its cutscene music when in-game music is
    // on, silence otherwise.
    void onClosedHook(bool closing) override;

    static const double SECONDS; // how long the picture stays without a key

private:
    Skin* picture;
};

#endif
