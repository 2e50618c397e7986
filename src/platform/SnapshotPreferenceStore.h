#pragma once
// A preference store that keeps the whole profile as one text in one durable
// slot (browser storage): each Flush writes the entire text at once, so a save is
// either all there or not at all. The text is a header line and `key=value`
// lines with '%', '=', CR and LF written as %XX.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace eggspin {

// One durable text, named by key (a browser's storage; memory in tests).
class ITextSlots {
public:
    virtual ~ITextSlots() = default;
    virtual std::optional<std::string> Read(std::string_view key) = 0;
    // Stores the text for good, at once or in the background; false when it is refused now.
    virtual bool Write(std::string_view key, std::string_view text) = 0;
    // Why the last text handed over in the background was not stored (storage full, say), for
    // the player to read; empty once one is stored. Slots that store at once have none.
    virtual std::string_view Problem() const { return {}; }
};

class SnapshotPreferenceStore final : public IPreferenceStore {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    // Loads the profile under `key`. A text that cannot be read as a profile is kept, unchanged,
    // under `key.corrupt-<utcSeconds>` and the store starts fresh (one log line).
    SnapshotPreferenceStore(ITextSlots& slots, std::string key, ILog& log, long long utcSeconds);

    int32_t GetInt(std::string_view key, int32_t defaultValue) override;
    void SetInt(std::string_view key, int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    bool Flush() override;
    // A refused write, or else the slots' own trouble with the last one.
    std::string_view SaveProblem() const override;

    // What the last Flush (or the load) handed to the slots.
    const Values& Saved() const { return saved_; }
    int SaveCount() const { return saves_; }

    static std::string Encode(const Values& values);
    static std::optional<Values> Decode(std::string_view text);

private:
    ITextSlots& slots_;
    std::string key_;
    ILog& log_;
    Values pending_, saved_;
    bool failed_ = false;
    std::string refused_;  // the problem of a write the slots refused
    int saves_ = 0;
};

}  // namespace eggspin
