/*
 * Shows a picture, a progress bar cut from a second picture, and plays music while a game loads.
 * load() places both pictures before it divides the bar, because the step size is taken from the
 * status rectangle. From then on advance() changes only the bar's source rectangle and position,
 * and draw() puts them on the screen.
 */
#include "engine/LoadingScreen.h"

#include <algorithm>

#include "engine/ClampToInt.h"
#include "engine/LoadingDescription.h"
#include "media/SoundManager.h"

namespace {

constexpr int32_t kLoadingSteps = 10;
constexpr int32_t kMusicVolume = 100;

}  // namespace

void TLoadingScreen::load(const TLoadingDescription& description, TSoundManager* soundManager) {
    // Worked out in 64 bits so that extreme sizes cannot overflow. A picture larger than the
    // window gets a negative origin: 800 and 1000 give -100.
    const TPoint origin{
        clampToInt32((int64_t{description.screenWidth} - description.picture.getWidth()) / 2),
        clampToInt32((int64_t{description.screenHeight} - description.picture.getHeight()) / 2)};
    TSpriteDef centred = description.picture;
    centred.setPosition(origin, 0);
    picture_.loadDef(centred);
    if (soundManager) startMusic(description, *soundManager);
    placeStatusBar(description, origin);
    setSteps(kLoadingSteps);
    loaded_ = true;
}

// The lock keeps every other sound and music off until the first screen is entered.
void TLoadingScreen::startMusic(const TLoadingDescription& description, TSoundManager& soundManager) {
    musicName_ = description.music.getFullName();
    // Unlocked for this one start, since a lock still held would keep this music off as well.
    soundManager.setLocked(false);
    if (!description.music.isEmpty()) soundManager.playMusic(musicName_, 0, kMusicVolume, kMusicVolume);
    soundManager.setLocked(true);
}

// Uncovered, the bar starts without width and its shown part grows from the picture's left
// edge; covered, the whole picture covers the bar and its left edge moves right.
void TLoadingScreen::placeStatusBar(const TLoadingDescription& description, TPoint origin) {
    statusRect_ = description.statusRect;
    statusPresent_ = true;
    uncovered_ = description.statusUncovered;
    statusPicture_.loadDef(description.statusPicture);
    const TRect& cut = statusPicture_.getRect();
    statusFull_ = cut.right;
    bar_ = TPoint{clampToInt32(int64_t{statusRect_.left} + origin.x),
                  clampToInt32(int64_t{statusRect_.top} + origin.y)};
    statusSource_ = TRect{0, 0, uncovered_ ? 1 : statusFull_, cut.bottom};
}

void TLoadingScreen::setSteps(int32_t n) {
    steps_ = n;
    // A width of 205 in 10 steps gives 20; the remainder of 5 is not spread over the steps.
    stepSize_ = n > 0 ? clampToInt32((int64_t{statusRect_.right} - statusRect_.left) / n) : 0;
}

void TLoadingScreen::advance() {
    if (!statusPresent_ || stepsDone_ >= steps_) return;
    ++stepsDone_;
    if (uncovered_) {
        // From a first width of 1, steps of 20 give 21, 41 and so on, held at the picture's right
        // edge.
        statusSource_.right =
            clampToInt32(std::min<int64_t>(int64_t{statusSource_.right} + stepSize_, statusFull_));
    } else {
        bar_.x = clampToInt32(int64_t{bar_.x} + stepSize_);
        // The width shrinks by what the left edge moved, so the right edge stays in place; at
        // least 1 is left.
        statusSource_.right = clampToInt32(std::max<int64_t>(int64_t{statusSource_.right} - stepSize_, 1));
    }
    statusPicture_.setPosition(bar_, 0);
}

void TLoadingScreen::draw() {
    if (!loaded_) return;
    publish();
    picture_.draw();
    statusPicture_.setSourceRect(statusSource_);
    statusPicture_.drawSourceRect();
}

void TLoadingScreen::stopMusic(TSoundManager* soundManager) {
    if (soundManager && !musicName_.empty()) soundManager->stop(musicName_);
}
