// Linked into every test program. The display and sound libraries keep a few allocations of
// their own until the process ends (the message bus connection that SDL opens); the leak
// checker of the sanitizer builds leaves them alone.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
