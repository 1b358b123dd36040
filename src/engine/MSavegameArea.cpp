/*
 * Shows one save slot and writes its save file. Activation opens the archive, reads the
 * description and copies the thumbnail to a temporary file for the sprite; that copy belongs to
 * this object, which deletes it before taking another and on destruction. Saving packs the state
 * member and, except for bookmarks, a fresh snapshot into the archive, then switches the slot off
 * and on so that it shows what was just written.
 */
#include "engine/MSavegameArea.h"

#include <vector>

#include "base/Log.h"
#include "engine/FontList.h"
#include "engine/SaveArchive.h"
#include "engine/SaveFolder.h"
#include "engine/SaveStateReader.h"
#include "files/Directories.h"
#include "graphics/GraphicsContext.h"
#include "graphics/RendererGuard.h"

namespace {

// Each copied thumbnail gets a name of its own, so that no picture cached for an older save
// of the slot stands in for it.
TFilePath nextThumbnailFile(int number) {
    // One counter for all slots, so no name repeats while the program runs: slot 3 copied first
    // gives kvp_slotpic3_1.png, and its next copy gets a higher number.
    static int copies = 0;
    return TFilePath("kvp_slotpic" + std::to_string(number) + "_" + std::to_string(++copies) + ".png",
                     TFilePath::kTempNamed);
}

}  // namespace

TMSavegameArea::TMSavegameArea(bool bookmark, int number, int slotWidth, int slotHeight, TFontList* fontList)
    : number_(number), slotWidth_(slotWidth), slotHeight_(slotHeight), bookmark_(bookmark), fontList_(fontList) {
    setActiveFlag(false);
    setNoDefaultReaction(true);
}

TMSavegameArea::~TMSavegameArea() {
    forgetThumbnailFile();
}

std::string TMSavegameArea::getSavePath() const {
    // Made here because loading and saving both take their path from this method.
    makeDirectory(getSaveDirectory());
    return saveFileName(bookmark_, number_);
}

void TMSavegameArea::setActive(bool active) {
    if (active == isActive() || bookmark_) return;
    if (active) {
        loadSave();
    } else {
        thumbnail_.releaseTexture();
    }
    setActiveFlag(active);
}

void TMSavegameArea::loadSave() {
    TSaveArchive archive;
    if (!archive.open(getSavePath())) {
        forgetThumbnailFile();
        thumbnail_.clear();
        description_.clear();
        return;
    }
    if (fontList_ != nullptr) loadDescription(archive);
    loadThumbnail(archive);
}

void TMSavegameArea::loadDescription(const TSaveArchive& archive) {
    if (!TSaveStateReader(number_).readName(archive, description_)) description_.clear();
    // Half the text's width less half the slot's: 200 in a slot of 120 gives 40, and setRect()
    // starts the text that far left of the slot.
    textOffset_ = (fontList_->measureText(description_).width >> 1) - (slotWidth_ >> 1);
}

void TMSavegameArea::loadThumbnail(const TSaveArchive& archive) {
    forgetThumbnailFile();
    const TFilePath copy = nextThumbnailFile(number_);
    if (!archive.hasMember(thumbnailMemberName(number_)) || !archive.extract(thumbnailMemberName(number_), copy)) {
        // A failed extraction may have left part of a file behind.
        copy.deleteTempFile();
        thumbnail_.clear();
        return;
    }
    thumbnailFile_ = copy;
    thumbnail_.load(copy.getFullName());
    thumbnail_.setPosition(thumbnailPosition_, 0);
}

void TMSavegameArea::forgetThumbnailFile() {
    if (thumbnailFile_.isEmpty()) return;
    // The sprite lets go of its texture before the file it was loaded from is deleted.
    thumbnail_.releaseTexture();
    thumbnailFile_.deleteTempFile();
    thumbnailFile_.clear();
}

void TMSavegameArea::setRect(const TRect& rect) {
    thumbnailPosition_ = TPoint{rect.left, rect.top};
    thumbnail_.setPosition(thumbnailPosition_, 0);
    textX_ = rect.left - textOffset_;
    textY_ = rect.bottom;
}

void TMSavegameArea::draw() {
    thumbnail_.draw();
    if (fontList_ != nullptr) fontList_->drawText(description_, textX_, textY_);
}

bool TMSavegameArea::makeThumbnail(const std::string& fileName) {
    TGraphics* renderer = TGraphicsContext::get().getCurrent();
    if (renderer == nullptr) return false;
    TSprite snapshot;
    renderer->snapshotToPicture(snapshot);
    // An empty snapshot counts as a failure, which makes SaveGame() give up.
    if (snapshot.getWidth() <= 0) return false;
    const auto loading = TRendererGuard::pictureLoader();
    TSprite scaled;
    const TPixelBuffer& frame = snapshot.getPicture();
    if (!scaled.createScaledCopy(snapshot, slotWidth_, slotHeight_, !frame.redFirst, frame.bottomUp)) return false;
    return scaled.saveAsPng(fileName);
}

bool TMSavegameArea::SaveGame(const TFilePath& stateMember) {
    const TFilePath thumbnail(thumbnailMemberName(number_), TFilePath::kTempNamed);
    std::vector<TFilePath> members{stateMember};
    bool written = true;
    if (!bookmark_) {
        written = makeThumbnail(thumbnail.getFullName());
        if (!written) logLine("SaveGame: SaveSnapshot failed");
        members.push_back(thumbnail);
    }
    // Without its thumbnail nothing is written, so an earlier save in this slot stays as it was.
    if (written) {
        written = TSaveArchive::write(getSavePath(), members);
        if (!written) logLine("TMSavegameArea::SaveGame::writeToDisk failed");
    }
    // Both temporary files go whether or not the save worked; the caller cannot use stateMember's
    // file afterwards.
    stateMember.deleteTempFile();
    thumbnail.deleteTempFile();
    if (written) {
        // Switched off first, since setActive() ignores a state the slot already has.
        setActive(false);
        setActive(true);
    }
    return written;
}
