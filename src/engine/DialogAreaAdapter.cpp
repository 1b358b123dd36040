#include "engine/DialogAreaAdapter.h"

// Drawn once a frame, which is also when the actions of chosen lines that ended go.
void TDialogAreaAdapter::draw() {
    area_.dropEndedCopies();
    area_.draw();
}

void TDialogAreaAdapter::click(TPoint point) {
    area_.hitTest(point);
    area_.click();
}
