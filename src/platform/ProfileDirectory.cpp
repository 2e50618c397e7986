/*
 * Chooses the save directory and creates it. Resolve prefers an explicit directory, then Default
 * gathers the environment and leaves the choice to DefaultFor. An empty path means no place was
 * found, and Create reports that as an error.
 */
#include "platform/ProfileDirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace eggspin {

namespace {

constexpr const char* kAppFolder = "eggspin";

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// HOME may be unset under some service managers; the password database still knows it.
std::string HomeFromPasswordDatabase() {
    // sysconf gives -1 when there is no fixed limit, hence the fallback size.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is not an error: the call returns 0 and leaves found null, so both
    // are checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
    // pw_dir points into buffer, so the text must be copied before returning.
    return IsAbsolute(found->pw_dir) ? std::string(found->pw_dir) : std::string();
}

}  // namespace

std::filesystem::path ProfileDirectory::Resolve(std::string_view explicitDir) {
    if (!explicitDir.empty()) return std::filesystem::path(explicitDir);
    return Default();
}

std::filesystem::path ProfileDirectory::Default() {
    const char* home = std::getenv("HOME");
    // Declared outside the if because home may point into it until DefaultFor has run.
    std::string fallbackHome;
    if (home == nullptr || home[0] == '\0') {
        fallbackHome = HomeFromPasswordDatabase();
        home = fallbackHome.empty() ? nullptr : fallbackHome.c_str();
    }
    return DefaultFor(std::getenv("XDG_DATA_HOME"), home);
}

std::filesystem::path ProfileDirectory::DefaultFor(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
    if (IsAbsolute(xdgDataHome)) return std::filesystem::path(xdgDataHome) / kAppFolder;
    if (home == nullptr || home[0] == '\0') return {};
    return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
}

std::string ProfileDirectory::Create(const std::filesystem::path& dir) {
    if (dir.empty()) return "no directory given";
    std::filesystem::path partial;
    // Walks down from the top: "/a/b" tries "/", "/a" and "/a/b", so each parent exists before its
    // child is made.
    for (const auto& part : dir) {
        partial /= part;
        struct stat info {};
        // stat follows symbolic links, so a link to a directory counts as one.
        if (stat(partial.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) return partial.string() + " is not a directory";
            continue;
        }
        if (errno != ENOENT) return partial.string() + ": " + std::strerror(errno);
        if (mkdir(partial.c_str(), 0700) != 0) {
            // Something else may have created it since the stat; its mode is then left alone.
            if (errno == EEXIST) continue;
            return partial.string() + ": " + std::strerror(errno);
        }
        // The profile is private to the player: exactly 0700, whatever the umask takes away.
        chmod(partial.c_str(), 0700);
    }
    return {};
}

}  // namespace eggspin
