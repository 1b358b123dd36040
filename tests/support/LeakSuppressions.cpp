// Linked into every test program. The display and sound libraries keep a few allocations of
// their own until the process ends (the message bus connection that SDL opens); the leak
// checker of the sanitizer builds leaves them alone.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

// The sanitizer runtime of GCC 12 takes a dynamic TLS block whose address lands on a certain
// offset in its page for one with an old glibc header, and its leak checker then crashes
// reading a range that does not exist. That depends only on where the display libraries' blocks
// happen to fall, so the checker leaves dynamic TLS alone.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
