#include "engine/PathSearch.h"

#include <algorithm>
#include <cstdlib>

bool TPathSearch::run(const TWayGraph& graph, int start, int goal, std::vector<int>& path) {
    graph_ = &graph;
    goal_ = goal;
    path_ = &path;
    bestLength_ = -1;
    currentLength_ = 0;
    stack_.clear();
    const size_t count = static_cast<size_t>(graph.count());
    bestAt_.assign(count, -1);
    onStack_.assign(count, 0);
    goalDistance_.resize(count);
    // A branch never holds more nodes than the graph; sized here, the buffers stay in place
    // while the search iterates over them.
    if (edgeBuffers_.size() < count) edgeBuffers_.resize(count);
    const TPoint target = graph.node(goal).position;
    for (size_t i = 0; i < count; ++i) {
        const TPoint p = graph.node(static_cast<int>(i)).position;
        goalDistance_[i] = std::abs(p.x - target.x) + std::abs(p.y - target.y);
    }
    return visit(start);
}

bool TPathSearch::visit(int node) {
    const size_t n = static_cast<size_t>(node);
    if (onStack_[n]) return false;
    // A branch that reaches the point no shorter than an earlier one can find nothing that
    // the earlier one did not find first.
    if (bestAt_[n] != -1 && currentLength_ >= bestAt_[n]) return false;
    bestAt_[n] = currentLength_;
    stack_.push_back(node);
    onStack_[n] = 1;
    bool found = false;
    if (node == goal_) {
        if (bestLength_ == -1 || currentLength_ < bestLength_) {
            bestLength_ = currentLength_;
            *path_ = stack_;
            found = true;
        }
    } else if (bestLength_ == -1 || currentLength_ < bestLength_) {
        for (const TWayGraph::TEdge& edge : sortedEdges(node)) {
            if (bestLength_ != -1 && currentLength_ + edge.length >= bestLength_) continue;
            currentLength_ += edge.length;
            found = visit(edge.to) || found;
            currentLength_ -= edge.length;
        }
    }
    onStack_[n] = 0;
    stack_.pop_back();
    return found;
}

const std::vector<TWayGraph::TEdge>& TPathSearch::sortedEdges(int node) {
    std::vector<TWayGraph::TEdge>& edges = edgeBuffers_[stack_.size() - 1];
    edges = graph_->node(node).edges;
    std::stable_sort(edges.begin(), edges.end(), [this](const TWayGraph::TEdge& a, const TWayGraph::TEdge& b) {
        return goalDistance_[static_cast<size_t>(a.to)] < goalDistance_[static_cast<size_t>(b.to)];
    });
    return edges;
}
