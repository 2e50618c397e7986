/*
 * Tries the SQLite save first and steps down to an in-memory store when that fails, so the caller
 * gets a store either way. The status from SqlitePreferenceStore::Open steers the path: Opened is
 * returned as it is, Unavailable leaves the file untouched, and BadSave leads to a rename and a
 * second Open on the freed name. Failures travel as text, joined into the single line that is
 * logged where the outcome is decided.
 */
#include "platform/sqlite/ProfileStoreFactory.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>

#include "platform/ProfileDirectory.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace eggspin {

namespace {

// Files SQLite may keep beside the save; they belong to it and must travel with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// The stamp has a fixed width, so names sort by time: 5 March 2024, 14:07:09 UTC gives
// 20240305T140709Z, 16 characters plus the zero.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Looks at the links themselves, not their targets, so a dangling link also counts as a name in
// use.
bool AnyExists(const std::filesystem::path& base) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(base, ec))) return true;
    for (const char* suffix : kCompanionSuffixes) {
        std::filesystem::path companion = base;
        companion += suffix;
        if (std::filesystem::exists(std::filesystem::symlink_status(companion, ec))) return true;
    }
    return false;
}

// Renames the save and its companions to an unused "<file>.corrupt-<time>[-n]"; returns the
// new name of the save, or empty with `error` set.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
    const std::string stem = file.string() + ".corrupt-" + UtcStamp();
    std::filesystem::path aside = stem;
    // A rename silently replaces an existing file, so a taken name must be skipped: a second bad
    // save within the same second gets "-2", the next "-3".
    for (int n = 2; AnyExists(aside); ++n) aside = stem + "-" + std::to_string(n);

    // Companions first: a -wal left beside a new empty save would be replayed into it.
    std::error_code ec;
    for (const char* suffix : kCompanionSuffixes) {
        std::filesystem::path from = file;
        from += suffix;
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        std::filesystem::path to = aside;
        to += suffix;
        std::filesystem::rename(from, to, ec);
        if (ec) {
            error = ec.message();
            return {};
        }
    }
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    return aside;
}

std::unique_ptr<IPreferenceStore> InMemory(ILog& log, const std::string& what) {
    log.Error(what + ": progress will not be saved this run");
    return std::make_unique<MemoryPreferenceStore>();
}

}  // namespace

std::unique_ptr<IPreferenceStore> OpenProfileStore(const std::filesystem::path& dir, ILog& log) {
    if (dir.empty()) return InMemory(log, "No profile directory (no home directory is known)");
    if (std::string why = ProfileDirectory::Create(dir); !why.empty())
        return InMemory(log, "Cannot make the profile directory " + dir.string() + " (" + why + ")");
    if (access(dir.c_str(), R_OK | W_OK | X_OK) != 0)
        return InMemory(log, "Cannot use the profile directory " + dir.string() + " (" + std::strerror(errno) + ")");

    const std::filesystem::path file = dir / kProfileFileName;
    auto opened = SqlitePreferenceStore::Open(file, log);
    using Status = SqlitePreferenceStore::OpenStatus;
    if (opened.status == Status::Opened) return std::move(opened.store);
    const std::string problem = "The profile " + file.string() + " is unusable: " + opened.reason;
    // This failure may pass (a lock, permissions) or mean a newer format, so the save may still be
    // good. Only BadSave goes on to the rename.
    if (opened.status == Status::Unavailable) return InMemory(log, problem + "; it is left as it is");

    std::string moveError;
    // A BadSave result carries no store, so its connection is already closed when the files are
    // renamed.
    const std::filesystem::path aside = MoveAside(file, moveError);
    if (aside.empty()) return InMemory(log, problem + "; it could not be moved aside (" + moveError + ")");

    // The name is free now, so this Open creates an empty file and lays down the schema.
    auto fresh = SqlitePreferenceStore::Open(file, log);
    if (fresh.status != Status::Opened)
        return InMemory(log, problem + "; it was moved to " + aside.string() + " but a new save could not be made (" +
                                 fresh.reason + ")");
    log.Warning(problem + "; it was moved to " + aside.string() + " and a new profile was started");
    return std::move(fresh.store);
}

}  // namespace eggspin
