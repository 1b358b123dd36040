/*
 * Plays one animation: tick advances the frame once its pause has passed, counts loops and places
 * the picture, and drawFrame draws what was placed last. currentFrame_ is the playing position,
 * with -1 before a loop's first frame, while spriteIndex_ is the picture on show and survives a
 * wait or the end. frameTimer_ times both the frames and the random waits between loops. store and
 * restore carry this state through a save.
 */
#include "engine/RunningAnimation.h"

#include <algorithm>

#include "engine/AnimationRecord.h"
#include "engine/ElementLookup.h"
#include "engine/RunningAnimations.h"
#include "engine/SceneElement.h"
#include "schema/Random.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "store/SpriteDef.h"

namespace {

constexpr int kShortestWait = 5000;
constexpr int kWaitSpread = 15000;
constexpr int16_t kFullSize = 100;

int randomWait() {
    // For a non-negative draw the wait is 5000 to 19999: a draw of 32000 leaves 2000 and gives
    // 7000.
    return currentRandom().next() % kWaitSpread + kShortestWait;
}

// c scaled by f, halves rounded away from zero.
int scaleCoordinate(int c, float f) {
    const float scaled = static_cast<float>(c) * f;
    // The cast cuts towards zero, so a half is first added away from it: -5 at 0.5 is -2.5, then
    // -3.0, giving -3.
    return static_cast<int>(c < 0 ? scaled - 0.5f : scaled + 0.5f);
}

}  // namespace

TRunningAnimation::TRunningAnimation(TRunningAnimations& list, const TDataRef& animation, const TDataRef& owner,
                                     bool opposite, int16_t size)
    : list_(list), animation_(animation), size_(size), owner_(owner) {
    readRecord();
    const int loops = animation.getInt(XmlId::AnimationNumberOfLoops);
    loopsLeft_ = std::max(0, loops);
    // Two reversals cancel out: opposite with a record that is itself reversed plays forwards.
    playOppositeDirection_ = opposite != animation.getBool(XmlId::AnimationOppositeDirection);
    // A fixture's animations run for as long as the fixture stands.
    fixture_ = owner.getId().tableIndex == TableIndex::Objects && owner.getBool(XmlId::ObjectIsFixture);
    if (fixture_) loopsLeft_ = 0;
    if (loopRandom_) {
        waiting_ = true;
        waitingTime_ = randomWait();
    }
}

TRunningAnimation::TRunningAnimation(TRunningAnimations& list, const TDataRef& animation)
    : list_(list), animation_(animation) {
    readRecord();
}

void TRunningAnimation::readRecord() {
    std::vector<TSpriteDef> pictures;
    animation_.getSprites(XmlId::AnimationSprites, pictures);
    frames_.reserve(pictures.size());
    const bool individual = animation_.getBool(XmlId::AnimationUseIndividualPause);
    const int shared = animation_.getInt(XmlId::AnimationPause);
    for (const TSpriteDef& picture : pictures) {
        frames_.emplace_back(picture);
        // pauses_ gets one entry per frame even when the pause is shared, so tick can index it
        // with currentFrame_.
        pauses_.push_back(individual ? picture.getPause() : shared);
    }
    loopRandom_ = animation_.getBool(XmlId::AnimationLoopRandom);
    randomOrder_ = animation_.getBool(XmlId::AnimationRandomOrder);
    moves_ = animation_.getBool(XmlId::AnimationMove);
    resetPosition_ = animation_.getBool(XmlId::AnimationResetPosition);
    position_ = animation_.getPoint(XmlId::AnimationPosition);
}

TRunningAnimation::~TRunningAnimation() {
    TElementLookup* lookup = list_.elementLookup();
    if (owner_.isNull() || !lookup) return;
    // The element is looked up by record instead of kept as a pointer, so an element that is
    // already gone is simply not found.
    if (TSceneElement* element = lookup->findElement(owner_)) element->removeAnimation(this);
}

bool TRunningAnimation::hasFrame() const {
    return currentFrame_ >= 0 && currentFrame_ < frameCount();
}

const TSprite* TRunningAnimation::currentSprite() const {
    return spriteIndex_ == -1 ? nullptr : &frames_[static_cast<size_t>(spriteIndex_)];
}

void TRunningAnimation::drawFrame() {
    if (spriteIndex_ == -1) return;
    TSprite& sprite = frames_[static_cast<size_t>(spriteIndex_)];
    if (sprite.isEmpty()) return;
    // placeFrame reads the picture's own position from the same sprite, so it is put back after
    // drawing; otherwise the offset would add up from frame to frame.
    const TPoint own = sprite.getPosition();
    sprite.setPosition(currentSpritePosition_, size_);
    sprite.draw();
    sprite.setPosition(own, 0);
}

void TRunningAnimation::setParallax(int x, int y) {
    for (TSprite& frame : frames_) frame.setParallax(x, y);
}

void TRunningAnimation::preload() {
    for (TSprite& frame : frames_) frame.ensureLoaded();
}

void TRunningAnimation::releaseImages() {
    for (TSprite& frame : frames_) frame.releaseTexture();
}

void TRunningAnimation::stop() {
    // The list may destroy this object here, so nothing may touch it after the call.
    list_.deleteInstance(this);
}

void TRunningAnimation::resume() {
    if (!paused_) return;
    paused_ = false;
    frameTimer_.shift(list_.pauseLength());
}

void TRunningAnimation::startWaiting() {
    // spriteIndex_ is left alone, so the last picture stays on show during the wait.
    currentFrame_ = -1;
    waiting_ = true;
    waitingTime_ = randomWait();
    frameTimer_.restart();
}

void TRunningAnimation::firstFrame() {
    if (randomOrder_) {
        // tick returns early when there are no frames, which keeps this from dividing by zero.
        currentFrame_ = currentRandom().next() % frameCount();
        shownFrames_ = 0;
    } else {
        currentFrame_ = playOppositeDirection_ ? frameCount() - 1 : 0;
    }
}

void TRunningAnimation::nextFrame() {
    if (!randomOrder_) {
        currentFrame_ += playOppositeDirection_ ? -1 : 1;
        return;
    }
    // With a single frame there is no other to choose.
    int next = currentFrame_;
    if (frameCount() == 1) next = 0;
    while (next == currentFrame_ && frameCount() > 1) next = currentRandom().next() % frameCount();
    currentFrame_ = next;
    ++shownFrames_;
}

bool TRunningAnimation::isPastEnd() const {
    // The first picture of a random loop is not counted, so with 4 pictures the loop shows 4 and
    // the fourth nextFrame ends it.
    if (randomOrder_) return shownFrames_ == frameCount();
    // tick asks only after firstFrame or nextFrame, so -1 here means a backward loop ran off the
    // front, not that playing has yet to begin.
    return currentFrame_ == frameCount() || currentFrame_ == -1;
}

void TRunningAnimation::beginLoop() {
    // Without a reset the next loop starts where the last picture ended, so a moving animation
    // travels on.
    if (!resetPosition_) position_ += lastFramePosition(animation_);
    if (loopRandom_)
        startWaiting();
    else
        firstFrame();
}

void TRunningAnimation::tick() {
    if (frames_.empty()) return;
    if (loopRandom_ && waiting_) {
        if (frameTimer_.elapsed() < waitingTime_) return;
        waiting_ = false;
        frameTimer_.restart();
    }
    // At -1 there is no pause to wait for and no valid index into pauses_, so the first frame
    // comes at once.
    if (currentFrame_ != -1 && frameTimer_.elapsed() < pauses_[static_cast<size_t>(currentFrame_)]) return;
    frameTimer_.restart();
    if (currentFrame_ == -1)
        firstFrame();
    else
        nextFrame();
    if (isPastEnd()) {
        // A count of 3 goes to 2, then 1, and the third loop's end finishes. A count of 0 matches
        // neither test and loops for ever.
        if (loopsLeft_ == 1) {
            finished_ = true;
        } else {
            if (loopsLeft_ > 1) --loopsLeft_;
            beginLoop();
        }
    }
    // After beginLoop has started a wait there is no frame to place; the picture shown before
    // stays.
    if (finished_ || !hasFrame()) return;
    placeFrame();
}

void TRunningAnimation::placeFrame() {
    spriteIndex_ = currentFrame_;
    const TPoint p = frames_[static_cast<size_t>(currentFrame_)].getPosition();
    if (size_ == kFullSize) {
        currentSpritePosition_ = p + position_;
        return;
    }
    // Only the picture's own offset is scaled, not position_: at size 50, offset (10, -4) and
    // position (100, 100) give (105, 98).
    const float f = static_cast<float>(size_) * 0.01f;
    currentSpritePosition_ = TPoint{scaleCoordinate(p.x, f), scaleCoordinate(p.y, f)} + position_;
}

void TRunningAnimation::store() const {
    TDataRef animation = animation_;
    TDataRef saved = animation.newSavedObject(TableIndex::AnimationsSave);
    // A copy is shifted, so saving while paused stores the time without the pause and leaves the
    // running timer untouched.
    TStopwatch timer = frameTimer_;
    if (paused_) timer.shift(list_.pauseLength());
    saved.setInt(XmlId::AnimationLoops, loopsLeft_);
    saved.setBool(XmlId::PlayOppositeDirection, playOppositeDirection_);
    saved.setInt(XmlId::AnimationCurrentSpriteIndex, currentFrame_);
    saved.setPoint(XmlId::AnimationCurrentSpritePos, currentSpritePosition_);
    saved.setPoint(XmlId::AnimationCurrentPosition, position_);
    saved.setInt(XmlId::AnimationCalledTime, timer.elapsed());
    saved.setLink(XmlId::AnimationOwner, owner_);
    saved.setInt(XmlId::AnimationSize, size_);
    saved.setBool(XmlId::AnimationWaiting, waiting_);
    saved.setInt(XmlId::AnimationWaitingTime, waitingTime_);
    saved.setInt(XmlId::FrameCount, shownFrames_);
}

void TRunningAnimation::restore(const TDataRef& saved) {
    // Only finite animations are saved; a count below 1 ends with the current loop.
    loopsLeft_ = std::max(1, saved.getInt(XmlId::AnimationLoops));
    playOppositeDirection_ = saved.getBool(XmlId::PlayOppositeDirection);
    currentFrame_ = saved.getInt(XmlId::AnimationCurrentSpriteIndex);
    // A frame outside the pictures becomes the one before the end, so the loop ends at the
    // next frame instead of never.
    if (currentFrame_ < -1 || currentFrame_ >= frameCount()) currentFrame_ = playOppositeDirection_ ? 0 : frameCount() - 1;
    // isPastEnd tests for equality, so a count above the number of frames would never end the
    // loop. With 4 pictures a saved 9 becomes 3, and the next frame ends it.
    shownFrames_ = std::clamp(saved.getInt(XmlId::FrameCount), 0, std::max(0, frameCount() - 1));
    if (hasFrame()) spriteIndex_ = currentFrame_;
    currentSpritePosition_ = saved.getPoint(XmlId::AnimationCurrentSpritePos);
    position_ = saved.getPoint(XmlId::AnimationCurrentPosition);
    frameTimer_.restart();
    // Moving the fresh timer back by the saved time lets the frame or wait go on: after a saved
    // 300, elapsed starts at 300.
    frameTimer_.shift(-static_cast<int64_t>(saved.getInt(XmlId::AnimationCalledTime)));
    owner_ = saved.getLink(XmlId::AnimationOwner);
    // The clamp comes before the cast because a larger value would not fit in 16 bits.
    size_ = static_cast<int16_t>(std::clamp(saved.getInt(XmlId::AnimationSize), 1, static_cast<int>(INT16_MAX)));
    waiting_ = saved.getBool(XmlId::AnimationWaiting);
    waitingTime_ = saved.getInt(XmlId::AnimationWaitingTime);
}
