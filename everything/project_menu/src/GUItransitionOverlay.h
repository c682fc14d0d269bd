#ifndef GUITRANSITIONOVERLAY_H
#define GUITRANSITIONOVERLAY_H

#include "Renderable.h"

class VertexBuffer;

// The black wipe that the screen stack draws over the active screen: a square of side 2g
// (g = 0.7 design width) turned by three quarters of a turn, with a 128-unit soft edge, that
// slides from below right of the design space (currentValue 0, nothing drawn) to covering it
// (currentValue 1). A screen entered with current 1 and target 0 is uncovered over 2 seconds.
class GUItransitionOverlay : public Renderable
{
public:
    GUItransitionOverlay();
    ~GUItransitionOverlay() override;

    // Moves currentValue toward targetValue at 0.5 per second.
    void tick(double time, double dt) override;
    void render() override;

    static constexpr float SPEED = 0.5f;  // overlay units per second
    static constexpr float EDGE = 128.0f; // width of the soft edge, design units

    float currentValue; // 0 clear .. 1 screen covered
    float targetValue;  // where currentValue is heading

private:
    VertexBuffer* square; // owned: the opaque square
    VertexBuffer* edge;   // owned: the soft edge facing the screen's centre

    GUItransitionOverlay(const GUItransitionOverlay&) = delete;
    GUItransitionOverlay& operator=(const GUItransitionOverlay&) = delete;
};

#endif
