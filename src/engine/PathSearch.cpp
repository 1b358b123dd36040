/*
 * Finds the shortest way between two nodes in two passes. First measureRemaining() follows
 * incoming edges back from the goal and gives each node its least distance to it; a start that was
 * not reached ends the run. Then visit() goes depth-first from the start, cut short by those
 * distances, and copies the branch that reaches the goal into the caller's path. The members hold
 * the state of one run, so runs on the same object must not overlap.
 */
#include "engine/PathSearch.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <queue>
#include <utility>

bool TPathSearch::run(const TWayGraph& graph, int start, int goal, std::vector<int>& path) {
    graph_ = &graph;
    goal_ = goal;
    path_ = &path;
    bestLength_ = -1;
    currentLength_ = 0;
    stack_.clear();
    measureRemaining(goal);
    shortest_ = remaining_[static_cast<size_t>(start)];
    if (shortest_ == -1) return false;
    const size_t count = static_cast<size_t>(graph.count());
    bestAt_.assign(count, -1);
    onStack_.assign(count, 0);
    goalDistance_.resize(count);
    const TPoint target = graph.node(goal).position;
    for (size_t i = 0; i < count; ++i) {
        const TPoint p = graph.node(static_cast<int>(i)).position;
        goalDistance_[i] = std::abs(p.x - target.x) + std::abs(p.y - target.y);
    }
    // A branch never holds more nodes than the graph; sized here, the buffers stay in place
    // while the search iterates over them.
    if (edgeBuffers_.size() < count) edgeBuffers_.resize(count);
    return visit(start);
}

void TPathSearch::measureRemaining(int goal) {
    remaining_.assign(static_cast<size_t>(graph_->count()), -1);
    using TEntry = std::pair<int, int>;
    std::priority_queue<TEntry, std::vector<TEntry>, std::greater<TEntry>> queue;
    remaining_[static_cast<size_t>(goal)] = 0;
    queue.push({0, goal});
    while (!queue.empty()) {
        const auto [length, node] = queue.top();
        queue.pop();
        // A node is queued again when a shorter way to it turns up; its older, longer entry is
        // passed over here.
        if (length > remaining_[static_cast<size_t>(node)]) continue;
        for (const TWayGraph::TEdge& edge : graph_->node(node).incoming) {
            int& known = remaining_[static_cast<size_t>(edge.to)];
            if (known != -1 && known <= length + edge.length) continue;
            known = length + edge.length;
            queue.push({known, edge.to});
        }
    }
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
            if (!worthTaking(edge)) continue;
            currentLength_ += edge.length;
            // The call stands left of the || so that it is made even when a path was already
            // found.
            found = visit(edge.to) || found;
            currentLength_ -= edge.length;
        }
    }
    // Undone on the way out, so that a shorter branch may still pass through this node; bestAt_
    // keeps its value for the rest of the run.
    onStack_[n] = 0;
    stack_.pop_back();
    return found;
}

bool TPathSearch::worthTaking(const TWayGraph::TEdge& edge) const {
    if (bestLength_ != -1 && currentLength_ + edge.length >= bestLength_) return false;
    const int remaining = remaining_[static_cast<size_t>(edge.to)];
    // With a shortest path of 10, 4 already gone and an edge of 3, an end with 3 remaining passes
    // at exactly 10; with 4 remaining it is cut.
    return remaining != -1 && currentLength_ + edge.length + remaining <= shortest_;
}

const std::vector<TWayGraph::TEdge>& TPathSearch::sortedEdges(int node) {
    // The node is already on the stack, so the start uses buffer 0 and every deeper visit the next
    // one; the caller's loop over its own buffer is not disturbed.
    std::vector<TWayGraph::TEdge>& edges = edgeBuffers_[stack_.size() - 1];
    edges = graph_->node(node).edges;
    // Insertion sort: stable, and without the allocation of std::stable_sort on lists this short.
    const auto key = [this](const TWayGraph::TEdge& e) { return goalDistance_[static_cast<size_t>(e.to)]; };
    for (size_t i = 1; i < edges.size(); ++i) {
        const TWayGraph::TEdge moving = edges[i];
        size_t j = i;
        for (; j > 0 && key(edges[j - 1]) > key(moving); --j) edges[j] = edges[j - 1];
        edges[j] = moving;
    }
    return edges;
}
