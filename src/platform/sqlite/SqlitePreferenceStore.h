#pragma once
// The preference store kept in one SQLite file. Reads come from a copy loaded at open;
// writes go to that copy and wait in a pending set until Flush commits them all in one
// transaction, so a save is on disk whole or not at all.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eggspin {

class SqlitePreferenceStore final : public IPreferenceStore {
public:
    enum class OpenStatus {
        Opened,
        BadSave,      // the file holds no usable profile (damaged, not a database, another program's)
        Unavailable,  // the file may be fine but cannot be used now (permissions, locks, newer format)
    };
    struct OpenResult {
        std::unique_ptr<SqlitePreferenceStore> store;  // set when status is Opened
        OpenStatus status = OpenStatus::Unavailable;
        std::string reason;  // why it failed, to be logged by the caller
    };

    // Marks the file as this game's save: SQLite's application id and user version.
    static constexpr int32_t kApplicationId = 0x45675370;
    static constexpr int32_t kFormatVersion = 1;

    // Opens the save at `file`, making a new empty one (mode 0600) when it is missing or
    // empty. Never moves or deletes a file: deciding what to do with a bad one is the caller's.
    static OpenResult Open(const std::filesystem::path& file, ILog& log);

    // Only Open makes a store; the key keeps the constructor out of other hands.
    class OpenKey {
        friend class SqlitePreferenceStore;
        OpenKey() = default;
    };
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
    SqlitePreferenceStore(OpenKey, std::filesystem::path file, ILog& log, Connection db);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue) override;
    void SetInt(std::string_view key, int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    // Commits every pending write in one transaction. On failure the writes stay pending
    // for the next Flush and the failure is logged once until a Flush succeeds again.
    bool Flush() override;

    size_t PendingCount() const { return pending_.size(); }
    const std::filesystem::path& File() const { return file_; }

private:
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    static OpenResult Result(OpenStatus status, std::string reason);
    static OpenResult Check(sqlite3* db);
    bool PrepareWrites();
    bool Load(std::string& error);
    bool WritePending(std::string& error);

    std::filesystem::path file_;
    ILog& log_;
    Connection db_;
    Statement begin_;
    Statement upsert_;
    Statement commit_;
    Statement rollback_;
    std::map<std::string, std::string, std::less<>> values_;
    std::set<std::string, std::less<>> pending_;
    bool reportedFailure_ = false;
};

}  // namespace eggspin
