/*
 * A new segment is a curve to the origin with manual handles and no sway.
 */
#include "PathSegment.h"

PathSegment::PathSegment()
    : kind(0), mode(0), handle0X(0.0), handle0Y(0.0), handle3X(0.0), handle3Y(0.0), endX(0.0), endY(0.0),
      seconds(0.0), bHandle0Automatic(false), bHandle3Automatic(false)
{
}

PathSegment::~PathSegment() {}
