#pragma once
// The page's save (save.js): the text read when this tab began to play, and writes
// handed to IndexedDB, stored in the background with strict durability. A write is
// refused while another tab plays; a write that fails later (storage full, blocked)
// is the Problem until one lands.
#include <string>

#include "platform/SnapshotPreferenceStore.h"

namespace eggspin {

class BrowserSlots final : public ITextSlots {
public:
    BrowserSlots();
    ~BrowserSlots() override;
    BrowserSlots(const BrowserSlots&) = delete;
    BrowserSlots& operator=(const BrowserSlots&) = delete;

    std::optional<std::string> Read(std::string_view key) override;
    bool Write(std::string_view key, std::string_view text) override;
    std::string_view Problem() const override { return problem_; }

    // From the page: the verdict on the last write (empty: it landed).
    void SetProblem(std::string problem) { problem_ = std::move(problem); }

private:
    std::string problem_;
};

}  // namespace eggspin
