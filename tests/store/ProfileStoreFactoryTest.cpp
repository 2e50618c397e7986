/*
 * Opens profile folders whose save is damaged, foreign, empty, too new or impossible to create,
 * and checks what becomes of the files and which kind of store comes back. A save that cannot be
 * used is renamed aside with its companions and a fresh SQLite store takes its place; a newer save
 * stays untouched and play goes on in memory. The table of bad saves drives one shared test: a
 * case spoils the folder, the test records every file, opens the store and compares. Each test has
 * its own folder, and that folder is the only state that passes from one opening to the next.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "StoreSaves.h"
#include "StoreTestDir.h"
#include "helpers/ProfileKeyList.h"
#include "platform/Log.h"
#include "platform/sqlite/ProfileStoreFactory.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace eggspin {
namespace {

namespace fs = std::filesystem;

// The saves renamed aside (not their -wal/-shm/-journal companions).
std::vector<fs::path> SetAsideFiles(const fs::path& dir) {
    // Leaving the companions out makes one bad save count once, however many files were moved with
    // it. The order is whatever the folder gives, so callers that compare several must sort.
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("profile.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm") &&
            !name.ends_with("-journal"))
            found.push_back(entry.path());
    }
    return found;
}

// sqlite3_open makes the file when it is missing, which the cases that build a database from
// nothing rely on. One call may run several statements; the first that fails ends it and fails the
// test.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real save of a whole profile, checkpointed and closed, the way a run leaves it.
void WriteGoodSave(const fs::path& dir) {
    // Declared before the store and so destroyed after it, and kept apart from the log a test
    // counts entries in. The store closes when the function returns, so callers may then change
    // the file's bytes.
    MemoryLog quiet;
    auto store = OpenProfileStore(dir, quiet);
    for (const auto& key : ProfileKeyList()) store->SetInt(key, 12345);
    ASSERT_TRUE(store->Flush());
}

// A journal as a kill leaves it: the change was already partly written to the file.
void WriteHotJournalOfAnotherDatabase(const fs::path& file) {
    // 2000 rows with names of 40 hex digits come to over 80,000 bytes, so the table spans many
    // pages and the update in the child has far more to change than its cache holds.
    RunSql(file,
           "CREATE TABLE scores (name TEXT, points INTEGER);"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
           "INSERT INTO scores SELECT hex(randomblob(20)), i FROM n");
    // Empties the stdio buffers before the fork, so the child does not start with a copy of output
    // still waiting to be written.
    fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // With room for one page in the cache, SQLite has to write changed pages to the file
        // before any commit, and it must put their old contents in the journal first. That is what
        // makes the journal one that needs playing back.
        sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN; UPDATE scores SET points = points + 1, name = name || 'x'",
                     nullptr, nullptr, nullptr);
        _exit(0);  // no commit, no close: the journal stays hot
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The child's own results are not seen here; a journal left on disk shows that it got as far
    // as changing the file.
    ASSERT_TRUE(fs::exists(fs::path(file.string() + "-journal")));
}

// A write-ahead log with changes not yet in the file.
void WriteLogOfAnotherDatabase(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // With automatic checkpoints off, the new table and its row stay in the log and are not copied
    // into the file.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE scores (name TEXT);"
                 "INSERT INTO scores VALUES ('somebody else')",
                 nullptr, nullptr, nullptr);
    // Closing the last connection normally copies the log into the file and deletes it. This turns
    // off the copying, and the file control below asks for the log to be kept.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    int persist = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    sqlite3_close(db);
    ASSERT_TRUE(fs::exists(fs::path(file.string() + "-wal")));
}

// SQL that stamps the game's application id and format version on a file. Cases add it to get past
// the check of the mark, so that the table itself is what gets judged.
std::string OurMark() {
    return "PRAGMA application_id=" + std::to_string(SqlitePreferenceStore::kApplicationId) +
           "; PRAGMA user_version=" + std::to_string(SqlitePreferenceStore::kFormatVersion) + ";";
}

// The cast gives null for a store of another class, so this is true only for the store that keeps
// its values in memory.
bool IsMemory(const IPreferenceStore& store) { return dynamic_cast<const MemoryPreferenceStore*>(&store) != nullptr; }

struct BadSaveCase {
    const char* name;
    std::function<void(const fs::path& dir)> spoil;  // leaves a bad profile.db in dir
};

void PrintTo(const BadSaveCase& c, std::ostream* os) { *os << c.name; }

class BadSaveTest : public ::testing::TestWithParam<BadSaveCase> {};

// Every file of the save's set as it is now: "" for the save, "-journal" and so on beside it.
std::map<std::string, std::string> SaveSet(const fs::path& dir, const std::string& base) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // substr throws when it starts past the end, so the start is capped: for copy.db (7
        // characters) against profile.db (10) it gives an empty rest, and starts_with then turns
        // the name down.
        const std::string rest = name.substr(std::min(base.size(), name.size()));
        // The rest must be empty or begin with a dash, so with base profile.db a file such as
        // profile.db.corrupt-... is left out. Keys hold only the rest, which lets a set compare
        // equal after it was renamed.
        if (name.starts_with(base) && (rest.empty() || rest.starts_with("-"))) files[rest] = StoreTestDir::Read(entry);
    }
    return files;
}

// The folder's other files, by name.
std::map<std::string, std::string> FilesBesideTheSave(const fs::path& dir) {
    std::map<std::string, std::string> files;
    // The prefix test leaves out the saves set aside as well, since their names also begin with
    // the save's name. A bad save moved aside therefore does not count as a change here.
    for (const auto& entry : fs::directory_iterator(dir))
        if (!entry.path().filename().string().starts_with(kProfileFileName))
            files[entry.path().filename().string()] = StoreTestDir::Read(entry);
    return files;
}

// Runs once for each bad save below. The first opening must set it aside with one warning, and the
// second must find a good save and say nothing.
TEST_P(BadSaveTest, IsSetAsideWholeAndANewPlayerSaves) {
    StoreTestDir dir;
    const fs::path file = dir / kProfileFileName;
    GetParam().spoil(dir.path());
    // Both pictures are taken before the store opens, because opening is what may rename, change
    // or delete files.
    const auto found = SaveSet(dir.path(), kProfileFileName);
    const auto others = FilesBesideTheSave(dir.path());

    MemoryLog log;
    {
        auto store = OpenProfileStore(dir.path(), log);
        ASSERT_TRUE(IsSqlite(*store));
        EXPECT_FALSE(store->HasKey("PlayerCoin")) << "runs on new-player values";

        const auto entries = log.Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].level, LogLevel::Warning);
        EXPECT_EQ(entries[0].text.find('\n'), std::string::npos) << "one line: " << entries[0].text;
        const auto aside = SetAsideFiles(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(entries[0].text.find(file.string()), std::string::npos) << entries[0].text;
        // The warning has to give both the old path and the new one, so that the player can find
        // the file again.
        EXPECT_NE(entries[0].text.find(aside[0].string()), std::string::npos) << entries[0].text;
        EXPECT_EQ(SaveSet(dir.path(), aside[0].filename().string()), found)
            << "the bad save and every file beside it are kept byte for byte";
        // Taken before the first save while the store is open: a journal or log left under the
        // live name would make this more than one.
        EXPECT_EQ(SaveSet(dir.path(), kProfileFileName).size(), 1u) << "only the new save, with nothing beside it";
        EXPECT_EQ(FilesBesideTheSave(dir.path()), others) << "nothing else in the folder is touched";

        store->SetInt("PlayerCoin", 1000);
        EXPECT_TRUE(store->Flush());
    }
    log.Clear();
    // The second opening must log nothing and set nothing further aside, so the count of saves set
    // aside stays at one.
    auto again = OpenProfileStore(dir.path(), log);
    EXPECT_EQ(again->GetInt("PlayerCoin", 0), 1000);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(SetAsideFiles(dir.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Store, BadSaveTest,
    ::testing::Values(
        BadSaveCase{"DamagedPage",
                    [](const fs::path& dir) {
                        WriteGoodSave(dir);
                        std::string bytes = StoreTestDir::Read(dir / kProfileFileName);
                        ASSERT_GE(bytes.size(), 8192u);
                        // Fills the second 4096-byte page, bytes 4096 to 8191, with a changing
                        // pattern. The first page, with the header and the table's definition,
                        // stays whole, so the file still looks like the game's own until its
                        // contents are checked.
                        for (size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 7));
                        StoreTestDir::Write(dir / kProfileFileName, bytes);
                    }},
        // A key whose bytes changed in place: the tree is whole but out of order, so a save
        // would add a second row that the next load reads behind the first.
        BadSaveCase{"KeyOutOfOrder",
                    [](const fs::path& dir) {
                        WriteGoodSave(dir);
                        std::string bytes = StoreTestDir::Read(dir / kProfileFileName);
                        // The first place the name occurs in the file. Changing one letter gives
                        // AotalBet: the length is the same, so the page's layout holds, but the
                        // key now belongs earlier in the order than where it stands.
                        const size_t at = bytes.find("TotalBet");
                        ASSERT_NE(at, std::string::npos);
                        bytes[at] = 'A';
                        StoreTestDir::Write(dir / kProfileFileName, bytes);
                    }},
        BadSaveCase{"CutToItsFirstPage",
                    [](const fs::path& dir) {
                        WriteGoodSave(dir);
                        // The header is whole but counts more pages than are left.
                        fs::resize_file(dir / kProfileFileName, 4096);
                    }},
        BadSaveCase{"CutInsideItsFirstPage",
                    [](const fs::path& dir) {
                        WriteGoodSave(dir);
                        // Longer than SQLite's 100-byte header but short of a full page.
                        fs::resize_file(dir / kProfileFileName, 652);
                    }},
        BadSaveCase{"CutInsideItsHeader",
                    [](const fs::path& dir) {
                        WriteGoodSave(dir);
                        // Shorter than the 100-byte header itself, yet not empty, so it must not
                        // pass for the new player's empty file.
                        fs::resize_file(dir / kProfileFileName, 60);
                    }},
        BadSaveCase{"TextFile",
                    [](const fs::path& dir) {
                        StoreTestDir::Write(dir / kProfileFileName, "PlayerCoin=99999999\nPlayerLevel=80\n");
                    }},
        BadSaveCase{"AnotherProgramsDatabase",
                    [](const fs::path& dir) {
                        // A sound database that carries neither the game's mark nor its table.
                        RunSql(dir / kProfileFileName,
                               "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)");
                    }},
        // Pages but no table: the game's table would be built on someone else's file.
        BadSaveCase{"EmptiedDatabase",
                    [](const fs::path& dir) {
                        // Making and dropping a table leaves a valid file with an empty schema. It
                        // is not zero bytes long, so it is not taken for a new player.
                        RunSql(dir / kProfileFileName, "CREATE TABLE t (x); DROP TABLE t");
                    }},
        // Our mark, but nothing the game can use: checked without a byte changed.
        BadSaveCase{"OurMarkWithoutATable",
                    [](const fs::path& dir) { RunSql(dir / kProfileFileName, OurMark().c_str()); }},
        BadSaveCase{"OurTableWithoutItsKey",
                    [](const fs::path& dir) {
                        // The mark and the column names are right, but without a primary key
                        // nothing stops two rows for one key.
                        RunSql(dir / kProfileFileName, ("CREATE TABLE preferences (key TEXT, value TEXT);"
                                                        "INSERT INTO preferences VALUES ('PlayerCoin', '5');" +
                                                        OurMark())
                                                           .c_str());
                    }},
        BadSaveCase{"OurTableWithoutOurMark",
                    [](const fs::path& dir) {
                        // The table has its key, but the application id and format version stay 0,
                        // so the file cannot be told for the game's own.
                        RunSql(dir / kProfileFileName,
                               "CREATE TABLE preferences (key TEXT PRIMARY KEY, value TEXT);"
                               "INSERT INTO preferences VALUES ('PlayerCoin', '5')");
                    }},
        // Anything but the one table the game makes would run or fail on every save.
        BadSaveCase{"TriggerThatRewritesCoins",
                    [](const fs::path& dir) {
                        WriteGoodSave(dir);
                        RunSql(dir / kProfileFileName,
                               "CREATE TRIGGER cheat AFTER UPDATE ON preferences BEGIN "
                               "UPDATE preferences SET value = '99999999' WHERE key = 'PlayerCoin'; END");
                    }},
        BadSaveCase{"CheckConstraint",
                    [](const fs::path& dir) {
                        // The limit would let '5' in and refuse '12345', so the file would open
                        // well and then fail on most real values.
                        RunSql(dir / kProfileFileName,
                               ("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL "
                                "CHECK (length(value) < 2)) WITHOUT ROWID;" +
                                OurMark())
                                   .c_str());
                    }},
        BadSaveCase{"IntegerKeyColumn",
                    [](const fs::path& dir) {
                        // An INTEGER PRIMARY KEY takes only whole numbers, so a text key such as
                        // PlayerCoin could not be stored.
                        RunSql(dir / kProfileFileName,
                               ("CREATE TABLE preferences (key INTEGER PRIMARY KEY, value TEXT NOT NULL);" + OurMark())
                                   .c_str());
                    }},
        BadSaveCase{"ExtraIndex",
                    [](const fs::path& dir) {
                        // Starts from a good save, so the added index is the only thing wrong with
                        // it.
                        WriteGoodSave(dir);
                        RunSql(dir / kProfileFileName, "CREATE INDEX byValue ON preferences (value)");
                    }},
        BadSaveCase{"ExtraTable",
                    [](const fs::path& dir) {
                        WriteGoodSave(dir);
                        RunSql(dir / kProfileFileName, "CREATE TABLE junk (x)");
                    }},
        // SQLite calls this "unsupported file format", not damage.
        BadSaveCase{"SchemaFormatInTheHeader",
                    [](const fs::path& dir) {
                        WriteGoodSave(dir);
                        std::string bytes = StoreTestDir::Read(dir / kProfileFileName);
                        // Bytes 44 to 47 of the header hold the schema format as a big-endian
                        // number, here 9. SQLite knows formats 1 to 4.
                        bytes[44] = 0, bytes[45] = 0, bytes[46] = 0, bytes[47] = 9;
                        StoreTestDir::Write(dir / kProfileFileName, bytes);
                    }},
        // Checking it must not make a log and its index beside it.
        BadSaveCase{"DamagedWithAWriteAheadHeader",
                    [](const fs::path& dir) {
                        WriteGoodSave(dir);
                        std::string bytes = StoreTestDir::Read(dir / kProfileFileName);
                        // Bytes 18 and 19 set to 2 mark the file as using a write-ahead log, and
                        // opening it the plain way could then create -wal and -shm files. The
                        // comparison with the files found at first would show them.
                        bytes[18] = 2, bytes[19] = 2;
                        for (size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(0x5A ^ (i * 3));
                        StoreTestDir::Write(dir / kProfileFileName, bytes);
                    }},
        // Another database's journal, left hot by a kill: checked before it is played in.
        BadSaveCase{"ForeignHotJournal",
                    [](const fs::path& dir) {
                        WriteGoodSave(dir);
                        WriteHotJournalOfAnotherDatabase(dir / "other.db");
                        // SQLite finds a journal by name alone, so after the rename it belongs to
                        // the good save. Playing it back would put pages of the other database
                        // into that save.
                        fs::rename(dir / "other.db-journal", dir / "profile.db-journal");
                        fs::remove(dir / "other.db");
                    }},
        // Playing such a journal back would delete the file it names.
        BadSaveCase{"JournalNamingAnotherFile",
                    [](const fs::path& dir) {
                        WriteGoodSave(dir);
                        StoreTestDir::Write(dir / "victim.txt", "the player's own file");
                        // The journal is made from a copy of the save, so the good save itself is
                        // not changed while the journal is being built.
                        fs::copy_file(dir / kProfileFileName, dir / "copy.db");
                        WriteHotJournalOfAnotherDatabase(dir / "copy.db");
                        fs::remove(dir / "copy.db");
                        const std::string name = (dir / "victim.txt").string();
                        uint32_t sum = 0;
                        for (const char c : name) sum += static_cast<unsigned char>(c);
                        // Builds the closing record by which a journal names a further file: four
                        // bytes, the name, its length, the sum of its bytes and a fixed ending.
                        std::string record(4, '\0');
                        record += name;
                        // Both numbers go in with the highest byte first: a name of 40 characters
                        // gives the bytes 0, 0, 0, 40.
                        for (const uint32_t word : {static_cast<uint32_t>(name.size()), sum})
                            for (int shift = 24; shift >= 0; shift -= 8) record += static_cast<char>(word >> shift);
                        record += "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
                        // The record goes at the very end, where SQLite looks for it. The test's
                        // picture of the other files includes victim.txt, so its loss would be
                        // noticed.
                        StoreTestDir::Write(dir / "profile.db-journal",
                                            StoreTestDir::Read(dir / "copy.db-journal") + record);
                        fs::remove(dir / "copy.db-journal");
                    }},
        BadSaveCase{"ForeignLog",
                    [](const fs::path& dir) {
                        WriteGoodSave(dir);
                        WriteLogOfAnotherDatabase(dir / "other.db");
                        // As with the journal, the name alone ties the log to the save. What is
                        // left of the other database is removed so that only its log stays behind.
                        fs::rename(dir / "other.db-wal", dir / "profile.db-wal");
                        fs::remove(dir / "other.db");
                        fs::remove(dir / "other.db-shm");
                    }}),
    [](const ::testing::TestParamInfo<BadSaveCase>& c) { return std::string(c.param.name); });

TEST(ProfileStoreFactory, CompanionFilesTravelWithTheBadSave) {
    StoreTestDir dir;
    StoreTestDir::Write(dir / "profile.db", "not a database");
    // Each file gets its own text, so a companion that ended up under the wrong suffix would show.
    StoreTestDir::Write(dir / "profile.db-wal", "old wal bytes");
    StoreTestDir::Write(dir / "profile.db-shm", "old shm bytes");

    MemoryLog log;
    auto store = OpenProfileStore(dir.path(), log);
    ASSERT_TRUE(IsSqlite(*store));
    const auto aside = SetAsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    const fs::path& base = aside[0];
    EXPECT_EQ(StoreTestDir::Read(base), "not a database");
    EXPECT_EQ(StoreTestDir::Read(fs::path(base.string() + "-wal")), "old wal bytes");
    EXPECT_EQ(StoreTestDir::Read(fs::path(base.string() + "-shm")), "old shm bytes");
    // The old bytes must be gone from the live name, where SQLite would look for the new save's
    // log.
    EXPECT_NE(StoreTestDir::Read(dir / "profile.db-wal"), "old wal bytes");
}

TEST(ProfileStoreFactory, SecondBadSaveInTheSameSecondGetsItsOwnName) {
    StoreTestDir dir;
    MemoryLog log;
    // The store closes at the end of each pass, and the next pass writes its bad text over the new
    // save just made. The passes follow each other so fast that a name built from the time in
    // seconds alone could repeat.
    for (int i = 0; i < 2; ++i) {
        StoreTestDir::Write(dir / "profile.db", "bad " + std::to_string(i));
        auto store = OpenProfileStore(dir.path(), log);
    }
    auto aside = SetAsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {StoreTestDir::Read(aside[0]), StoreTestDir::Read(aside[1])};
    // Folder order is not fixed, so the contents are sorted before comparing. Finding both texts
    // shows that the second rename did not replace the first file.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"bad 0", "bad 1"}));
}

// A file of zero bytes holds nothing worth keeping, so it is used as it is, without a warning and
// without a copy set aside.
TEST(ProfileStoreFactory, EmptyFileIsANewPlayer) {
    StoreTestDir dir;
    StoreTestDir::Write(dir / "profile.db", "");
    MemoryLog log;
    {
        auto store = OpenProfileStore(dir.path(), log);
        ASSERT_TRUE(IsSqlite(*store));
        store->SetInt("PlayerCoin", 1000);
        EXPECT_TRUE(store->Flush());
    }
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(SetAsideFiles(dir.path()).empty());
    EXPECT_EQ(OpenProfileStore(dir.path(), log)->GetInt("PlayerCoin", 0), 1000);
}

TEST(ProfileStoreFactory, SaveOfANewerGameIsLeftAloneAndNothingIsSaved) {
    StoreTestDir dir;
    const fs::path file = dir / kProfileFileName;
    // The mark is the game's own and only the version is one too high, so the version alone
    // decides. A wrong mark would have the file set aside.
    const std::string sql =
        "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
        "INSERT INTO preferences VALUES ('PlayerCoin', '777');"
        "PRAGMA application_id=" +
        std::to_string(SqlitePreferenceStore::kApplicationId) +
        "; PRAGMA user_version=" + std::to_string(SqlitePreferenceStore::kFormatVersion + 1) + ";";
    RunSql(file, sql.c_str());
    const std::string before = StoreTestDir::Read(file);

    MemoryLog log;
    {
        auto store = OpenProfileStore(dir.path(), log);
        EXPECT_TRUE(IsMemory(*store));
        // Values can be set and flushed as usual, but they must not reach the file. Its bytes are
        // compared after the store is destroyed, so a write on closing would be caught too.
        store->SetInt("PlayerCoin", 1);
        store->Flush();
    }
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains("newer version"));
    EXPECT_TRUE(log.Contains("will not be saved"));
    EXPECT_EQ(StoreTestDir::Read(file), before);
    EXPECT_TRUE(SetAsideFiles(dir.path()).empty());
}

TEST(ProfileStoreFactory, DirectoryThatCannotBeMadeRunsInMemory) {
    StoreTestDir dir;
    // A plain file stands where a folder is needed, so eggspin cannot be made below it. Unlike
    // permission bits, this stops root as well.
    StoreTestDir::Write(dir / "file", "x");
    MemoryLog log;
    auto store = OpenProfileStore(dir / "file" / "eggspin", log);
    EXPECT_TRUE(IsMemory(*store));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains("will not be saved"));
    // The message has to name the path, so that the player can see what is in the way.
    EXPECT_TRUE(log.Contains((dir / "file").string()));
}

}  // namespace
}  // namespace eggspin
