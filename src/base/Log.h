#pragma once

#include <cstdio>
#include <string>

// The one diagnostics channel. Messages go to "messages.log" once file logging is switched
// on, and to the installed sink (tests) in any case. Safe to call from several threads.

// Appends text, and "\n" when addLineEnd is true. Never fails: an unwritable log drops it.
void logText(const std::string& text, bool addLineEnd);

// Appends a whole line; the text is written literally, never used as a format.
void logLine(const std::string& text);

// Formats with printf rules and appends the result without adding a line end.
void logPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The same for the low-level movie player, which also calls it from its callback threads.
void logMoviePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Logs "  name: description\n" of a failed graphics or media call's result code.
void logDxError(long code);

// Writes "Fatal error: " and the formatted text to stderr and ends the process at once,
// with no clean-up and a failure status; it never returns.
[[noreturn]] void fatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The one way the program ends on a fatal error, under fatalError and for the few ends whose
// own stream and status are given: writes text and a line end to stream, flushes it, and
// ends the process at once with status, with no clean-up.
[[noreturn]] void endOnFatalError(std::FILE* stream, int status, const std::string& text);

// Switches file logging on, to "messages.log" beside the program file (or in the current
// directory when the program's directory is not writable). The file is opened at the first
// message and kept open; every message is flushed to it at once, so a crash loses none.
void setLogToFile(bool on);

// Receives every message as it is logged, whether or not file logging is on.
class TLogSink {
public:
    virtual ~TLogSink() = default;
    virtual void write(const std::string& text) = 0;
};

// Installs a sink (borrowed) and answers the previous one; nullptr removes it.
TLogSink* setLogSink(TLogSink* sink);

// The file that file logging appends to ("" while it is off).
std::string logFileName();

// Back to the state at start: file logging off, no sink.
void resetLog();
