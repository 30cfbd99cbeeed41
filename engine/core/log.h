#pragma once
// The developer log: UTF-8 lines to stderr and, once a data folder is known, to a file.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Mirrors every line into this file (appends); empty path stops mirroring.
    static void SetFile(const std::string& path);
    // Quiet mode keeps stderr clean in tests and benchmarks; lines still reach captures.
    static void SetEcho(bool echo);
};

// Collects log lines while alive; tests assert on them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<std::string> lines_;
};

}  // namespace engine
