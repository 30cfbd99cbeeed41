/*
 * Formats each log line once and delivers it to stderr, an optional file and the live captures.
 * Write holds one mutex for the whole delivery, so lines from different threads do not interleave;
 * settings and capture registration take the same mutex. It is not recursive, so code that holds
 * it must not log.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool echo = true;
    std::vector<LogCapture*> captures;
};
// Built on first use, so static initialisers elsewhere can log before main starts.
LogState& State() {
    static LogState state;
    return state;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "[warn] ";
        case LogLevel::Error:
            return "[error] ";
        default:
            return "";
    }
}
}  // namespace

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Log::Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::string text = std::string(Prefix(level)) + std::string(line);
    if (s.echo) std::fprintf(stderr, "%s\n", text.c_str());
    if (s.file.is_open()) {
        s.file << text << '\n';
        // Flushed per line so the last messages have left the stream's buffer if the process
        // crashes.
        s.file.flush();
    }
    // Captures store the bare line, without the level prefix.
    for (LogCapture* c : s.captures) c->lines_.push_back(std::string(line));
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

LogCapture::LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

// Unregisters under the mutex, so Write cannot append to a capture that is going away.
LogCapture::~LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

// Counts matching lines, not matches: a line holding the fragment twice adds one.
size_t LogCapture::Count(std::string_view fragment) const {
    // Other threads may be writing lines while a test counts them.
    std::lock_guard lock(State().mutex);
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
        return l.find(fragment) != std::string::npos;
    }));
}

}  // namespace engine
