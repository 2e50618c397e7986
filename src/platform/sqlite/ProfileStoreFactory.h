#pragma once
// Opens the player's save in a profile directory, whatever state it is found in.
#include <filesystem>
#include <memory>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace eggspin {

inline constexpr const char* kProfileFileName = "profile.db";

// Always returns a usable store:
// - the SQLite save <dir>/profile.db, made (directory 0700, file 0600) when missing;
// - when the file holds no usable profile (damaged, cut short, not a database, another
//   program's), a fresh save, after the bad file and its -wal/-shm/-journal companions were
//   renamed to profile.db.corrupt-<UTC time> (nothing is deleted);
// - when the directory or the file cannot be used at all, a MemoryPreferenceStore: the game
//   runs on new-player values and nothing is saved.
// Each of these fallbacks writes one line to `log`. An empty `dir` means no home was found.
std::unique_ptr<IPreferenceStore> OpenProfileStore(const std::filesystem::path& dir, ILog& log);

}  // namespace eggspin
