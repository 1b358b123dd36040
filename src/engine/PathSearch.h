#pragma once

#include <vector>

#include "engine/WayGraph.h"

// The shortest path over a walk graph by the sum of its edge lengths: a depth-first search
// over simple paths that tries the neighbours nearest to the goal (Manhattan distance) first,
// in the order of the relations on equal distances, and keeps the first path of the least
// length it meets. Three cuts keep it from growing exponentially without changing the path
// it answers: a branch ends when it is as long as the best path found, when it reaches a
// point no shorter than an earlier branch did, and when even the shortest way on from its
// point (known beforehand from the goal backwards) would make it longer than the shortest
// path there is.
class TPathSearch {
public:
    // Fills path (start first, goal last) and answers true when the goal can be reached;
    // path is left alone otherwise.
    bool run(const TWayGraph& graph, int start, int goal, std::vector<int>& path);

private:
    // remaining_ := the length of the shortest way from every node to the goal (-1: none).
    void measureRemaining(int goal);
    bool visit(int node);
    // The edges of node sorted for the visit at the current depth.
    const std::vector<TWayGraph::TEdge>& sortedEdges(int node);
    // The edge can be part of a path shorter than the best one found.
    bool worthTaking(const TWayGraph::TEdge& edge) const;

    const TWayGraph* graph_ = nullptr;
    int goal_ = -1;
    int bestLength_ = -1;
    int currentLength_ = 0;
    // The length of the shortest path from the start.
    int shortest_ = -1;
    std::vector<int> stack_;
    std::vector<int>* path_ = nullptr;
    // Per node: the shortest branch that reached it (-1 none), whether it is on the branch, its
    // Manhattan distance to the goal and the shortest way on to the goal.
    std::vector<int> bestAt_;
    std::vector<char> onStack_;
    std::vector<int> goalDistance_;
    std::vector<int> remaining_;
    // One edge buffer per depth, kept from run to run.
    std::vector<std::vector<TWayGraph::TEdge>> edgeBuffers_;
};
