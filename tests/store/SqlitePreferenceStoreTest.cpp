/*
 * Exercises SqlitePreferenceStore on a real database file, with a second raw connection showing
 * what has been committed. Writes gather in the store as pending values, which its own reads see
 * at once, and Flush sends them to the file together. The fixture's directory and log outlive the
 * stores a test opens, so a store can be closed and reopened on the same file. The last test goes
 * through OpenProfileStore instead, to check the modes of what it creates.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>

#include "StoreTestDir.h"
#include "platform/Log.h"
#include "platform/sqlite/ProfileStoreFactory.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace eggspin {
namespace {

// A second, raw connection to the same file: what another process (or the next run) sees.
class Observer {
public:
    explicit Observer(const std::filesystem::path& file) {
        // Opens without the create flag, so a store must have made the file first.
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db_, 1000);
    }
    ~Observer() { sqlite3_close_v2(db_); }
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;

    // Gives nullopt when the key has no row, which is how a test sees that a write is still
    // pending.
    std::optional<std::string> Value(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM preferences WHERE key = ?1", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<std::string> value;
        if (sqlite3_step(statement) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // Comes after the text is copied, since finalizing frees the column memory. It also ends
        // the read, so this connection holds no lock or snapshot while the store writes.
        sqlite3_finalize(statement);
        return value;
    }
    int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePreferenceStore> OpenStore() {
        auto result = SqlitePreferenceStore::Open(File(), log);
        // An EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(result.status, SqlitePreferenceStore::OpenStatus::Opened) << result.reason;
        return std::move(result.store);
    }
    std::filesystem::path File() const { return dir / kProfileFileName; }

    StoreTestDir dir;
    MemoryLog log;
};

TEST_F(SqlitePreferenceStoreTest, ValuesOutliveTheStoreOnceFlushed) {
    {
        auto store = OpenStore();
        store->SetInt("PlayerCoin", 1000);
        store->SetInt("PlayerLevel", -7);
        store->SetString("Name", "egg");
        store->SetLong("SystemTime", 4'102'444'800);  // past 2038
        ASSERT_TRUE(store->Flush());
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("PlayerCoin", 0), 1000);
    EXPECT_EQ(store->GetInt("PlayerLevel", 0), -7);
    EXPECT_EQ(store->GetString("Name", ""), "egg");
    EXPECT_EQ(store->GetLong("SystemTime", 0), 4'102'444'800);
    EXPECT_FALSE(store->HasKey("Missing"));
    EXPECT_EQ(store->GetInt("Missing", 42), 42);
    // Text that is no int32 reads as the default, like the memory store.
    EXPECT_EQ(store->GetInt("Name", 5), 5);
    // 4102444800 is above the int32 maximum of 2147483647, so GetInt gives the default 5 instead
    // of a truncated number.
    EXPECT_EQ(store->GetInt("SystemTime", 5), 5);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SqlitePreferenceStoreTest, WritesReachTheFileOnlyAtFlushAndAllTogether) {
    auto store = OpenStore();
    Observer other(File());
    store->SetInt("PlayerCoin", 1);
    ASSERT_TRUE(store->Flush());

    // The once-a-second countdown writes, without a flush...
    store->SetInt("BingoTime", 100);
    store->SetLong("SystemTime", 1'800'000'000);
    store->SetInt("PlayerCoin", 2);
    EXPECT_EQ(store->GetInt("BingoTime", 0), 100) << "reads see the newest value at once";
    // Counts distinct keys since the last flush. PlayerCoin was saved once already but is pending
    // again with its new value.
    EXPECT_EQ(store->PendingCount(), 3u);
    EXPECT_FALSE(other.Value("BingoTime").has_value());
    EXPECT_EQ(other.Value("PlayerCoin"), "1");

    // ...are kept and go out with the next save.
    store->SetInt("BingoTime", 99);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(other.Value("BingoTime"), "99");
    EXPECT_EQ(other.Value("SystemTime"), "1800000000");
    EXPECT_EQ(other.Value("PlayerCoin"), "2");
}

TEST_F(SqlitePreferenceStoreTest, FailedFlushKeepsItsWritesAndLogsOnce) {
    auto store = OpenStore();
    Observer other(File());
    // Takes the write lock without changing anything, so the store's flushes fail while its
    // connection stays usable.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // another writer holds the lock

    store->SetInt("PlayerCoin", 500);
    EXPECT_FALSE(store->Flush());
    store->SetInt("PlayerDiamond", 20);
    EXPECT_FALSE(store->Flush());
    // Two failures in a row give one message, so a lasting problem does not fill the log at every
    // save.
    EXPECT_EQ(log.Count("Could not save the profile"), 1u);
    EXPECT_TRUE(log.Contains(File().string()));

    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    // One successful flush delivers the writes of both failed ones, 500 and 20, and makes the next
    // failure worth logging again.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(other.Value("PlayerCoin"), "500");
    EXPECT_EQ(other.Value("PlayerDiamond"), "20");

    // A later failure is news again.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    store->SetInt("PlayerCoin", 1);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(log.Count("Could not save the profile"), 2u);
    ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
}

TEST_F(SqlitePreferenceStoreTest, KeysAndValuesAreDataNotSql) {
    // Both strings would end a quoted literal early if they were pasted into SQL. The value also
    // holds a newline and a multi-byte UTF-8 character, and must come back byte for byte.
    const std::string key = "x'); DROP TABLE preferences; --";
    const std::string value = "'; DELETE FROM preferences; --\n\xe7\x90\x83";
    {
        auto store = OpenStore();
        store->SetString(key, value);
        store->SetInt("PlayerCoin", 3);
        ASSERT_TRUE(store->Flush());
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetString(key, ""), value);
    EXPECT_EQ(store->GetInt("PlayerCoin", 0), 3);
}

TEST_F(SqlitePreferenceStoreTest, NewSaveIsPrivateWhateverTheUmask) {
    // A zero umask removes no bits, so the private modes below can only come from the code that
    // creates the files. The umask belongs to the whole process, so it is put back at the end.
    const mode_t previous = umask(0);
    const std::filesystem::path nested = dir.path() / "share" / "eggspin";
    {
        auto store = OpenProfileStore(nested, log);
        store->SetInt("PlayerCoin", 1);
        EXPECT_TRUE(store->Flush());

        const auto mode = [](const std::filesystem::path& p) {
            struct stat info {};
            stat(p.c_str(), &info);
            return info.st_mode & 07777;
        };
        EXPECT_EQ(mode(dir.path() / "share"), 0700u);
        EXPECT_EQ(mode(nested), 0700u);
        EXPECT_EQ(mode(nested / kProfileFileName), 0600u);
        // Checked while the store is open, because SQLite normally deletes these companions when
        // the last connection closes. They need not exist, so an absent one is skipped.
        for (const char* companion : {"profile.db-wal", "profile.db-shm"}) {
            if (std::filesystem::exists(nested / companion)) {
                EXPECT_EQ(mode(nested / companion), 0600u) << companion;
            }
        }
    }
    umask(previous);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace eggspin
