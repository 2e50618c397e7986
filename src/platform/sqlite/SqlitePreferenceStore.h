#pragma once
// The preference store kept in one SQLite file. Reads come from a copy loaded at open;
// writes go to that copy and wait in a pending set until Flush commits them all in one
// transaction, so a save is on disk whole or not at all.
//
// A save that can be read but not written (read-only file or folder, another user's file,
// a full disk) is still loaded; every Flush tries again to write it, and SaveProblem says
// why it cannot until one succeeds.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/ProfileLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eggspin {

class SqlitePreferenceStore final : public IPreferenceStore {
public:
    enum class OpenStatus {
        Opened,
        BadSave,      // the file holds no usable profile (damaged, not a database, another program's)
        Unavailable,  // the file may be fine but cannot be read now (permissions, locks, newer format)
    };
    struct OpenResult {
        std::unique_ptr<SqlitePreferenceStore> store;  // set when status is Opened
        OpenStatus status = OpenStatus::Unavailable;
        std::string reason;                                      // why it failed, to be logged by the caller
        std::string forPlayer = "the save file cannot be read";  // the same in the player's words
    };

    // Marks the file as this game's save: SQLite's application id and user version.
    static constexpr int32_t kApplicationId = 0x45675370;
    static constexpr int32_t kFormatVersion = 1;

    // Says whether the game uses a key; a save that has grown keeps only these.
    using KeyFilter = std::function<bool(std::string_view key)>;
    // A save larger than this has grown past anything the game writes: it is compacted.
    static constexpr long long kCompactAboveBytes = 64 * 1024;

    // Opens the save at `file` for the game, making a new empty one (mode 0600) when it is
    // missing or empty. The file is checked before anything touches it (as it stands, or a
    // private copy when a journal or log beside it must be played in), so a bad save is
    // never changed; it is never moved or deleted either: that is the caller's call. Only
    // the one table the game makes, exactly as it makes it, is a save. A readable save that
    // cannot be written opens with SaveProblem set. A save that has grown past
    // kCompactAboveBytes loses the keys `isKnownKey` does not know (all are kept without it)
    // and is compacted.
    static OpenResult Open(const std::filesystem::path& file, ILog& log, KeyFilter isKnownKey = {});

    // Reads the save without creating, changing or locking anything (a missing file reads
    // as empty). The store never writes.
    static OpenResult Read(const std::filesystem::path& file, ILog& log);

    // Only Open makes a store; the key keeps the constructor out of other hands.
    class OpenKey {
        friend class SqlitePreferenceStore;
        OpenKey() = default;
    };
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
    SqlitePreferenceStore(OpenKey, std::filesystem::path file, ILog& log);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue) override;
    void SetInt(std::string_view key, int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    // Commits every pending write in one transaction. On failure the writes stay pending
    // for the next Flush and the failure is logged once until a Flush succeeds again. A save
    // (or its folder) deleted since the last Flush is made again with the whole profile; a
    // file another program put in its place is left alone, and SaveProblem says so.
    bool Flush() override;
    std::string_view SaveProblem() const override { return problem_; }

    size_t PendingCount() const { return pending_.size(); }
    const std::filesystem::path& File() const { return file_; }
    // The lock on the profile directory lives as long as the store.
    void KeepLock(ProfileLock lock) { lock_ = std::move(lock); }

private:
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    static OpenResult Result(OpenStatus status, std::string reason);
    static OpenResult OpenFor(const std::filesystem::path& file, ILog& log, bool forWriting, KeyFilter isKnownKey);
    OpenResult CheckAndLoad();
    OpenResult CheckOpened(sqlite3* db);
    bool RemakeFolderIfGone(std::string& problem);
    enum class FileState { Same, Gone, Replaced };
    FileState StateOfFile() const;
    void WriteAllAgain();
    void CompactIfGrown();
    bool Load(sqlite3* db, std::string& error);
    bool Connect(std::string& problem);
    void Disconnect();
    bool PrepareWrites(sqlite3* db);
    bool WritePending(int& rc);
    void Failed(const std::string& problem, const std::string& detail);

    std::filesystem::path file_;
    ILog& log_;
    ProfileLock lock_;
    Connection db_;  // the writing connection; empty while the save cannot be written
    Statement begin_;
    Statement upsert_;
    Statement commit_;
    Statement rollback_;
    std::map<std::string, std::string, std::less<>> values_;
    std::set<std::string, std::less<>> pending_;
    KeyFilter isKnownKey_;
    // The file the writing connection opened: a save deleted under it is written again
    // whole, and one put in its place by another program is not written over.
    std::optional<std::pair<dev_t, ino_t>> fileIdentity_;
    bool needsSchema_ = false;  // the file is missing or empty: the table is laid down at connect
    bool readOnly_ = false;     // made by Read: never writes
    bool reportedFailure_ = false;
    std::string problem_;
};

}  // namespace eggspin
