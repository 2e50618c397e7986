#pragma once
// Numbers read from the save. A key whose text is no number in range (a hand-edited
// or damaged save) loads as the default, with one log line naming the key.
#include <cstdint>
#include <string_view>

#include "platform/PreferenceStore.h"

namespace eggspin {

class StoredNumber {
public:
    static int32_t Int(IPreferenceStore& store, std::string_view key, int32_t defaultValue);
    static int64_t Long(IPreferenceStore& store, std::string_view key, int64_t defaultValue);
};

}  // namespace eggspin
