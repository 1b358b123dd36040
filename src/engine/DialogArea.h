#pragma once

#include <string>
#include <vector>

#include "base/Rect.h"
#include "graphics/Sprite.h"
#include "store/DataRef.h"

class TEngineContext;

// The dialog box: the offered choices of a Dialog record as lines inside the current person's
// dialog rectangle, the hovered line, two scroll arrows, and on a click the action that says
// the choice, runs the choice's own parts and continues the conversation.
class TDialogArea {
public:
    explicit TDialogArea(TEngineContext& engine);

    void open(const TDataRef& dialog);
    void close();
    bool isOpen() const { return !dialog_.isNull(); }
    void updateArrows();
    // Takes the hovered line and arrows at the mouse point.
    void hitTest(TPoint mouse);
    bool isLineHovered() const { return hoveredLine_ != -1; }
    void draw();
    // Scrolls on an arrow, or takes the hovered choice: starts its action and closes.
    void click();
    // The Person record above the dialog; null when none.
    TDataRef dialogOwner() const;
    // Deletes the actions built for chosen parts once they no longer run.
    void dropEndedCopies();

    const TDataRef& getDialog() const { return dialog_; }
    const std::vector<std::string>& getLineTexts() const { return lineTexts_; }
    const std::vector<TRect>& getLineRects() const { return lineRects_; }
    const std::vector<TDataRef>& getLineParts() const { return lineParts_; }
    const TRect& getArea() const { return area_; }
    int getHoveredLine() const { return hoveredLine_; }
    int getScrollOffset() const { return scrollOffset_; }
    bool canScrollUp() const { return canScrollUp_; }
    bool canScrollDown() const { return canScrollDown_; }

private:
    void addChoices();
    void layoutLines();
    bool showsLine(const TRect& rect) const;
    void scrollLines(int distance);
    void choose(const TDataRef& part);
    void addContinuation(TDataRef& action, const TDataRef& part, bool hasDialogStart);
    TDataRef addPart(TDataRef& action, int command, const TDataRef& link, const TDataRef& altLink);

    TEngineContext& engine_;
    TDataRef dialog_;
    std::vector<std::string> lineTexts_;
    std::vector<TRect> lineRects_;
    std::vector<TDataRef> lineParts_;
    int hoveredLine_ = -1;
    bool canScrollUp_ = false;
    bool canScrollDown_ = false;
    bool upArrowHovered_ = false;
    bool downArrowHovered_ = false;
    TDataRef activeFont_;
    TDataRef font_;
    TDataRef person_;
    TRect area_{-1, -1, -1, -1};
    TSprite upArrowActive_;
    TSprite upArrowInactive_;
    TSprite downArrowActive_;
    TSprite downArrowInactive_;
    TSprite backgroundSprite_;
    int scrollOffset_ = 0;
    int lineGap_ = 0;
    // The actions built for chosen parts; each is deleted once no entry of the lists runs it.
    std::vector<TDataRef> copies_;
};
