/*
 * Turns a point list into closed polygons and tells whether a point is inside by counting the
 * edges crossed on the way to a fixed reference point. The polygons and the bounding rectangle
 * have to be complete before the reference point is searched, because that search counts crossings
 * against them.
 */
#include "engine/SceneArea.h"

#include <algorithm>

#include "engine/Segments.h"

namespace {

constexpr int kMinimumPoints = 3;
// The candidates for the reference point lie this far around the second corner.
constexpr int kSearchRadius = 3;

bool isSeparator(TPoint p) {
    return p.x == TSceneArea::kSeparator.x && p.y == TSceneArea::kSeparator.y;
}

void widen(TRect& rect, TPoint p) {
    rect.left = std::min(rect.left, p.x);
    rect.top = std::min(rect.top, p.y);
    rect.right = std::max(rect.right, p.x);
    rect.bottom = std::max(rect.bottom, p.y);
}

}  // namespace

void TSceneArea::set(const std::vector<TPoint>& points) {
    if (points.size() < kMinimumPoints) return;
    points_.clear();
    boundingRect_ = TRect{points[0].x, points[0].y, points[0].x, points[0].y};
    bool startsPolygon = true;
    size_t first = 0;
    for (const TPoint& p : points) {
        if (isSeparator(p)) {
            startsPolygon = true;
            continue;
        }
        // Closes the previous polygon with a copy of its first corner: A, B, C is stored as A, B,
        // C, A. Waiting for the next corner lets doubled separators pass without effect.
        if (startsPolygon && !points_.empty()) points_.push_back({points_[first].x, points_[first].y, false});
        if (startsPolygon) first = points_.size();
        widen(boundingRect_, p);
        points_.push_back({p.x, p.y, startsPolygon});
        startsPolygon = false;
    }
    if (!points_.empty() && !points_.back().startsPolygon) points_.push_back({points_[first].x, points_[first].y, false});
    findReferencePoint(points);
}

void TSceneArea::findReferencePoint(const std::vector<TPoint>& points) {
    // The search starts outside the bounding rectangle, wherever the polygon lies.
    const TPoint outside{boundingRect_.left - 1, boundingRect_.top - 1};
    const TPoint p0 = points[0];
    const TPoint p1 = points[1];
    const TPoint p2 = points[2];
    for (int i = p1.x - kSearchRadius; i <= p1.x + kSearchRadius; ++i) {
        for (int j = p1.y - kSearchRadius; j <= p1.y + kSearchRadius; ++j) {
            const TPoint candidate{i, j};
            // A candidate on the line of either edge at the second corner is refused, since a
            // touch counts as a crossing. For (0,0), (10,0), (0,10), the candidate (7,0) has an
            // odd count but lies on the first edge, so (7,1) is taken.
            if (countCrossings(outside, candidate) % 2 == 1 && orientation(p1, p0, candidate) != 0 &&
                orientation(p1, p2, candidate) != 0) {
                referencePoint_ = candidate;
                referenceInside_ = true;
                return;
            }
        }
    }
    referencePoint_ = outside;
    referenceInside_ = false;
}

int TSceneArea::countCrossings(TPoint a, TPoint b) const {
    int count = 0;
    for (size_t i = 1; i < points_.size(); ++i) {
        if (points_[i].startsPolygon) continue;
        const TPoint d{points_[i - 1].x, points_[i - 1].y};
        const TPoint e{points_[i].x, points_[i].y};
        if (segmentsIntersect(a, b, d, e)) ++count;
    }
    return count;
}

bool TSceneArea::contains(TPoint p) const {
    if (!boundingRect_.contains(p)) return false;
    if (points_.size() < kMinimumPoints) return true;
    const bool even = countCrossings(p, referencePoint_) % 2 == 0;
    // With the reference inside at (7,1) in that triangle, (1,1) crosses nothing and is inside,
    // while (8,8) crosses one edge and is outside. A reference outside reverses the reading.
    return even == referenceInside_;
}
