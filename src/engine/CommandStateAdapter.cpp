#include "engine/CommandStateAdapter.h"

void TCommandStateAdapter::reset() {
    state_.refresh();
    state_.dropPickedItem();
    state_.forgetElementUnderMouse();
    state_.forgetRememberedElement();
}

// Leaving and entering again sends the element its leave and enter events.
void TCommandStateAdapter::rereadElementUnderMouse() {
    TSceneElement* element = state_.getElementUnderMouse();
    state_.setElementUnderMouse(nullptr);
    state_.setElementUnderMouse(element);
}

THitOptions TCommandStateAdapter::hitOptions() const {
    THitOptions options;
    state_.getHitOptions(options);
    return options;
}
