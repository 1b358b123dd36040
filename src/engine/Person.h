#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Point.h"
#include "base/Rect.h"
#include "base/Stopwatch.h"
#include "engine/PersonElement.h"
#include "engine/PersonOutfit.h"
#include "engine/WalkingSound.h"
#include "engine/WaySystem.h"
#include "store/DataRef.h"

class TEngineContext;
class TFilePath;
class TPersonServices;
class TSprite;

// A character of the game: it walks the walk graph of its screen at a speed that follows its
// depth scale, shows a walk animation per direction, stands, talks and plays idle and
// commanded animations, walks to objects and persons to perform a command there, and follows
// another person. It walks and ticks on every screen; it is drawn and hit only on the shown one.
class TPerson : public TPersonElement {
public:
    // Person animation kinds (specialKind).
    static constexpr int kNoAnimation = 0;
    static constexpr int kCommanded = 1;
    static constexpr int kRandomIdle = 2;
    static constexpr int kTalking = 3;
    static constexpr int kStanding = 4;
    // Walk states.
    static constexpr int kStandingState = 2;
    static constexpr int kWalkingState = 3;

    TPerson(const TDataRef& person, const TDataRef& screen, TEngineContext& engine, TPersonServices& services);
    ~TPerson() override;

    // Loads the current outfit, the walking sound and the idle delay.
    void init();
    const TDataRef& getScreen() const { return screen_; }

    // Scene element.
    bool hitTest(TPoint p, const THitOptions& options) const override;
    bool containsPoint(TPoint p) const override;
    int getDrawOrderKey() const override { return getPosition().y; }
    std::string getDisplayName() const override;
    void getActions(TDataRefList& out) const override;
    bool isPersonAt(const TSceneElement& person) const override;
    void orientPerson(TPersonElement& person) override;
    void sendPersonHere(TPersonElement& person) override;
    void draw() override;
    void releaseImages() override;
    void removeAnimation(TAnimationInstance* animation) override;
    void saveState() override;
    void restoreState() override;
    // The on-screen rectangle of the picture shown; (0,0,0,0) when none.
    TRect getScreenRect() const;
    // The scaled size of that picture; (0,0) when none.
    TPoint getPictureSize() const;
    // The walk picture the last draw placed; null when none.
    const TSprite* getPlacedPicture() const { return placed_; }

    // Walking.
    void placeOnScreen(const TDataRef& screen, TPoint point, int degrees);
    // quiet: the walk starts without its walking sound.
    void walkTo(TPoint target, bool quiet);
    void walkToObject(const TDataRef& object, bool performOnArrival, bool quiet) override;
    void walkStep();
    void finishWalk();
    void stopWalking();
    bool isWalking() const { return walkState_ != 0 && walkState_ != kStandingState; }
    void setSpeed(int speed);
    int getWalkState() const { return walkState_; }
    TFloatPoint getExactPosition() const { return exactPosition_; }
    const TWaySystem& getWaySystem() const { return waySystem_; }

    // Other persons.
    bool isNear(const TPerson& other, bool scaleReach) const;
    void walkToPerson(TPerson& target);
    void follow(TPerson& target, const TDataRef& action, int reach);
    void stopFollowing();
    void clearWalkTarget() { walkTarget_ = nullptr; }
    void tick();

    // Speech, font and comments.
    void sayRandomComment() override;
    void setFont(const TDataRef& font);

    // Walking sound.
    const std::string& getWalkingSound() const { return walkingSound_.name(); }
    bool isWalkingSoundPlaying() const { return walkingSound_.isPlaying(); }
    void setWalkingSound(const TFilePath& path);
    void startWalkingSound();
    void stopWalkingSound();

    // Appearance and directions.
    void setOutfit(const TDataRef& outfit, bool force);
    void clearOutfit();
    void preloadPictures();
    int16_t getScale() const;
    int nearestDirection(int degrees, int kind) const { return outfit_.nearestDirection(degrees, kind); }
    void turnTo(int degrees) override;
    int getDirectionIndex() const { return directionIndex_; }
    int getFrameIndex() const { return frameIndex_; }
    // Degrees of the walk direction; -1 without one.
    int getDirection() const;
    void orientToObject(const TDataRef& object);

    // Person animations.
    void playAnimation(const TDataRef& animation, int kind, bool opposite);
    void endAnimation(bool stop, bool toStanding);
    void startTalking();
    void stopTalking();
    void playStandingAnimation();
    void playRandomAnimation();
    void idleStep();
    TDataRef getAnimationRecord() const;
    bool isPlayingCommandedAnimation() const { return specialKind_ == kCommanded; }
    int getSpecialKind() const { return specialKind_; }

private:
    void enterScreen(const TDataRef& screen, TPoint point);
    void startWalk(bool quiet);
    void advanceFrame();
    void arrive();
    bool crossesOwnPosition() const;
    int reachTo(const TPerson& other, bool scaleReach) const;
    void followStep();
    // The picture the person shows: the animation's frame, else the placed walk picture.
    const TSprite* shownPicture() const;
    void placePicture(TSprite& sprite, TPoint offset);
    // Plays the animation of the table nearest to the walk direction as kind, unless one of
    // that kind plays.
    void playFacing(const std::vector<TDataRef>& animations, int tableKind, int kind);
    void restoreWalk();

    TEngineContext& engine_;
    TPersonServices& services_;
    TFloatPoint exactPosition_;
    int walkState_ = kStandingState;
    int directionIndex_ = -1;
    TDataRef destinationObject_;
    bool performOnArrival_ = false;
    // -1 shows the direction's standing picture.
    int frameIndex_ = -1;
    TStopwatch stepClock_;
    // Pixels per second at scale 100.
    float speed_ = 0.0f;
    bool useScale_ = false;
    TWalkingSound walkingSound_;
    TWaySystem waySystem_;
    TDataRef screen_;
    TPersonOutfit outfit_;
    TStopwatch frameClock_;
    int specialKind_ = kNoAnimation;
    TPerson* followTarget_ = nullptr;
    TPerson* walkTarget_ = nullptr;
    TDataRef followAction_;
    int followReach_ = 0;
    bool screenHasBorder_ = false;
    // The walk picture placed by the last draw (one of outfit_'s); the element draws it.
    TSprite* placed_ = nullptr;
};
