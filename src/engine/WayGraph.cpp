/*
 * Turns the way-point records of a screen into an indexed, directed graph. build seeds the node
 * list with the given records and then follows the relations of each node, while add gives a
 * record its index on first sight and the same index afterwards, so cycles and shared targets come
 * to an end. Indices hold until the next clear or build.
 */
#include "engine/WayGraph.h"

#include <cmath>

#include "schema/XmlIds.h"
#include "store/DataRefList.h"

int truncatedDistance(TPoint a, TPoint b) {
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

void TWayGraph::clear() {
    nodes_.clear();
    wayPoints_.clear();
    index_.clear();
}

void TWayGraph::build(const TDataRefList& wayPoints) {
    clear();
    for (int i = 0; i < wayPoints.count(); ++i)
        if (!wayPoints.at(i).isNull()) wayPoints_.push_back(add(wayPoints.at(i)));
    // Nodes are appended while their edges are read, so the loop runs over the growing list.
    for (size_t n = 0; n < nodes_.size(); ++n) {
        TDataRefList relations;
        nodes_[n].record.getLinkList(XmlId::PointRelations, relations);
        for (int r = 0; r < relations.count(); ++r) {
            if (relations.at(r).isNull()) continue;
            // add may reallocate nodes_, so the nodes are indexed afresh below and no reference to
            // one is held across this call.
            const int to = add(relations.at(r));
            const int length = truncatedDistance(nodes_[n].position, nodes_[static_cast<size_t>(to)].position);
            nodes_[n].edges.push_back({to, length});
            nodes_[static_cast<size_t>(to)].incoming.push_back({static_cast<int>(n), length});
        }
    }
}

int TWayGraph::add(const TDataRef& record) {
    const auto found = index_.find(record.getNode());
    if (found != index_.end()) return found->second;
    const int index = count();
    index_.emplace(record.getNode(), index);
    nodes_.push_back({record, record.getPoint(XmlId::PointPosition), {}, {}});
    return index;
}

int TWayGraph::indexOf(const TDataRef& record) const {
    if (record.isNull()) return -1;
    const auto found = index_.find(record.getNode());
    return found == index_.end() ? -1 : found->second;
}
