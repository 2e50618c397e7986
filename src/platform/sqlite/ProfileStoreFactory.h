#pragma once
// Opens the player's save in a profile directory, whatever state it is found in.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace eggspin {

inline constexpr const char* kProfileFileName = "profile.db";

struct ProfileOpening {
    std::unique_ptr<IPreferenceStore> store;  // empty only when another copy holds the save
    std::string inUse;                        // what to tell the player then
};

// For the game. Takes the profile directory for this copy of the game (a second copy on the
// same directory gets no store and `inUse` set), then:
// - the SQLite save <dir>/profile.db, made (directory 0700, file 0600) when missing; a save
//   that can be read but not written now (read-only file or folder, another user's file, a
//   full disk) is loaded all the same, and every save retries writing it;
// - when the file holds no usable profile (damaged, cut short, not a database, another
//   program's, a symbolic link), a fresh save, after the bad file and its -wal/-shm/-journal
//   companions were renamed, exactly as they were, to profile.db.corrupt-<UTC time>;
// - when the directory or the file cannot be used at all, a MemoryPreferenceStore whose
//   saves fail with the reason: the game runs on new-player values and nothing is saved.
// Links on the way to `dir` are followed (the folder is used by its real path); a link as
// the save itself is not. A file beside the save that SQLite did not make (a link, a FIFO,
// a device, a folder named like its journal or log) is renamed aside alone, and the save
// is loaded. A save that has grown is compacted, keeping only the keys `isKnownKey` knows.
// Each of these fallbacks writes one line to `log`, and so does a directory that cannot be
// locked against a second copy. An empty `dir` means no home was found.
ProfileOpening OpenProfile(const std::filesystem::path& dir, ILog& log,
                           std::function<bool(std::string_view key)> isKnownKey = {});

// The same, for callers that never meet a second copy: an in-use save opens in memory.
std::unique_ptr<IPreferenceStore> OpenProfileStore(const std::filesystem::path& dir, ILog& log);

// What the game would load from <dir>, without creating, changing or locking anything
// (a missing save reads as a new player; a bad one is reported in `log`).
std::unique_ptr<IPreferenceStore> ReadProfileStore(const std::filesystem::path& dir, ILog& log);

}  // namespace eggspin
