/*
 * Opens the saved profile in a given folder and ends with a usable store in nearly every case,
 * falling back to one in memory whose saves fail with a stated reason. OpenProfile does the work
 * in a fixed order: make the folder, resolve its real path, lock it, move odd companion files
 * away, then open the save. A save reported as bad is renamed together with its companions and a
 * new one is opened in its place. OpenProfileStore wraps this for callers that need a store even
 * when the save is in use, while ReadProfileStore only looks and renames nothing.
 */
#include "platform/sqlite/ProfileStoreFactory.h"

#include <sys/stat.h>

#include <ctime>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ProfileDirectory.h"
#include "platform/ProfileLock.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace eggspin {

namespace {

// Files SQLite may keep beside the save; they belong to it and must travel with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// The stamp has one-second resolution, so two calls within a second give the same text;
// UnusedAsideStem adds a counter for that case. Its sixteen characters and terminator fit the
// buffer for any four-digit year.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// symlink_status looks at the link itself, so a link whose target is gone still counts as a taken
// name.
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

// Where the save lives, by the folder's real path: SQLite refuses a link anywhere in the
// path it is given, and systems that link /home elsewhere (or a moved data folder) must work.
std::filesystem::path SaveIn(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    // Only the folder is resolved. The file name is appended afterwards, so a save that is itself
    // a link is not followed here. With /home linked to /data/home, /home/a becomes /data/home/a.
    const std::filesystem::path real = std::filesystem::weakly_canonical(std::filesystem::absolute(dir, ec), ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    return real / kProfileFileName;
}

// The mode must come from lstat, since stat would report a link's target and the first test could
// never match.
std::string KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

// Companions that are not plain files were not made by SQLite (a link would send its writes
// elsewhere, a FIFO would hang it); their names, in `kCompanionSuffixes` order.
struct OddCompanion {
    // Points into kCompanionSuffixes, which lives as long as the program, so copies of this struct
    // stay valid.
    const char* suffix;
    std::string kind;
};
std::vector<OddCompanion> OddCompanions(const std::filesystem::path& file) {
    std::vector<OddCompanion> odd;
    for (const char* suffix : kCompanionSuffixes) {
        std::filesystem::path companion = file;
        companion += suffix;
        struct stat info {};
        // A failed lstat, normally a companion that does not exist, counts as nothing odd.
        if (::lstat(companion.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            odd.push_back({suffix, KindOf(info.st_mode)});
    }
    return odd;
}

// An unused "<file>.corrupt-<time>[-n]": neither it nor any companion name of it exists.
std::string UnusedAsideStem(const std::filesystem::path& file) {
    const std::string stem = file.string() + ".corrupt-" + UtcStamp();
    std::string aside = stem;
    // If stem S or, say, S-wal is taken, S-2 is tried with all its companion names, then S-3,
    // until a whole set is free.
    for (int n = 2; AnyExists(aside); ++n) aside = stem + "-" + std::to_string(n);
    return aside;
}

// Renames odd companions aside, each as it is; returns what went wrong, or empty.
std::string SetOddCompanionsAside(const std::filesystem::path& file, ILog& log) {
    const auto odd = OddCompanions(file);
    if (odd.empty()) return {};
    // One stem serves all the odd companions, so those moved in the same run keep matching names.
    const std::string stem = UnusedAsideStem(file);
    for (const auto& [suffix, kind] : odd) {
        std::filesystem::path from = file;
        from += suffix;
        std::error_code ec;
        // rename acts on a link itself and opens nothing, so a FIFO cannot block here. The first
        // failure ends the loop, and companions already moved stay moved.
        std::filesystem::rename(from, stem + suffix, ec);
        if (ec) return from.filename().string() + ": " + ec.message();
        log.Warning("The file " + from.string() + " beside the save is " + kind +
                    ", which the game never makes or follows; it was moved to " + stem + suffix +
                    " and the save is loaded without it");
    }
    return {};
}

// Renames the save and its companions to an unused "<file>.corrupt-<time>[-n]" (links are
// renamed themselves, never followed); returns the new name of the save, or empty with
// `error` set.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
    // The save and its companions get the same new stem, so a moved -wal still sits beside the
    // database it belongs to under the name SQLite expects.
    const std::filesystem::path aside = UnusedAsideStem(file);

    // Companions first: a -wal left beside a new empty save would be replayed into it.
    std::error_code ec;
    for (const char* suffix : kCompanionSuffixes) {
        std::filesystem::path from = file;
        from += suffix;
        // A missing companion is normal. Skipping it means an error from the rename below is a
        // real failure.
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        std::filesystem::path to = aside;
        to += suffix;
        std::filesystem::rename(from, to, ec);
        if (ec) {
            error = ec.message();
            return {};
        }
    }
    // The save goes last, so whenever this function returns empty the save still has its old name.
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    return aside;
}

// Nothing will be saved this run; the store says why each time the game tries.
std::unique_ptr<IPreferenceStore> Unsaved(ILog& log, const std::string& what, std::string reason) {
    // `what` goes to the log in full, while `reason` is the shorter text the store gives when a
    // save is tried.
    log.Error(what + ": progress will not be saved this run");
    auto store = std::make_unique<MemoryPreferenceStore>();
    store->FailSaves(std::move(reason));
    return store;
}

using Status = SqlitePreferenceStore::OpenStatus;

}  // namespace

// On return exactly one of `store` and `inUse` is set: the in-use case leaves `store` null, and
// every other path fills it.
ProfileOpening OpenProfile(const std::filesystem::path& dir, ILog& log,
                           std::function<bool(std::string_view key)> isKnownKey) {
    ProfileOpening opening;
    if (dir.empty()) {
        opening.store = Unsaved(log, "No profile directory (no home directory is known)", "no home folder is known");
        return opening;
    }
    if (std::string why = ProfileDirectory::Create(dir); !why.empty()) {
        opening.store = Unsaved(log, "Cannot make the profile directory " + dir.string() + " (" + why + ")",
                                "the save folder cannot be made");
        return opening;
    }
    std::string pathError;
    const std::filesystem::path file = SaveIn(dir, pathError);
    if (file.empty()) {
        opening.store =
            Unsaved(log, "Cannot find the real path of the profile directory " + dir.string() + " (" + pathError + ")",
                    "the save folder cannot be reached");
        return opening;
    }
    ProfileLock::Outcome outcome = ProfileLock::Outcome::NotHeld;
    std::string lockProblem;
    // Locking comes before any rename below, because another running copy may have these files
    // open. Using the resolved folder makes copies started through different links ask for the
    // same lock.
    ProfileLock lock = ProfileLock::Acquire(file.parent_path(), outcome, lockProblem);
    if (outcome == ProfileLock::Outcome::InUse) {
        opening.inUse = "The save is in use by another copy of the game.";
        return opening;
    }
    // A lock that cannot be had is not fatal, unlike one held elsewhere: opening goes on with only
    // the warning.
    if (outcome == ProfileLock::Outcome::NotHeld)
        log.Warning("The profile directory " + dir.string() + " cannot be locked (" + lockProblem +
                    "): a second copy of the game on the same save would not be noticed");

    // This must come before Open, since SQLite finds companions by name and would use whatever is
    // there.
    if (std::string why = SetOddCompanionsAside(file, log); !why.empty()) {
        opening.store = Unsaved(
            log, "The profile " + file.string() + " has a file beside it that cannot be moved aside (" + why + ")",
            "a file beside the save cannot be moved aside");
        return opening;
    }
    SqlitePreferenceStore::OpenResult opened = SqlitePreferenceStore::Open(file, log, isKnownKey);
    // Built now because the second Open below overwrites `opened`, and the later messages still
    // need the first reason.
    const std::string problem = "The profile " + file.string() + " is unusable: " + opened.reason;
    // Nothing is renamed in this case; only a BadSave result leads to MoveAside.
    if (opened.status == Status::Unavailable) {
        opening.store = Unsaved(log, problem + "; it is left as it is", opened.forPlayer);
        return opening;
    }
    if (opened.status == Status::BadSave) {
        std::string moveError;
        const std::filesystem::path aside = MoveAside(file, moveError);
        if (aside.empty()) {
            opening.store = Unsaved(log, problem + "; it could not be moved aside (" + moveError + ")",
                                    "the damaged save cannot be moved aside");
            return opening;
        }
        // The old name is now free, so this call starts a new save. If it fails, the old one stays
        // under its aside name and the run goes unsaved.
        opened = SqlitePreferenceStore::Open(file, log, isKnownKey);
        if (opened.status != Status::Opened) {
            opening.store = Unsaved(log,
                                    problem + "; it was moved to " + aside.string() +
                                        " but a new save could not be made (" + opened.reason + ")",
                                    opened.forPlayer);
            return opening;
        }
        log.Warning(problem + "; it was moved to " + aside.string() + " and a new profile was started");
    }
    if (const std::string_view saving = opened.store->SaveProblem(); !saving.empty())
        log.Warning("The profile " + file.string() + " is loaded but cannot be saved now (" + std::string(saving) +
                    "); play goes on and the save is retried at each save point");
    // The store takes the lock so that it outlasts this function. This has to precede the next
    // line, which leaves opened.store null.
    opened.store->KeepLock(std::move(lock));
    opening.store = std::move(opened.store);
    return opening;
}

// Here a save in use becomes a memory store whose saves fail, so the caller need not handle a
// separate in-use result.
std::unique_ptr<IPreferenceStore> OpenProfileStore(const std::filesystem::path& dir, ILog& log) {
    ProfileOpening opening = OpenProfile(dir, log);
    // The explicit move is needed because a member of a local is not moved implicitly on return,
    // and a unique_ptr cannot be copied.
    if (opening.store) return std::move(opening.store);
    log.Error("The profile in " + dir.string() + " is in use by another copy of the game");
    auto store = std::make_unique<MemoryPreferenceStore>();
    store->FailSaves("the save is in use by another copy of the game");
    return store;
}

// Takes no lock and creates no folder, so a running game does not turn it away. Each failure gives
// a plain memory store, without the FailSaves reason that Unsaved sets.
std::unique_ptr<IPreferenceStore> ReadProfileStore(const std::filesystem::path& dir, ILog& log) {
    if (dir.empty()) return std::make_unique<MemoryPreferenceStore>();
    std::string pathError;
    const std::filesystem::path file = SaveIn(dir, pathError);
    if (file.empty()) {
        log.Warning("The profile directory " + dir.string() + " cannot be reached (" + pathError + ")");
        return std::make_unique<MemoryPreferenceStore>();
    }
    // Read as it stands: the odd companions the game would move aside are not looked into.
    for (const auto& [suffix, kind] : OddCompanions(file))
        log.Warning("The file " + file.string() + suffix + " beside the save is " + kind +
                    ", which the game never makes or follows; the game would move it aside");
    SqlitePreferenceStore::OpenResult opened = SqlitePreferenceStore::Read(file, log);
    if (opened.status == Status::Opened) return std::move(opened.store);
    // The ending mirrors what OpenProfile would do with the same status: BadSave is moved aside
    // and replaced, while Unavailable is left in place and the run goes unsaved.
    log.Warning("The profile " + file.string() + " is unusable: " + opened.reason +
                (opened.status == Status::BadSave ? "; the game would set it aside and start a new player"
                                                  : "; the game would run without saving"));
    return std::make_unique<MemoryPreferenceStore>();
}

}  // namespace eggspin
