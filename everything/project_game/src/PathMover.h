#ifndef PATHMOVER_H
#define PATHMOVER_H

#include "IxoBase.h"

// Moves a point along a queue of cubic Bezier curves and waits, one parameter step per call;
// its owner calls step once per draw and follows (x, y). Curves can join or leave the formation
// sway (the running game's sway offset added to x). When the last element runs out,
// onPathFinished is called once.
class PathMover
{
public:
    enum
    {
        KIND_CURVE = 0,
        KIND_WAIT = 1
    };
    enum
    {
        SWAY_JOIN = 1, // the curve ends displaced by the sway and keeps following it
        SWAY_LEAVE = 2 // the curve starts displaced by the sway and ends without it
    };
    // A handle of this value in both coordinates is worked out by the mover.
    static constexpr double AUTOMATIC = -32768.0;

    PathMover();
    virtual ~PathMover();

    // Starts or advances the current element (see PathMover.cpp).
    virtual void step();
    // Puts the mover at rest at (x, y) and empties the queue.
    virtual void setStart(double newX, double newY);
    // Appends a curve to (endX, endY) with the two handles and sway flags.
    virtual void addSegment(double endX, double endY, double h0x, double h0y, double h3x, double h3y,
                            int swayMode);
    // Called once each time the queue runs out; empty here.
    virtual void onPathFinished();

    // Appends a wait.
    void addWait(double seconds);

    double x; // the path position
    double y;
    double moveX; // the movement of the last curve step
    double moveY;
    double startX; // P0 of the current curve
    double startY;
    double endX; // P3 of the current curve
    double endY;
    double handle0X; // P1 = P0 + handle0
    double handle0Y;
    double handle3X; // P2 = P3 - handle3 (the direction of arrival)
    double handle3Y;
    double speed;    // pixels per step along the curve
    double t;        // parameter of the running element; 1 or more: none runs
    double dt;       // parameter step per call
    bool bArcLength; // the step is measured along the control polygon, else against 640
    int kind;        // of the current element
    int mode;        // sway flags of the current element
    IxoBase queue;   // PathSegment children, first to last; owned
    bool bPathFinished;
    bool bSlowdown; // every parameter step is shortened by 1/1.2

private:
    void startElement();
    static int formationSway();

    PathMover(const PathMover&) = delete;
    PathMover& operator=(const PathMover&) = delete;
};

#endif
