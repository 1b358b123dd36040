#pragma once

#include <vector>

#include "base/Point.h"
#include "graphics/Sprite.h"
#include "store/DataRef.h"

class TMirroredAnimations;

// The pictures of one walk direction: its frames and its standing picture, each with the
// vector from the picture's corner to the person's feet at scale 100.
struct TWalkDirection {
    int degrees = 0;
    std::vector<TSprite> frames;
    std::vector<TPoint> frameOffsets;
    TSprite standing;
    TPoint standingOffset;
    // Milliseconds per frame.
    int framePause = 0;
};

// The direction tables a person builds from its Outfit record: walk pictures, and the talk and
// standing animations with the degrees each shows.
class TPersonOutfit {
public:
    // Direction table kinds.
    static constexpr int kWalk = 0;
    static constexpr int kTalk = 3;
    static constexpr int kStanding = 4;

    // Reads the outfit's lists; a talk or standing animation with a mirror plays its mirrored
    // copy, and the records played are made endless, moving and staying in place.
    void load(const TDataRef& outfit, TMirroredAnimations& mirrors);
    // Deletes the pictures; the animation lists stay until clearAnimations.
    void clearPictures() { walk_.clear(); }
    void clearAnimations();

    // The index of the table entry nearest to degrees (the table read as a circle); -1 empty.
    int nearestDirection(int degrees, int kind) const;
    const std::vector<TWalkDirection>& walk() const { return walk_; }
    std::vector<TWalkDirection>& walk() { return walk_; }
    const std::vector<TDataRef>& talkAnimations() const { return talkAnimations_; }
    const std::vector<TDataRef>& standingAnimations() const { return standingAnimations_; }

private:
    void loadAnimations(const TDataRef& outfit, int fieldId, TMirroredAnimations& mirrors,
                        std::vector<TDataRef>& animations, std::vector<int>& directions);
    void loadWalk(const TDataRef& animation);

    std::vector<TWalkDirection> walk_;
    std::vector<TDataRef> talkAnimations_;
    std::vector<int> talkDirections_;
    std::vector<TDataRef> standingAnimations_;
    std::vector<int> standingDirections_;
};

// The nearest entry of a table of degrees, read as a circle from its last entry to its first.
int nearestInTable(const std::vector<int>& table, int degrees);
