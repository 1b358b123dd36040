#pragma once

#include <cstdint>
#include <vector>

#include "base/Point.h"
#include "engine/PathSearch.h"
#include "engine/ScaleTable.h"
#include "engine/SceneArea.h"
#include "engine/WayGraph.h"
#include "store/DataRef.h"

class TDataRefList;

// What a person knows of the screen it stands on: the walk border it may not cross, the walk
// graph of the way points, the path it walks and the scale of every pixel row. Directions are
// whole degrees counter-clockwise with y pointing down: 90 up, 180 left, 270 down, 360 right.
class TWaySystem {
public:
    // Answers whether the Screen record has a walk border (3 or more ScreenBorderPoints).
    bool setScreen(const TDataRef& screen);
    // Takes the screen's way points and builds the border of the screen set before; a way
    // point at start becomes the one the person stands on.
    void setPoints(const TDataRefList& wayPoints, TPoint start);
    // height rows (the screen picture's scaled height), scaled from the way points.
    void setScreenHeight(int height);
    // The percent of the point's row.
    int16_t scaleAt(TPoint p) const { return scaleTable_.scaleAt(p.y); }

    // The closed segment a-b touches or crosses a border edge.
    bool crossesBorder(TPoint a, TPoint b) const;
    // The way point nearest to p (first on ties); null without way points.
    TDataRef nearestPoint(TPoint p) const;
    // Plans the walk from `from` over the graph to goal (a way point), and on to `to` unless
    // it has a coordinate -1. False when there is no walk: the old path is then gone too.
    bool planPath(const TDataRef& goal, TPoint from, TPoint to);
    // Walks a straight line to target.
    void setStraight(TPoint target);
    // Moves pos by distance along the walk; dir takes the degrees of a new leg. True on
    // arrival at the walk's end; a walk without any target has arrived.
    bool step(TFloatPoint& pos, int& dir, float distance);
    // Where the walk ends; (-1,-1) when it has no end.
    TPoint getDestination() const;

    // The Point records of the path, in walking order.
    std::vector<TDataRef> getPath() const;
    int getPathIndex() const { return pathIndex_; }
    bool isOnWaypoint() const { return onWaypoint_; }
    const TWayGraph& graph() const { return graph_; }

private:
    void buildBorder();
    TPoint positionOf(int node) const { return graph_.node(node).position; }
    // The nearest of the nodes; -1 for none.
    int nearestOf(const std::vector<int>& nodes, TPoint p) const;
    // The way points visible from p (flags per node); answers the nearest of them or -1.
    int reachablePoints(TPoint p, std::vector<char>& visible) const;
    void searchFromWaypoint(int goal);
    bool searchFromPoint(int goal, TPoint from);
    bool finishPlan(TPoint from, TPoint to, bool wasOnWaypoint);
    bool standsOnOnlyPoint(TPoint from, bool wasOnWaypoint) const;
    bool hasTarget() const;

    TScaleTable scaleTable_;
    TSceneArea border_;
    TWayGraph graph_;
    TPathSearch search_;
    std::vector<int> path_;
    int pathIndex_ = 0;
    // The current leg has begun: its direction is not reported again.
    bool continuing_ = false;
    TDataRef screen_;
    TPoint finalTarget_{-1, -1};
    bool straight_ = false;
    bool onWaypoint_ = true;
    bool endsAtWaypoint_ = true;
};

// The direction of a vector in whole degrees; (0,0) is 270.
int directionOf(float dx, float dy);
