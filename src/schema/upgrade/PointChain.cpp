/*
 * Orders loosely linked point records into closed polygons. The constructor takes a list without
 * nulls or duplicates, and nextChain then yields one chain per call until no usable start is left.
 * Points are not erased from the vector: they are marked as removed and counted down in left_,
 * which keeps the order and tells the loops when to stop. Passed points stay marked across chains,
 * so two chains of one instance cannot share a point.
 */
#include "schema/upgrade/PointChain.h"

#include <string>

#include "base/Log.h"
#include "schema/XmlIds.h"
#include "schema/upgrade/UpgradeRecords.h"

TPointChain::TPointChain(const TDataRefList& points) {
    points_.reserve(static_cast<size_t>(points.count()));
    for (int index = 0; index < points.count(); ++index) {
        const TDataRef& point = points.at(index);
        // A point listed twice is walked once.
        if (point.isNull() || !members_.insert(point.getNode()).second) continue;
        points_.push_back(point);
    }
    left_ = points_.size();
}

void TPointChain::flattenPolygons(const TDataRefList& points, std::vector<TPoint>& out) {
    out.clear();
    TPointChain chains(points);
    std::vector<TPoint> chain;
    while (chains.nextChain(chain)) {
        // Two points enclose no area, so such a chain is dropped, and its points are used up all
        // the same.
        if (chain.size() < 3) continue;
        out.insert(out.end(), chain.begin(), chain.end());
        out.push_back(kSeparator);
    }
}

bool TPointChain::orderPointChain(TDataRefList& points, std::vector<TPoint>& out) {
    if (points.count() == 0) return false;
    TPointChain chains(points);
    const bool found = chains.nextChain(out);
    // Besides the points walked, the caller's list loses those dropped as starts for not having
    // exactly two relations.
    points = chains.remaining();
    return found;
}

bool TPointChain::nextChain(std::vector<TPoint>& out) {
    // A chain that closes on its start alone is no chain: the walk goes on with what is left
    // (a loop where the walk once recursed, one level per such point).
    while (!empty()) {
        out.clear();
        if (!walk(out)) return false;
        if (out.size() != 1) return true;
    }
    return false;
}

// Follows relations from neighbour to neighbour and stores the position of the point it steps to.
// For a triangle A, B, C where A lists B and C, C lists A and B, and B lists A and C, the walk
// goes A, C, B and stores C, B, A: at B both relations are the previous point or the start, so the
// start closes the chain.
bool TPointChain::walk(std::vector<TPoint>& out) {
    if (!takeStart()) return false;
    const TDataRef start = points_[first_];
    TDataRef current = start;
    TDataRef previous;
    while (!empty()) {
        remove(current);
        visited_.insert(current.getNode());
        const TDataRef next = nextOf(current, previous, start);
        if (next.isNull()) {
            out.push_back(start.getPoint(XmlId::PointPosition));
            return true;
        }
        out.push_back(next.getPoint(XmlId::PointPosition));
        previous = current;
        current = next;
    }
    return true;
}

bool TPointChain::takeStart() {
    while (!empty()) {
        while (removed_.count(points_[first_].getNode()) != 0) ++first_;
        // This reference stays valid across remove, which marks the point and leaves the vector as
        // it is. The skip above needs no bounds check because left_ is above zero, so a point not
        // yet removed lies ahead.
        const TDataRef& point = points_[first_];
        if (TUpgradeRecords::entries(point, XmlId::PointRelations).count() == 2) return true;
        remove(point);
    }
    return false;
}

// Prefers the second relation and falls back to the first when the second is null, the previous
// point or the start. A null result tells walk to close the chain.
TDataRef TPointChain::nextOf(const TDataRef& current, const TDataRef& previous, const TDataRef& start) {
    const TDataRefList relations = TUpgradeRecords::entries(current, XmlId::PointRelations);
    const auto present = [&](const TDataRef& relation) {
        return !relation.isNull() && relation != previous && relation != start;
    };
    const TDataRef& second = relations.at(1);
    const TDataRef next =
        present(second) ? second : (present(relations.at(0)) ? relations.at(0) : TDataRef());
    if (next.isNull() || mayVisit(next)) return next;
    logLine("TPointChain::orderPointChain: point " + std::to_string(current.getId().objectId) +
            " leads to point " + std::to_string(next.getId().objectId) +
            ", which is passed already or belongs to no chain here; the chain closes at its start");
    return TDataRef();
}

bool TPointChain::remains(const TDataRef& point) const {
    return members_.count(point.getNode()) != 0 && removed_.count(point.getNode()) == 0;
}

bool TPointChain::mayVisit(const TDataRef& point) const {
    return members_.count(point.getNode()) != 0 && visited_.count(point.getNode()) == 0;
}

void TPointChain::remove(const TDataRef& point) {
    // Without this check a point first dropped as a start and later walked through would be
    // counted down twice, and left_ would no longer match the points that remain.
    if (!remains(point)) return;
    removed_.insert(point.getNode());
    --left_;
}

TDataRefList TPointChain::remaining() const {
    TDataRefList list;
    for (const TDataRef& point : points_) {
        if (remains(point)) list.add(point);
    }
    return list;
}
