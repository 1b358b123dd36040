#pragma once

#include <string>

#include "engine/SaveSlot.h"
#include "files/FilePath.h"
#include "graphics/Sprite.h"

class TFontList;
class TSaveArchive;

// A save slot of a menu screen, or for the length of one save or load a bookmark: it shows the
// save's thumbnail with its description centred below, and writes the save file.
class TMSavegameArea : public TSaveSlot {
public:
    // fontList (borrowed) may be null: no description is read or drawn then.
    TMSavegameArea(bool bookmark, int number, int slotWidth, int slotHeight, TFontList* fontList);
    ~TMSavegameArea() override;

    int getNumber() const override { return number_; }
    std::string getSavePath() const override;
    // A slot never starts actions.
    void handleCommand(TCommandState&, TEngineContext&) override {}
    // Activating reads the description and thumbnail of the save (once); deactivating frees
    // the thumbnail's picture. Bookmarks show nothing.
    void setActive(bool active) override;
    void setRect(const TRect& rect) override;
    void draw() override;
    // A snapshot of the screen scaled to the slot, written as a PNG file.
    bool makeThumbnail(const std::string& fileName);
    bool SaveGame(const TFilePath& stateMember) override;

    const std::string& getDescription() const { return description_; }
    const TSprite& getThumbnail() const { return thumbnail_; }
    int getTextX() const { return textX_; }
    int getTextY() const { return textY_; }
    bool isBookmark() const { return bookmark_; }

private:
    void loadSave();
    void loadDescription(const TSaveArchive& archive);
    void loadThumbnail(const TSaveArchive& archive);
    void forgetThumbnailFile();

    TSprite thumbnail_;
    std::string description_;
    int textX_ = -1;
    int textY_ = -1;
    int textOffset_ = 0;
    int number_;
    int slotWidth_;
    int slotHeight_;
    bool bookmark_;
    // The thumbnail copied out of the save file, which the sprite loads from; empty for none.
    TFilePath thumbnailFile_;
    TPoint thumbnailPosition_{0, 0};
    TFontList* fontList_;
};
