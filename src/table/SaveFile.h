#pragma once
// The player's progress as a small text file to carry to another device: the page and the
// desktop write and read the same text, a header line and one `key=value` line per value.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/PreferenceStore.h"

namespace eggspin {

class MainGameManager;

class SaveFile {
public:
    using Values = std::map<std::string, std::string, std::less<>>;
    static constexpr std::string_view kHeader = "eggspin save 1";
    // A real save is well under a kilobyte; anything much bigger is some other file.
    static constexpr size_t kMaxBytes = 4096;
    static constexpr const char* kFileName = "eggspin-save.txt";

    // The profile as it is now (the egg tray as a save would write it, the bingo time against
    // `utcSeconds`), with the level-up stage and the guide's mark from the store.
    static std::string Write(const MainGameManager& profile, IPreferenceStore& store, int64_t utcSeconds);

    struct Reading {
        Values values;      // every key the game stores, each checked; empty on error
        std::string error;  // what is wrong with the file, for the player to read
    };
    // Takes a file only when it holds exactly the keys a save writes, each once, each a whole
    // number in its range.
    static Reading Read(std::string_view text);

    // The file's values replace the profile's in the store, saved at once; false when the store
    // could not save (its SaveProblem says why).
    static bool Apply(const Values& values, IPreferenceStore& store);
};

}  // namespace eggspin
