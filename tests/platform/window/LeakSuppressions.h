#pragma once

// Included once by each test program that opens a display. The display libraries keep a few
// allocations of their own to the end of the process (the message bus connection); the leak
// checker of the sanitizer builds leaves them alone.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
