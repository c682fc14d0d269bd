#ifndef PATHSEGMENT_H
#define PATHSEGMENT_H

#include "Entity.h"

// One element of a PathMover's queue: a cubic curve to an end point, or a wait. Owned by the
// queue.
class PathSegment : public Entity
{
public:
    PathSegment();
    ~PathSegment() override;

    int kind;        // PathMover::KIND_CURVE or KIND_WAIT
    int mode;        // sway flags (PathMover::SWAY_JOIN, SWAY_LEAVE)
    double handle0X; // the first control point is the start + handle0
    double handle0Y;
    double handle3X; // the second control point is the end - handle3
    double handle3Y;
    double endX;
    double endY;
    double seconds; // a wait's length at the nominal frame rate
    bool bHandle0Automatic;
    bool bHandle3Automatic;
};

#endif
