#pragma once

#include "platform/window/MessageQueue.h"

// Takes every event waiting in SDL's queue and posts the window message it stands for to the
// window it belongs to (a TSdlWindow), in the window's own queue; events of other windows, and
// events that make no message, are dropped. The end of the session (SDL's quit event: the last
// window closed, or an interrupt signal) is a close message to every window of queue. Only on
// the thread that opened the display; TSdlWindow installs it as its queue's input pump.
void pumpSdlEvents(TMessageQueue& queue);
