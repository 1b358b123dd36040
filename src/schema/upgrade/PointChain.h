#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "base/Point.h"
#include "store/DataRef.h"
#include "store/DataRefList.h"

class TDataNode;

// Turns Point records whose PointRelations connect each to two neighbours into closed
// polygons, as old games stored borders and object areas.
class TPointChain {
public:
    // The separator that ends each polygon of a flattened list.
    static constexpr TPoint kSeparator{-10000, -10000};

    // Every chain of at least 3 points that orderPointChain finds, each followed by kSeparator.
    static void flattenPolygons(const TDataRefList& points, std::vector<TPoint>& out);
    // Walks one closed chain from the first point with exactly two relations, removing the
    // points it passes from points; out holds its positions, the start's last. False when no
    // chain is left. The walk goes on through points that were only dropped as starts; a
    // relation to a point already passed, or to one outside points, ends the chain, so that
    // malformed graphs terminate.
    static bool orderPointChain(TDataRefList& points, std::vector<TPoint>& out);

private:
    explicit TPointChain(const TDataRefList& points);

    bool nextChain(std::vector<TPoint>& out);
    bool walk(std::vector<TPoint>& out);
    bool takeStart();
    TDataRef nextOf(const TDataRef& current, const TDataRef& previous, const TDataRef& start);
    bool remains(const TDataRef& point) const;
    bool mayVisit(const TDataRef& point) const;
    void remove(const TDataRef& point);
    bool empty() const { return left_ == 0; }
    TDataRefList remaining() const;

    std::vector<TDataRef> points_;
    // Points out of the list, passed or dropped as starts; points_ keeps them so that the list
    // order stays.
    std::unordered_set<const TDataNode*> removed_;
    // Points a walk has passed. A walk goes on through a point that was only dropped as a
    // start, but ends where it comes back to one of these.
    std::unordered_set<const TDataNode*> visited_;
    std::unordered_set<const TDataNode*> members_;
    size_t first_ = 0;
    size_t left_ = 0;
};
