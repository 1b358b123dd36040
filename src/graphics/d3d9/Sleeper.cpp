/*
 * Hands positive waits to the standard library, which may overrun them.
 */
#include "graphics/d3d9/Sleeper.h"

#include <chrono>
#include <thread>

void TThreadSleeper::sleep(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
