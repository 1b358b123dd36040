/*
 * Funnels the logging calls into logText, which holds one mutex while it passes the message to the
 * sink and then, if file logging is on, to the file. The state behind that mutex is one
 * function-local static shared by the setters and the writers. The fatal-error path bypasses all
 * of this: it writes to the given stream and ends the process without taking the lock.
 */
#include "base/Log.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

namespace {

constexpr const char* kLogFileName = "messages.log";

struct TLogState {
    std::mutex mutex;
    bool toFile = false;
    std::string fileName;
    // Opened at the first message and kept open; flushed after every message, so that a
    // crash loses nothing that was logged.
    std::FILE* file = nullptr;
    TLogSink* sink = nullptr;

    void closeFile() {
        if (file != nullptr) std::fclose(file);
        file = nullptr;
    }
};

// Built on first use, so a message logged while other static objects are being constructed still
// finds a valid state.
TLogState& logState() {
    static TLogState state;
    return state;
}

std::string formatArguments(const char* format, va_list arguments) {
    va_list measure;
    // vsnprintf uses up the list it is given, so the measuring pass gets a copy and the writing
    // pass the original. "%d" with 42 measures 2 and needs a buffer of 3 for the terminator. A
    // format error, like an empty result, gives "".
    va_copy(measure, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) return {};
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    return std::string(buffer.data(), static_cast<size_t>(length));
}

std::string programDirectory() {
    std::error_code error;
    // The error_code overload reports a failure instead of throwing, and callers see it as an
    // empty directory.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return program.parent_path().string();
}

std::string chooseLogFileName() {
    const std::string directory = programDirectory();
    if (!directory.empty() && access(directory.c_str(), W_OK) == 0) return directory + "/" + kLogFileName;
    return kLogFileName;
}

void appendToFile(TLogState& state, const std::string& text) {
    // Mode "a" creates the file if needed and keeps earlier content; "e" closes it in programs
    // started by exec. After a failed open the pointer stays null, so the next message tries
    // again.
    if (state.file == nullptr) state.file = std::fopen(state.fileName.c_str(), "a+e");
    if (state.file == nullptr) return;
    std::fputs(text.c_str(), state.file);
    std::fflush(state.file);
}

}  // namespace

void logText(const std::string& text, bool addLineEnd) {
    const std::string message = addLineEnd ? text + "\n" : text;
    TLogState& state = logState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // The sink runs with the mutex held, and the mutex is not recursive: write must not log or
    // call the other functions that take this lock.
    if (state.sink) state.sink->write(message);
    if (state.toFile) appendToFile(state, message);
}

void logLine(const std::string& text) {
    logText(text, true);
}

void logPrintf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    logText(formatArguments(format, arguments), false);
    va_end(arguments);
}

void logMoviePrintf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    logText(formatArguments(format, arguments), false);
    va_end(arguments);
}

void logDxError(long code) {
    // Linux has no error-text table for these codes: the hexadecimal value names and describes it.
    char hex[16];
    // long has 64 bits on 64-bit Linux, so the mask drops the sign extension: -1 prints as
    // 0xFFFFFFFF, ten characters that fit the buffer.
    std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code) & 0xFFFFFFFFul);
    logPrintf("  %s: %s\n", hex, hex);
}

void fatalError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = formatArguments(format, arguments);
    va_end(arguments);
    endOnFatalError(stderr, EXIT_FAILURE, "Fatal error: " + text);
}

void endOnFatalError(std::FILE* stream, int status, const std::string& text) {
    std::fprintf(stream, "%s\n", text.c_str());
    // _Exit runs no destructors or exit handlers and need not flush streams, so the text has to be
    // pushed out first.
    std::fflush(stream);
    std::_Exit(status);
}

void setLogToFile(bool on) {
    std::string fileName = chooseLogFileName();
    TLogState& state = logState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Switching on again with an unchanged name keeps the open file; a new name closes it, and the
    // next message opens the new one.
    if (fileName != state.fileName || !on) state.closeFile();
    state.toFile = on;
    state.fileName = std::move(fileName);
}

TLogSink* setLogSink(TLogSink* sink) {
    TLogState& state = logState();
    std::lock_guard<std::mutex> lock(state.mutex);
    TLogSink* previous = state.sink;
    state.sink = sink;
    return previous;
}

std::string logFileName() {
    TLogState& state = logState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.toFile ? state.fileName : std::string();
}

void resetLog() {
    TLogState& state = logState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.closeFile();
    state.toFile = false;
    state.fileName.clear();
    state.sink = nullptr;
}
