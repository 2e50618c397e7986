#pragma once
// Persistent key-value store of integers and strings. Writes are kept in memory
// until Flush, which makes them durable all together or not at all.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace eggspin {

class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue) = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    // Commits every pending write; returns false when the store could not write.
    virtual bool Flush() = 0;
    // Why the player's progress cannot be saved now (the last Flush failed, or the save
    // could only be read); empty while saving works. Short, for the player to read.
    virtual std::string_view SaveProblem() const { return {}; }

    // 64-bit integers (wall-clock seconds), kept as decimal text so they outlive 2038.
    int64_t GetLong(std::string_view key, int64_t defaultValue);
    void SetLong(std::string_view key, int64_t value) { SetString(key, std::to_string(value)); }
};

// In-memory store for tests and for running without a writable save.
class MemoryPreferenceStore final : public IPreferenceStore {
public:
    int32_t GetInt(std::string_view key, int32_t defaultValue) override;
    void SetInt(std::string_view key, int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    bool Flush() override;
    std::string_view SaveProblem() const override { return saveProblem_; }

    // Every Flush fails with this reason from now on (a save that cannot be made, a disk
    // that fails in a test), and SaveProblem says so at once; an empty reason lets the next
    // Flush succeed, which clears SaveProblem.
    void FailSaves(std::string reason) {
        failing_ = std::move(reason);
        if (!failing_.empty()) saveProblem_ = failing_;
    }

    int FlushCount() const { return flushCount_; }
    // What the last Flush made durable (what a restart would read).
    const std::map<std::string, std::string, std::less<>>& Flushed() const { return flushed_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
    std::map<std::string, std::string, std::less<>> flushed_;
    int flushCount_ = 0;
    std::string failing_;
    std::string saveProblem_;
};

}  // namespace eggspin
