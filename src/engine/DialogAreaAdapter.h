/*
 * Forwards the controller's dialog calls to the one dialog area it owns. A click hit-tests its own
 * point first, so the line it picks is the one under that point, not under the last mouse move.
 */
#pragma once

#include "engine/DialogArea.h"
#include "engine/GameDialogArea.h"

// The controller's dialog choice box as the dialog area shows it.
class TDialogAreaAdapter : public TGameDialogArea {
public:
    explicit TDialogAreaAdapter(TEngineContext& engine) : area_(engine) {}

    bool isOpen() const override { return area_.isOpen(); }
    TDataRef dialog() const override { return area_.getDialog(); }
    void start(const TDataRef& dialog) override { area_.open(dialog); }
    void end() override { area_.close(); }
    void draw() override;
    void mouseMovedTo(TPoint point) override { area_.hitTest(point); }
    void click(TPoint point) override;
    bool hasPartUnderMouse() const override { return area_.isLineHovered(); }

private:
    TDialogArea area_;
};
