#pragma once
// Where the player's save lives, and making that place.
#include <filesystem>
#include <string>
#include <string_view>

namespace eggspin {

class ProfileDirectory {
public:
    // An explicit --profile-dir wins; otherwise the per-user data directory.
    static std::filesystem::path Resolve(std::string_view explicitDir);

    // $XDG_DATA_HOME/eggspin when that variable is absolute, else $HOME/.local/share/eggspin;
    // empty when no home directory can be found.
    static std::filesystem::path Default();

    // The same rule over given values of XDG_DATA_HOME and HOME (either may be null).
    static std::filesystem::path DefaultFor(const char* xdgDataHome, const char* home);

    // Makes the directory and any missing parents with mode 0700 (existing ones are left as
    // they are). Returns an empty text on success, else why it failed.
    static std::string Create(const std::filesystem::path& dir);
};

}  // namespace eggspin
