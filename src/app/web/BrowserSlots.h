#pragma once
// The page's local storage as durable text slots. A write is stored when
// setItem returns (the browser keeps it across reloads, closed tabs and a killed
// browser); a full or blocked storage makes it fail.
#include "platform/SnapshotPreferenceStore.h"

namespace eggspin {

class BrowserSlots final : public ITextSlots {
public:
    std::optional<std::string> Read(std::string_view key) override;
    bool Write(std::string_view key, std::string_view text) override;
};

}  // namespace eggspin
