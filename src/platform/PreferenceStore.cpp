/*
 * Keeps preferences as text in a map and parses numbers on reading. Flush copies the whole map to
 * flushed_, so that holds the state of the last successful save.
 */
#include "platform/PreferenceStore.h"

#include <charconv>

namespace eggspin {

int64_t IPreferenceStore::GetLong(std::string_view key, int64_t defaultValue) {
    if (!HasKey(key)) return defaultValue;
    const std::string s = GetString(key, "");
    int64_t v = defaultValue;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be a number in range: "12x", an empty text or an overflow gives the
    // default.
    return ec == std::errc() && p == s.data() + s.size() ? v : defaultValue;
}

int32_t MemoryPreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    int32_t v = defaultValue;
    const auto& s = it->second;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // A value stored by SetLong that doesn't fit 32 bits, such as 3000000000, reads as the default
    // here.
    return ec == std::errc() && p == s.data() + s.size() ? v : defaultValue;
}

void MemoryPreferenceStore::SetInt(std::string_view key, int32_t value) {
    values_[std::string(key)] = std::to_string(value);
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(defaultValue) : it->second;
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
}

bool MemoryPreferenceStore::HasKey(std::string_view key) { return values_.find(key) != values_.end(); }

bool MemoryPreferenceStore::Flush() {
    ++flushCount_;
    // Copying an empty reason is what clears an earlier problem.
    saveProblem_ = failing_;
    if (!failing_.empty()) return false;
    // Reached only on success, so a failed Flush leaves the earlier saved state as it was.
    flushed_ = values_;
    return true;
}

}  // namespace eggspin
