#pragma once
// Diagnostics: single lines at information, warning or error level.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eggspin {

enum class LogLevel { Info, Warning, Error };

class ILog {
public:
    virtual ~ILog() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
    void Info(std::string_view line) { Write(LogLevel::Info, line); }
    void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    void Error(std::string_view line) { Write(LogLevel::Error, line); }
};

// Writes to standard error; information lines only when verbose.
class StderrLog final : public ILog {
public:
    explicit StderrLog(bool verbose = false) : verbose_(verbose) {}
    void Write(LogLevel level, std::string_view line) override;
    void SetVerbose(bool verbose) { verbose_ = verbose; }

private:
    bool verbose_;
    std::mutex mutex_;
};

// Keeps every line, for tests (or, for long runs, about the newest `KeepNewest` lines).
class MemoryLog final : public ILog {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };
    void Write(LogLevel level, std::string_view line) override;
    std::vector<Entry> Entries() const;
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear();
    // From now on keep at least the newest `lines` lines and at most twice as many.
    void KeepNewest(size_t lines);

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    size_t keep_ = SIZE_MAX / 2;
};

}  // namespace eggspin
