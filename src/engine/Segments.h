#pragma once

#include "base/Point.h"

// The integer segment tests that areas, bag borders and the walk graph share.

// The turn from a-b to a-c: 1 counter-clockwise (positive cross product), 0 collinear, -1 clockwise.
int orientation(TPoint a, TPoint b, TPoint c);

// c lies within the box spanned by a and b, bounds included.
bool inSegmentBox(TPoint a, TPoint b, TPoint c);

// The closed segments p1-p2 and p3-p4 cross or touch.
bool segmentsIntersect(TPoint p1, TPoint p2, TPoint p3, TPoint p4);
