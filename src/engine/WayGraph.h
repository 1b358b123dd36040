#pragma once

#include <unordered_map>
#include <vector>

#include "base/Point.h"
#include "store/DataRef.h"

class TDataNode;
class TDataRefList;

// The walk graph of a screen read once from the store: the screen's way points and every
// Point record that their relations reach, with the length of each edge. An edge belongs to
// the record that lists it (the graph is directed) and is as long as the distance between the
// two positions truncated toward zero.
class TWayGraph {
public:
    struct TEdge {
        int to;
        int length;
    };
    struct TNode {
        TDataRef record;
        TPoint position;
        // In the order of the record's relations (order numbers).
        std::vector<TEdge> edges;
        // The edges that end here, each named by the node it starts from.
        std::vector<TEdge> incoming;
    };

    // Reads the way points (null entries skipped) and the records their relations reach.
    void build(const TDataRefList& wayPoints);
    void clear();

    // The node of the record; -1 when the graph does not hold it.
    int indexOf(const TDataRef& record) const;
    int count() const { return static_cast<int>(nodes_.size()); }
    const TNode& node(int index) const { return nodes_[static_cast<size_t>(index)]; }
    // The nodes of the way points, in the list's order.
    const std::vector<int>& wayPoints() const { return wayPoints_; }

private:
    int add(const TDataRef& record);

    std::vector<TNode> nodes_;
    std::vector<int> wayPoints_;
    std::unordered_map<const TDataNode*, int> index_;
};

// The distance from a to b truncated toward zero.
int truncatedDistance(TPoint a, TPoint b);
