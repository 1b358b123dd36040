#pragma once

#include <vector>

#include "base/Point.h"
#include "base/Rect.h"

// One corner of an area; an entry that starts a polygon has no edge to the entry before it.
struct TAreaPoint {
    int x;
    int y;
    bool startsPolygon;
};

// The area of a scene element: one or more closed polygons, their bounding rectangle and a
// reference point, the far end of every crossing test.
class TSceneArea {
public:
    // The point that separates polygons in a point list.
    static constexpr TPoint kSeparator{-10000, -10000};

    // Builds the area from a point list; fewer than 3 points change nothing.
    void set(const std::vector<TPoint>& points);
    // The edges that the segment a-b crosses or touches.
    int countCrossings(TPoint a, TPoint b) const;
    // Inside the bounding rectangle and, when there is an area, inside the area; an element
    // without an area is hit anywhere inside its bounding rectangle.
    bool contains(TPoint p) const;

    const std::vector<TAreaPoint>& points() const { return points_; }
    const TRect& boundingRect() const { return boundingRect_; }
    void setBoundingRect(const TRect& rect) { boundingRect_ = rect; }
    TPoint referencePoint() const { return referencePoint_; }

private:
    void findReferencePoint(const std::vector<TPoint>& points);

    std::vector<TAreaPoint> points_;
    TRect boundingRect_{-1, -1, -1, -1};
    TPoint referencePoint_{-1, -1};
    // Whether the reference point lies inside the area. When no point near the second corner
    // lies inside (a polygon too thin there), the reference is a point outside the bounding
    // rectangle instead, and an odd count means inside.
    bool referenceInside_ = true;
};
