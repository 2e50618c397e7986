/*
 * Sends log lines to standard error or into a list in memory. Each log has its own mutex, so lines
 * written from several threads don't mix.
 */
#include "platform/Log.h"

#include <cstdio>

namespace eggspin {

void StderrLog::Write(LogLevel level, std::string_view line) {
    if (level == LogLevel::Info && !verbose_) return;
    const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    std::lock_guard lock(mutex_);
    // A string_view need not end in a zero byte, so the length is passed as the precision.
    std::fprintf(stderr, "eggspin: %s: %.*s\n", tag, static_cast<int>(line.size()), line.data());
}

void MemoryLog::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, std::string(line)});
    // Past twice the limit, the oldest go in one move: cheap per line, bounded in size.
    if (entries_.size() >= 2 * keep_) entries_.erase(entries_.begin(), entries_.end() - static_cast<ptrdiff_t>(keep_));
}

void MemoryLog::KeepNewest(size_t lines) {
    std::lock_guard lock(mutex_);
    // With a limit of 0 each Write would erase the line it had just added.
    keep_ = lines > 0 ? lines : 1;
}

// Returns a copy made under the lock, so the caller can walk it while others write.
std::vector<MemoryLog::Entry> MemoryLog::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

// Count takes the lock; taking it here too would deadlock, as std::mutex is not recursive.
bool MemoryLog::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t MemoryLog::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void MemoryLog::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace eggspin
