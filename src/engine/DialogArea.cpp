/*
 * Lays out a dialog's choices as wrapped lines and turns a click on one into an action. open reads
 * the person's settings, addChoices fills parallel lists of texts, rectangles and parts, and
 * layoutLines places the rectangles. hitTest records what the mouse is over, and draw and click go
 * by that record. choose extends a copy of the choice's action, starts it and closes the box; the
 * copies outlive the box until dropEndedCopies finds them in none of the action lists.
 */
#include "engine/DialogArea.h"

#include <algorithm>

#include "engine/Conditions.h"
#include "engine/DialogWrap.h"
#include "engine/EngineContext.h"
#include "engine/FontList.h"
#include "engine/GameServices.h"
#include "engine/StoreValues.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "store/DataDocument.h"
#include "store/DataRefList.h"

namespace {

constexpr int kStartDialog = 13;
constexpr int kEndDialog = 14;
constexpr int kShowText = 23;
// DialogPartReturn: where the conversation goes after a choice.
constexpr int kReturnToDialog = 0;
constexpr int kReturnToParent = 1;
constexpr int kEndConversation = 2;

// Looks at the available flag alone and not at conditions, so a dialog can pass here although
// isOffered accepts none of its parts.
bool hasAvailablePart(const TDataRef& dialog) {
    TDataRefList parts;
    dialog.getLinkList(XmlId::DialogDialogParts, parts);
    for (parts.rewind(); !parts.atEnd(); parts.next())
        if (parts.current().getBool(XmlId::DialogPartAvailable)) return true;
    return false;
}

bool isOffered(const TDataRef& part) {
    if (!part.getBool(XmlId::DialogPartAvailable)) return false;
    const TDataRef condition = part.getLink(XmlId::DialogPartCondition);
    // The condition must match the wanted value, so a part that wants false is offered while its
    // condition is false.
    return condition.isNull() ||
           evaluateCondition(condition) == part.getBool(XmlId::DialogPartConditionValue);
}

bool hasCommand(const TDataRef& action, int command) {
    TDataRefList parts;
    action.getLinkList(XmlId::ActionActionParts, parts);
    for (parts.rewind(); !parts.atEnd(); parts.next())
        if (parts.current().getInt(XmlId::ActionPartCommand) == command) return true;
    return false;
}

void moveToFront(TDataRef& part) {
    // Each call moves the part one place; a null answer ends the loop.
    while (!part.moveOrderUp().isNull()) {
    }
}

void moveToEnd(TDataRef& part) {
    while (!part.moveOrderDown().isNull()) {
    }
}

bool isRunning(const std::vector<TRunningAction>& entries, const TDataRef& action) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const TRunningAction& entry) { return entry.action == action; });
}

}  // namespace

TDialogArea::TDialogArea(TEngineContext& engine) : engine_(engine) {}

void TDialogArea::close() {
    dialog_ = TDataRef();
    hoveredLine_ = -1;
    scrollOffset_ = 0;
    lineTexts_.clear();
    lineRects_.clear();
    lineParts_.clear();
}

void TDialogArea::open(const TDataRef& dialog) {
    close();
    // Done before the null check, so opening with an empty reference also clears out ended copies.
    dropEndedCopies();
    if (dialog.isNull()) return;
    TGameServices& game = engine_.game();
    dialog_ = dialog;
    person_ = game.currentPerson();
    activeFont_ = person_.getLink(XmlId::PersonActiveFont);
    font_ = person_.getLink(XmlId::PersonFont);
    area_ = person_.getRect(XmlId::PersonDialogArea);
    upArrowActive_.assign(person_.getSprite(XmlId::PersonDialogActiveScrollUp));
    upArrowInactive_.assign(person_.getSprite(XmlId::PersonDialogInActiveScrollUp));
    downArrowActive_.assign(person_.getSprite(XmlId::PersonDialogActiveScrollDown));
    downArrowInactive_.assign(person_.getSprite(XmlId::PersonDialogInActiveScrollDown));
    backgroundSprite_.assign(person_.getSprite(XmlId::PersonDialogSprite));
    lineGap_ = person_.getInt(XmlId::PersonDialogVerticalSpace);
    // An unset top or an area without height falls back to the whole window; left and right are
    // not looked at.
    if (area_.top == -1 || area_.top >= area_.bottom) {
        const TPoint window = game.windowSize();
        area_ = TRect{0, 0, window.x, window.y};
    }
    // Wrapping and measuring name no font, so the normal one must be current before the next two
    // calls.
    game.fonts().setCurrentFont(font_);
    addChoices();
    layoutLines();
    // hitTest asks for arrow rectangles and may do so before anything was drawn.
    for (TSprite* arrow : {&upArrowActive_, &upArrowInactive_, &downArrowActive_, &downArrowInactive_})
        arrow->computeDrawRects();
    updateArrows();
}

void TDialogArea::addChoices() {
    TGameServices& game = engine_.game();
    const TFontList& fonts = game.fonts();
    // Both edges count: left 10 and right 109 give 100 pixels.
    const int maxWidth = area_.right - area_.left + 1;
    TDataRefList parts;
    dialog_.getLinkList(XmlId::DialogDialogParts, parts);
    for (parts.rewind(); !parts.atEnd(); parts.next()) {
        const TDataRef part = parts.current();
        if (!isOffered(part)) continue;
        std::string text = game.textOf(part.getLink(XmlId::DialogPartText));
        substituteValues(text, storeValues(part.getDocument()));
        // Keeps what stands before the first "<p"; without one, find gives npos and the whole text
        // stays.
        text = text.substr(0, text.find("<p"));
        lineTexts_.push_back(
            wrapChoiceText(text, maxWidth, [&fonts](char c) { return fonts.charAdvance(c); }));
        // A placeholder until layoutLines runs; it keeps the three lists equally long, as one
        // index serves them all.
        lineRects_.push_back(TRect{-1, -1, -1, -1});
        lineParts_.push_back(part);
    }
}

void TDialogArea::layoutLines() {
    const TFontList& fonts = engine_.game().fonts();
    int y = area_.top;
    for (size_t i = 0; i < lineTexts_.size(); ++i) {
        const TTextExtent size = fonts.measureText(lineTexts_[i]);
        lineRects_[i] = TRect{area_.left, y, area_.left + size.width, y + size.height};
        // With the area's top at 10, a height of 20 and a gap of 5, the second line starts at 35.
        y += size.height + lineGap_;
    }
}

void TDialogArea::updateArrows() {
    canScrollUp_ = scrollOffset_ > 0;
    // The rectangles move with scrolling, so the last one's bottom tells whether something still
    // lies below the area.
    canScrollDown_ = !lineRects_.empty() && lineRects_.back().bottom > area_.bottom;
}

bool TDialogArea::showsLine(const TRect& rect) const {
    // Only whole lines count: one cut by the top or bottom edge is neither drawn nor hit.
    return rect.top >= area_.top && rect.bottom <= area_.bottom;
}

void TDialogArea::hitTest(TPoint mouse) {
    hoveredLine_ = -1;
    // The arrows are tested before the area check, as they may lie outside the area.
    upArrowHovered_ = canScrollUp_ && upArrowActive_.getDestRect().contains(mouse);
    downArrowHovered_ = canScrollDown_ && downArrowActive_.getDestRect().contains(mouse);
    if (!area_.contains(mouse)) return;
    for (size_t i = 0; i < lineRects_.size(); ++i) {
        if (lineRects_[i].contains(mouse) && showsLine(lineRects_[i])) {
            hoveredLine_ = static_cast<int>(i);
            return;
        }
    }
}

void TDialogArea::draw() {
    TFontList& fonts = engine_.game().fonts();
    backgroundSprite_.draw();
    for (size_t i = 0; i < lineTexts_.size(); ++i) {
        if (!showsLine(lineRects_[i])) continue;
        // An arrow wins over a line beneath it, in the same way as in click.
        const bool hovered = static_cast<int>(i) == hoveredLine_ && !upArrowHovered_ && !downArrowHovered_;
        fonts.setCurrentFont(hovered ? activeFont_ : font_);
        fonts.drawText(lineTexts_[i], lineRects_[i].left, lineRects_[i].top);
    }
    if (canScrollUp_) (upArrowHovered_ ? upArrowActive_ : upArrowInactive_).draw();
    if (canScrollDown_) (downArrowHovered_ ? downArrowActive_ : downArrowInactive_).draw();
}

void TDialogArea::scrollLines(int distance) {
    for (TRect& rect : lineRects_) rect.offset(TPoint{0, distance});
    updateArrows();
}

void TDialogArea::click() {
    const int lines = static_cast<int>(lineRects_.size());
    if (upArrowHovered_) {
        // The offset is the number of lines scrolled past the top, so the line to bring back is at
        // offset minus one and must exist.
        if (lines > 0 && scrollOffset_ >= 1 && scrollOffset_ < lines) {
            const TRect& above = lineRects_[static_cast<size_t>(scrollOffset_ - 1)];
            --scrollOffset_;
            scrollLines(above.bottom - above.top + lineGap_);
        }
    } else if (downArrowHovered_) {
        if (lines > 0 && scrollOffset_ < lines) {
            const TRect& top = lineRects_[static_cast<size_t>(scrollOffset_)];
            ++scrollOffset_;
            // The top line leaves by its own height plus the gap: 20 and 5 move every line up by
            // 25.
            scrollLines(-(top.bottom - top.top + lineGap_));
        }
    } else if (hoveredLine_ != -1 && hoveredLine_ < lines) {
        choose(lineParts_[static_cast<size_t>(hoveredLine_)]);
    }
}

TDataRef TDialogArea::dialogOwner() const {
    // Climbs parent by parent, since a dialog may lie several levels below its person.
    for (TDataRef record = dialog_.getParent(); !record.isNull(); record = record.getParent())
        if (record.getId().tableIndex == TableIndex::Persons) return record;
    return TDataRef();
}

TDataRef TDialogArea::addPart(TDataRef& action, int command, const TDataRef& link, const TDataRef& altLink) {
    TDataRef part =
        action.getDocument()->createObject(TableIndex::ActionParts, action, XmlId::ActionActionParts);
    part.setInt(XmlId::ActionPartCommand, command);
    // A new part owns a Text at its link, which the given link replaces.
    part.getLink(XmlId::ActionPartLink).deleteObject();
    part.setLink(XmlId::ActionPartLink, link);
    if (!altLink.isNull()) part.setLink(XmlId::ActionPartAltLink, altLink);
    return part;
}

void TDialogArea::choose(const TDataRef& chosen) {
    TDataRef part = chosen;
    const TDataRef owner = dialogOwner();
    // Must come before addContinuation: a part that is used up no longer makes its dialog
    // available, so after the last choice the conversation goes to the parent dialog or ends.
    if (part.getBool(XmlId::DialogPartRemove)) part.setBool(XmlId::DialogPartAvailable, false);
    const TDataRef source = part.getLink(XmlId::DialogPartAction);
    // The parts added below go into a copy, so the stored action keeps its own parts for the next
    // time it is chosen.
    TDataRef action = source.isNull() ? TDataRef() : source.getDocument()->copyObject(source, true);
    TDataRefList parts;
    action.getLinkList(XmlId::ActionActionParts, parts);
    // An action without parts, or one whose first part links to the chosen part itself, gets no
    // texts and no continuation.
    if (parts.count() > 0 && parts.at(0).getLink(XmlId::ActionPartLink) != part) {
        // Taken before parts are added, so that it tells about the action's own parts alone.
        const bool hasDialogStart = hasCommand(action, kStartDialog);
        const TDataRef answer = part.getLink(XmlId::DialogPartAnswerText);
        if (!answer.isNull()) {
            // The answer goes to the front first and the choice's text after it, so the order
            // becomes choice, answer, own parts.
            TDataRef said = addPart(action, kShowText, answer, owner);
            moveToFront(said);
        }
        const TDataRef text = part.getLink(
            part.getBool(XmlId::DialogPartUseAltText) ? XmlId::DialogPartAltText : XmlId::DialogPartText);
        if (!text.isNull()) {
            TDataRef said = addPart(action, kShowText, text, person_);
            moveToFront(said);
        }
        addContinuation(action, part, hasDialogStart);
    }
    if (!action.isNull()) copies_.push_back(action);
    engine_.actions().startAction(TRunningAction(engine_, action));
    // Comes last, because the continuation still needs dialog_ and chosen may refer into
    // lineParts_, which this empties.
    close();
}

void TDialogArea::addContinuation(TDataRef& action, const TDataRef& part, bool hasDialogStart) {
    const TDataRef next = part.getLink(XmlId::DialogPartNextDialog);
    // A next dialog with an available part takes precedence over the return setting; one without
    // is passed over.
    if (!next.isNull() && hasAvailablePart(next)) {
        TDataRef start = addPart(action, kStartDialog, next, TDataRef());
        moveToEnd(start);
        return;
    }
    const int returnTo = part.getInt(XmlId::DialogPartReturn);
    TDataRef target;
    if (returnTo == kReturnToDialog && hasAvailablePart(dialog_)) target = dialog_;
    // A return to this dialog falls back to the parent when no part here is available any more.
    if (target.isNull() && (returnTo == kReturnToDialog || returnTo == kReturnToParent)) {
        // Two steps up lead from a nested dialog over the part that holds it to the outer dialog;
        // the table check rejects other kinds of record.
        const TDataRef parent = dialog_.getParent().getParent();
        if (parent.getId().tableIndex == TableIndex::Dialogs && hasAvailablePart(parent)) target = parent;
    }
    if (!target.isNull()) {
        TDataRef start = addPart(action, kStartDialog, target, TDataRef());
        moveToEnd(start);
    }
    // For example, a return to the parent from a dialog without one finds no target and ends the
    // dialog, unless the action starts a dialog itself.
    if ((returnTo == kEndConversation || target.isNull()) && !hasDialogStart) {
        TDataRef end = addPart(action, kEndDialog, dialog_, TDataRef());
        moveToEnd(end);
    }
}

void TDialogArea::dropEndedCopies() {
    const TActionLists& lists = engine_.actions();
    auto ended = [&](TDataRef& copy) {
        // A copy in any of the three lists stays, since an entry there still refers to its record.
        if (isRunning(lists.running(), copy) || isRunning(lists.queued(), copy) ||
            isRunning(lists.removed(), copy))
            return false;
        copy.deleteObject();
        return true;
    };
    copies_.erase(std::remove_if(copies_.begin(), copies_.end(), ended), copies_.end());
}
