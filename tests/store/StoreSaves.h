#pragma once
// Saves written and recognised the way the store tests need them.
#include <gtest/gtest.h>

#include <filesystem>

#include "helpers/ProfileKeyList.h"
#include "platform/Log.h"
#include "platform/sqlite/ProfileStoreFactory.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace eggspin {

// True when the factory gave a store on disk rather than the in-memory fallback.
inline bool IsSqlite(const IPreferenceStore& store) {
    return dynamic_cast<const SqlitePreferenceStore*>(&store) != nullptr;
}

// A whole save in `dir` with every key of the profile set to `value`.
inline void WriteSave(const std::filesystem::path& dir, int value) {
    MemoryLog quiet;
    auto store = OpenProfileStore(dir, quiet);
    for (const auto& key : ProfileKeyList()) store->SetInt(key, value);
    ASSERT_TRUE(store->Flush());
}

}  // namespace eggspin
