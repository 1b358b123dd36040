/*
 * Plans a person's route over the way-point graph and moves the person along it, using the walk
 * border to decide which points lie in straight reach. setScreen must come before setPoints, which
 * builds graph and border, and setPoints before setScreenHeight, which reads the way points back
 * from the graph. planPath or setStraight then leaves the path, the final target and the flags
 * that step works through, call by call, until it returns true. The next plan in turn starts from
 * the path index and way-point flag that the last walk left.
 */
#include "engine/WaySystem.h"

#include <cmath>
#include <cstdint>

#include "schema/XmlIds.h"
#include "store/DataRefList.h"

namespace {

constexpr int kBorderMinimum = 3;
constexpr double kDegreesPerRadian = 57.29577950560105;

// Widened before subtracting, so that the differences cannot overflow int. Comparing distances
// needs no root.
int64_t squaredDistance(TPoint a, TPoint b) {
    const int64_t dx = int64_t{a.x} - b.x;
    const int64_t dy = int64_t{a.y} - b.y;
    return dx * dx + dy * dy;
}

bool isSeparator(TPoint p) {
    return pointEquals(p, TSceneArea::kSeparator);
}

}  // namespace

int directionOf(float dx, float dy) {
    if (dx == 0.0f) return dy < 0.0f ? 90 : 270;
    // The angle in single precision: in double, atan(1) times the constant falls just short
    // of 45 and the diagonals would truncate to 44.
    const float radians = std::atan(-dy / dx);
    const int e = static_cast<int>(radians * kDegreesPerRadian);
    // atan covers only -90 to 90, so the signs pick the quadrant: (1,-1) gives 45, (-1,-1) gives
    // -45 + 180 = 135, (-1,1) gives 45 + 180 = 225 and (1,1) gives -45 + 360 = 315.
    if (dy < 0.0f) return dx > 0.0f ? e : e + 180;
    return dx > 0.0f ? e + 360 : e + 180;
}

bool TWaySystem::setScreen(const TDataRef& screen) {
    screen_ = screen;
    return screen.getCount(XmlId::ScreenBorderPoints) >= kBorderMinimum;
}

void TWaySystem::setPoints(const TDataRefList& wayPoints, TPoint start) {
    graph_.build(wayPoints);
    path_.clear();
    pathIndex_ = 0;
    onWaypoint_ = false;
    for (const int node : graph_.wayPoints()) {
        if (!pointEquals(positionOf(node), start)) continue;
        // The path becomes this single node with index 0, which is where searchFromWaypoint looks
        // for its start.
        path_.push_back(node);
        onWaypoint_ = true;
        break;
    }
    buildBorder();
}

void TWaySystem::buildBorder() {
    std::vector<TPoint> points;
    screen_.getPoints(XmlId::ScreenBorderPoints, points);
    // Starts from an empty area, so that no edge of the previous screen stays when the new points
    // are too few.
    border_ = TSceneArea();
    // Two points without a separator are one wall, walked there and back like a ring; the
    // area takes three or more points only.
    if (points.size() == 2 && !isSeparator(points[0]) && !isSeparator(points[1])) points.push_back(points[0]);
    border_.set(points);
}

void TWaySystem::setScreenHeight(int height) {
    scaleTable_.setHeight(height);
    TDataRefList wayPoints;
    for (const int node : graph_.wayPoints()) wayPoints.add(graph_.node(node).record);
    scaleTable_.build(wayPoints);
}

bool TWaySystem::crossesBorder(TPoint a, TPoint b) const {
    return border_.countCrossings(a, b) > 0;
}

int TWaySystem::nearestOf(const std::vector<int>& nodes, TPoint p) const {
    int nearest = -1;
    int64_t best = 0;
    for (const int node : nodes) {
        const int64_t d = squaredDistance(positionOf(node), p);
        if (nearest != -1 && d >= best) continue;
        nearest = node;
        best = d;
    }
    return nearest;
}

TDataRef TWaySystem::nearestPoint(TPoint p) const {
    const int node = nearestOf(graph_.wayPoints(), p);
    return node == -1 ? TDataRef() : graph_.node(node).record;
}

// Only way points are tested; nodes that were reached through relations alone keep the flag 0.
int TWaySystem::reachablePoints(TPoint p, std::vector<char>& visible) const {
    visible.assign(static_cast<size_t>(graph_.count()), 0);
    std::vector<int> seen;
    for (const int node : graph_.wayPoints()) {
        if (crossesBorder(p, positionOf(node))) continue;
        visible[static_cast<size_t>(node)] = 1;
        seen.push_back(node);
    }
    return nearestOf(seen, p);
}

// With path_ empty, step sees a last index of -1 and heads for finalTarget_ only.
void TWaySystem::setStraight(TPoint target) {
    onWaypoint_ = false;
    endsAtWaypoint_ = false;
    straight_ = true;
    finalTarget_ = target;
    path_.clear();
    pathIndex_ = 0;
    continuing_ = false;
}

bool TWaySystem::planPath(const TDataRef& goal, TPoint from, TPoint to) {
    const int goalNode = graph_.indexOf(goal);
    continuing_ = false;
    straight_ = false;
    const bool wasOnWaypoint = onWaypoint_;
    if (goalNode == -1) {
        path_.clear();
        onWaypoint_ = false;
        return false;
    }
    if (onWaypoint_ && pathIndex_ < static_cast<int>(path_.size()))
        searchFromWaypoint(goalNode);
    else if (!searchFromPoint(goalNode, from))
        return false;
    pathIndex_ = 0;
    // A failed search leaves no path, and no way point to stand on.
    if (path_.empty()) onWaypoint_ = false;
    return finishPlan(from, to, wasOnWaypoint);
}

void TWaySystem::searchFromWaypoint(int goal) {
    const int start = path_[static_cast<size_t>(pathIndex_)];
    // In mid-leg pathIndex_ names the way point ahead and the entry before it the one just left.
    // Walking from 4 to 7, a new path 7, 4, 2 loses its 7, so the person turns round without first
    // reaching it.
    const int previous = path_.size() > 1 && pathIndex_ >= 1 ? path_[static_cast<size_t>(pathIndex_ - 1)] : -1;
    path_.clear();
    search_.run(graph_, start, goal, path_);
    // Walking between two way points, a person who must go back turns back at once.
    if (path_.size() > 1 && previous != -1 && path_[1] == previous) path_.erase(path_.begin());
}

bool TWaySystem::searchFromPoint(int goal, TPoint from) {
    std::vector<char> visible;
    const int start = reachablePoints(from, visible);
    if (start == -1) return false;
    path_.clear();
    search_.run(graph_, start, goal, path_);
    if (path_.empty()) return true;
    // The person walks straight to the farthest way point of the path it sees.
    int farthest = -1;
    for (size_t j = 1; j < path_.size(); ++j)
        if (visible[static_cast<size_t>(path_[j])]) farthest = static_cast<int>(j);
    // In a path 3, 5, 8, 9 with 5 and 8 visible, farthest is 2 and the path becomes 8, 9.
    if (farthest > 0) path_.erase(path_.begin(), path_.begin() + farthest);
    // A point under the person's feet needs no leg. If it was the only one, the path is now empty
    // and the plan reports no walk.
    if (pointEquals(positionOf(path_[0]), from)) path_.erase(path_.begin());
    return true;
}

bool TWaySystem::finishPlan(TPoint from, TPoint to, bool wasOnWaypoint) {
    // A coordinate of -1 means there is no target beyond the graph, so the walk ends on the last
    // way point.
    if (to.x == -1 || to.y == -1) {
        if (path_.empty() || standsOnOnlyPoint(from, wasOnWaypoint)) return false;
        endsAtWaypoint_ = true;
        return true;
    }
    if (path_.empty()) {
        endsAtWaypoint_ = false;
        return false;
    }
    endsAtWaypoint_ = true;
    // Cuts the path at its first point with a clear line to the target: in 3, 5, 8 with the target
    // clear from 5, the walk is 3, 5 and then finalTarget_. If no point has one, the whole path is
    // kept and ends at its last way point.
    for (size_t i = 0; i < path_.size(); ++i) {
        if (crossesBorder(positionOf(path_[i]), to)) continue;
        path_.resize(i + 1);
        endsAtWaypoint_ = false;
        finalTarget_ = to;
        break;
    }
    return !standsOnOnlyPoint(from, wasOnWaypoint);
}

bool TWaySystem::standsOnOnlyPoint(TPoint from, bool wasOnWaypoint) const {
    return wasOnWaypoint && path_.size() == 1 && pointEquals(positionOf(path_[0]), from);
}

bool TWaySystem::hasTarget() const {
    return straight_ || pathIndex_ < static_cast<int>(path_.size());
}

bool TWaySystem::step(TFloatPoint& pos, int& dir, float distance) {
    if (!hasTarget()) return true;
    const int last = static_cast<int>(path_.size()) - 1;
    TPoint target = straight_ ? finalTarget_ : positionOf(path_[static_cast<size_t>(pathIndex_)]);
    bool newLeg = false;
    // Standing on the target, the walk goes on towards the next way point within the same call.
    if (pos.equals(target)) {
        newLeg = true;
        if (pathIndex_ < last) {
            ++pathIndex_;
            onWaypoint_ = true;
            target = positionOf(path_[static_cast<size_t>(pathIndex_)]);
        }
    }
    const float dx = static_cast<float>(target.x) - pos.x;
    const float dy = static_cast<float>(target.y) - pos.y;
    // dir stays untouched in mid-leg, so the caller keeps the degrees given at the leg's first
    // step.
    if (newLeg || !continuing_) dir = directionOf(dx, dy);
    const float d = std::sqrt(dx * dx + dy * dy);
    // The share of the remaining way: distance 5 of 20 gives 0.25. It may exceed 1, and the
    // overshoot is caught below.
    const float k = d > 0.0f ? distance / d : 0.0f;
    pos = TFloatPoint{pos.x + k * dx, pos.y + k * dy};
    const float tx = static_cast<float>(target.x);
    const float ty = static_cast<float>(target.y);
    // One axis meeting or passing the target is enough. From x 98 to 100 with distance 5, x
    // becomes 103 and is then set back to 100; the surplus is not carried into the next leg.
    const bool reached = (dx > 0.0f && tx <= pos.x) || (dx < 0.0f && tx >= pos.x) || (dy > 0.0f && ty <= pos.y) ||
                         (dy < 0.0f && ty >= pos.y) || (dx == 0.0f && dy == 0.0f);
    if (!reached) {
        continuing_ = true;
        return false;
    }
    pos.fromPoint(target);
    // pathIndex_ stays here; the next call finds pos on this way point and advances it.
    if (pathIndex_ < last) {
        continuing_ = true;
        return false;
    }
    if (endsAtWaypoint_) {
        onWaypoint_ = true;
        return true;
    }
    if (pos.equals(finalTarget_)) return true;
    // The graph part is done, but the target lies off it: the rest is a straight leg, and clearing
    // continuing_ makes the next step report its direction.
    onWaypoint_ = false;
    straight_ = true;
    continuing_ = false;
    return false;
}

TPoint TWaySystem::getDestination() const {
    if (!endsAtWaypoint_) return finalTarget_;
    return path_.empty() ? TPoint{-1, -1} : positionOf(path_.back());
}

std::vector<TDataRef> TWaySystem::getPath() const {
    std::vector<TDataRef> records;
    for (const int node : path_) records.push_back(graph_.node(node).record);
    return records;
}
