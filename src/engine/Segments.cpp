/*
 * Decides in integer arithmetic whether two segments meet, by the signs of turns first and by
 * bounding boxes where those leave it open.
 */
#include "engine/Segments.h"

#include <algorithm>
#include <cstdint>

int orientation(TPoint a, TPoint b, TPoint c) {
    // In 64 bits: the products of two coordinate differences do not fit 32.
    const int64_t cross = (int64_t{b.x} - a.x) * (int64_t{c.y} - a.y) - (int64_t{b.y} - a.y) * (int64_t{c.x} - a.x);
    return cross > 0 ? 1 : cross < 0 ? -1 : 0;
}

bool inSegmentBox(TPoint a, TPoint b, TPoint c) {
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
           c.y <= std::max(a.y, b.y);
}

bool segmentsIntersect(TPoint p1, TPoint p2, TPoint p3, TPoint p4) {
    const int d1 = orientation(p1, p2, p3);
    const int d2 = orientation(p1, p2, p4);
    const int d3 = orientation(p3, p4, p1);
    const int d4 = orientation(p3, p4, p2);
    if (d1 * d2 > 0 || d3 * d4 > 0) return false;
    // Neither product is positive here, so a negative sum means that one segment's ends lie
    // strictly on both sides of the other's line, and the segments meet.
    if (d1 * d2 + d3 * d4 < 0) return true;
    // Both products are 0: shared ends, collinear points or a segment of no length.
    return inSegmentBox(p1, p2, p3) || inSegmentBox(p1, p2, p4) || inSegmentBox(p3, p4, p1) ||
           inSegmentBox(p3, p4, p2);
}
