// The disk around the save: read-only saves and folders, other users' files, side files left
// read-only, links in place of the save, a second copy of the game, a small disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "StoreSaves.h"
#include "StoreTestDir.h"
#include "Unprivileged.h"
#include "app/App.h"
#include "app/CommandLine.h"
#include "helpers/ProfileKeyList.h"
#include "platform/Log.h"
#include "platform/sqlite/ProfileStoreFactory.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace eggspin {
namespace {

namespace fs = std::filesystem;

// What the next run of the game would read.
int StoredCoins(const fs::path& dir) {
    // The log is thrown away, so reading the save back adds nothing to the log lines a test is
    // counting.
    MemoryLog quiet;
    // The fallback of -1 tells a missing key from every amount these tests store, as all of those
    // are positive.
    return ReadProfileStore(dir, quiet)->GetInt("PlayerCoin", -1);
}

// Adds up the lengths of the regular files directly in the folder. Subfolders are not entered, so
// the sum covers the save and the side files beside it.
uintmax_t FolderBytes(const fs::path& dir) {
    uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) total += entry.file_size();
    return total;
}

// A save as an older version left it: write-ahead mode, its last save only in the -wal,
// the -wal and -shm beside it.
void WriteOlderWalSave(const fs::path& dir, int coins) {
    fs::create_directories(dir);
    sqlite3* db = nullptr;
    // A failed ASSERT in this helper only returns from the helper. The calling test runs on with
    // whatever was written by then.
    ASSERT_EQ(sqlite3_open((dir / kProfileFileName).c_str(), &db), SQLITE_OK);
    // The order matters: write-ahead mode comes first, then automatic checkpoints are turned off
    // before anything is inserted. The coins therefore stay in the -wal and are not copied into
    // the main file.
    const std::string sql =
        "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
        "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
        "PRAGMA application_id=" +
        std::to_string(SqlitePreferenceStore::kApplicationId) +
        "; PRAGMA user_version=1; INSERT INTO preferences VALUES ('PlayerCoin', '" + std::to_string(coins) + "');";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Normally the last connection to close copies the -wal into the database and deletes both
    // side files. This call turns that checkpoint off and the next one asks for the files to stay,
    // so both must come before the close.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    int persist = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    sqlite3_close(db);
    // Without both side files the tests that use this save would prove nothing about mending them.
    ASSERT_TRUE(fs::exists(dir / "profile.db-wal"));
    ASSERT_TRUE(fs::exists(dir / "profile.db-shm"));
}

// ---- side files left read-only, or to another user ----

struct SideFileCase {
    // Becomes the end of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* name;
    bool othersFiles;  // else the player's own, made read-only
};

class SideFilesTest : public ::testing::TestWithParam<SideFileCase> {};

// Opens a save whose newest coins, 4321, exist only in a -wal that the player cannot write. The
// store must recover them, save 5000 over them and leave no side files behind once it is closed.
TEST_P(SideFilesTest, AreMendedAndTheSaveSavesAgainWithNothingLost) {
    if (GetParam().othersFiles && !Unprivileged::CanMakeOtherUsersFiles())
        GTEST_SKIP() << "making another user's files needs root";
    StoreTestDir dir;
    const fs::path profileDir = dir / "eggspin";
    WriteOlderWalSave(profileDir, 4321);
    // The order goes from the whole to the part: the test folder is given first, and only then do
    // the two side files change owner or mode.
    Unprivileged::Give(dir.path());
    for (const char* side : {"profile.db-wal", "profile.db-shm"}) {
        if (GetParam().othersFiles) {
            Unprivileged::MakeOthers(profileDir / side);
            // Mode 0644: the owner may write, but the player is now one of the others and may only
            // read.
            fs::permissions(profileDir / side, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                                   fs::perms::others_read);
        } else {
            fs::permissions(profileDir / side, fs::perms::owner_read);
        }
    }
    // Root is not held back by permission bits, so the save has to be opened inside Run for the
    // modes set above to count.
    Unprivileged::Run([&] {
        {
            // This scope closes the store before the checks below, which look at what is left on
            // disk after a full close.
            MemoryLog log;
            auto store = OpenProfileStore(profileDir, log);
            ASSERT_TRUE(IsSqlite(*store));
            EXPECT_EQ(store->GetInt("PlayerCoin", 0), 4321) << "the save in the -wal is kept";
            EXPECT_EQ(store->SaveProblem(), "");
            store->SetInt("PlayerCoin", 5000);
            EXPECT_TRUE(store->Flush());
            // Mending is expected to be silent. The front entry is read only when the check fails,
            // and then the log has at least one entry.
            EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
        }
        EXPECT_EQ(StoredCoins(profileDir), 5000);
        EXPECT_FALSE(fs::exists(profileDir / "profile.db-wal"));
        EXPECT_FALSE(fs::exists(profileDir / "profile.db-shm"));
    });
}

INSTANTIATE_TEST_SUITE_P(Store, SideFilesTest,
                         ::testing::Values(SideFileCase{"ReadOnlyOnce", false}, SideFileCase{"AnotherUsers", true}),
                         [](const auto& c) { return std::string(c.param.name); });

// ---- saves that can be read but not written ----

struct LockedCase {
    const char* name;
    // Set after the file's own mode. A folder without write permission stops new files from being
    // made beside the save, even when the save itself is writable.
    fs::perms dirMode;
    fs::perms fileMode;
    bool othersFile;
    // Compared as a whole with SaveProblem, so a change of wording in the store must be made here
    // too.
    const char* problem;
};

class ReadableSaveTest : public ::testing::TestWithParam<LockedCase> {};

// The save loads with its 12345 coins although it cannot be written, and the new value 777 waits
// in the store through failed flushes. In the two cases where the player owns the file, the modes
// are then put right and the same store saves 777.
TEST_P(ReadableSaveTest, IsPlayedOnAndSavedOnceItCanBe) {
    const LockedCase& c = GetParam();
    if (c.othersFile && !Unprivileged::CanMakeOtherUsersFiles())
        GTEST_SKIP() << "making another user's file needs root";
    StoreTestDir dir;
    const fs::path profileDir = dir / "eggspin";
    const fs::path file = profileDir / kProfileFileName;
    WriteSave(profileDir, 12345);
    Unprivileged::Give(dir.path());
    if (c.othersFile) Unprivileged::MakeOthers(file);
    fs::permissions(file, c.fileMode);
    fs::permissions(profileDir, c.dirMode);
    // Taken before the store is opened, so a later comparison shows any byte that the opening or a
    // failed flush changed.
    const std::string before = StoreTestDir::Read(file);

    Unprivileged::Run([&] {
        MemoryLog log;
        auto store = OpenProfileStore(profileDir, log);
        ASSERT_TRUE(IsSqlite(*store));
        EXPECT_EQ(store->GetInt("PlayerCoin", 0), 12345) << "the intact save is loaded";
        EXPECT_EQ(store->SaveProblem(), c.problem);
        // This line is logged by the opening itself, before any flush. The total of one entry
        // checked after both flushes is this same line.
        EXPECT_EQ(log.Count("cannot be saved now"), 1u);

        // Every save point tries again, without a new log line each time.
        store->SetInt("PlayerCoin", 777);
        EXPECT_FALSE(store->Flush());
        EXPECT_FALSE(store->Flush());
        EXPECT_EQ(store->SaveProblem(), c.problem);
        EXPECT_EQ(log.Entries().size(), 1u);

        // A user cannot change the mode of a file owned by someone else, so that case ends here
        // and its bytes are compared after Run.
        if (!c.othersFile) {
            fs::permissions(profileDir, fs::perms::owner_all);
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
            // This has to be checked before the next flush, which does change the file.
            EXPECT_EQ(StoreTestDir::Read(file), before) << "nothing was written while it could not be";
            // No value is set again after the failures, so storing 777 shows that the failed
            // flushes kept it pending.
            EXPECT_TRUE(store->Flush());
            EXPECT_EQ(store->SaveProblem(), "");
            EXPECT_TRUE(log.Contains("saved to"));
            EXPECT_EQ(StoredCoins(profileDir), 777);
        }
    });
    // Entries cannot be removed from a read-only folder, so its mode is put back here whether or
    // not the block above did so.
    fs::permissions(profileDir, fs::perms::owner_all);
    // Only this case can still compare the bytes. In the other two the save now holds 777.
    if (c.othersFile) {
        EXPECT_EQ(StoreTestDir::Read(file), before);
    }
}

constexpr auto kReadWrite = fs::perms::owner_read | fs::perms::owner_write;
// Mode 0500: the folder can be listed and entered, but no file can be created or removed in it.
// That also rules out the journal SQLite makes beside a database.
constexpr auto kReadOnlyDir = fs::perms::owner_read | fs::perms::owner_exec;
// Each case blocks writing in one way only. The read-only folder, for example, holds a file of
// mode 0600 that is writable in itself, so the message must name the folder and not the file.
INSTANTIATE_TEST_SUITE_P(Store, ReadableSaveTest,
                         ::testing::Values(LockedCase{"ReadOnlyFile", fs::perms::owner_all, fs::perms::owner_read,
                                                      false, "the save file is read-only"},
                                           LockedCase{"ReadOnlyFolder", kReadOnlyDir, kReadWrite, false,
                                                      "the save folder is read-only"},
                                           LockedCase{"AnotherUsersFile", fs::perms::owner_all,
                                                      kReadWrite | fs::perms::group_read | fs::perms::others_read, true,
                                                      "the save file belongs to another user"}),
                         [](const auto& c) { return std::string(c.param.name); });

// Unlike a save that can be read but not written, this one gives no values to play on. The store
// is not the SQLite one, does not know PlayerCoin although the file holds 12345, and refuses each
// flush.
TEST(SaveTrouble, UnreadableSaveRunsUnsavedAndIsLeftAlone) {
    StoreTestDir dir;
    const fs::path profileDir = dir / "eggspin";
    WriteSave(profileDir, 12345);
    // Read while the file still has its normal mode, since the mode is about to be taken away.
    const std::string before = StoreTestDir::Read(profileDir / kProfileFileName);
    Unprivileged::Give(dir.path());
    fs::permissions(profileDir / kProfileFileName, fs::perms::none);
    Unprivileged::Run([&] {
        MemoryLog log;
        auto store = OpenProfileStore(profileDir, log);
        EXPECT_FALSE(IsSqlite(*store));
        EXPECT_FALSE(store->HasKey("PlayerCoin"));
        EXPECT_EQ(store->SaveProblem(), "the save file cannot be read");
        EXPECT_FALSE(store->Flush());
        EXPECT_TRUE(log.Contains("will not be saved"));
    });
    // Reading is allowed again only so that the bytes can be compared.
    fs::permissions(profileDir / kProfileFileName, kReadWrite);
    EXPECT_EQ(StoreTestDir::Read(profileDir / kProfileFileName), before);
}

// ---- links in place of the save ----

TEST(SaveTrouble, LinkedSaveIsNeverFollowedAndIsSetAside) {
    // Covers the save itself and the rollback journal, which SQLite would open by name beside it.
    // In both cases the link points to a file outside the profile folder.
    for (const char* linked : {"profile.db", "profile.db-journal"}) {
        SCOPED_TRACE(linked);
        StoreTestDir dir;
        const fs::path profileDir = dir / "eggspin";
        WriteSave(profileDir, 12345);
        const fs::path victim = dir / "victim.txt";
        StoreTestDir::Write(victim, "the player's own file");
        // A link cannot be created over an existing name, so the real save goes first. In the
        // journal case the save stays and only the journal's name is a link.
        if (std::string(linked) == "profile.db") fs::remove(profileDir / linked);
        fs::create_symlink(victim, profileDir / linked);

        MemoryLog log;
        {
            auto store = OpenProfileStore(profileDir, log);
            ASSERT_TRUE(IsSqlite(*store));
            store->SetInt("PlayerCoin", 1);
            // The flush must succeed, so the unchanged victim below is not merely the result of
            // nothing being written.
            EXPECT_TRUE(store->Flush());
        }
        EXPECT_EQ(StoreTestDir::Read(victim), "the player's own file");
        EXPECT_TRUE(log.Contains("symbolic link"));
        EXPECT_FALSE(fs::is_symlink(profileDir / linked));
        // symlink_status looks at the entry itself. Plain is_regular_file would follow a link to
        // the victim and pass wrongly.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(profileDir / kProfileFileName)));
        bool linkKept = false;
        // Both conditions must hold for one entry: the set-aside name and still being a link. A
        // journal link is also expected under the profile.db.corrupt- prefix.
        for (const auto& entry : fs::directory_iterator(profileDir))
            linkKept |= entry.path().filename().string().starts_with("profile.db.corrupt-") && fs::is_symlink(entry);
        EXPECT_TRUE(linkKept) << "the link is set aside, not deleted";
    }
}

// ---- a second copy of the game ----

TEST(SaveTrouble, SecondCopyOnTheSaveIsRefusedAndTheProfileStillPrints) {
    StoreTestDir dir;
    WriteSave(dir.path(), 12345);
    MemoryLog log;
    // This opening stays alive until the reset near the end, so everything in between runs against
    // a save in use.
    ProfileOpening first = OpenProfile(dir.path(), log);
    ASSERT_TRUE(first.store);

    ProfileOpening second = OpenProfile(dir.path(), log);
    EXPECT_FALSE(second.store);
    EXPECT_NE(second.inUse.find("in use by another copy of the game"), std::string::npos);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunApp({"--headless", "--seconds", "1", "--profile-dir", dir.path().string()}), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("in use by another copy"), std::string::npos);

    // In a window, the second copy shows the message instead of a game, and ends with 1.
    static std::string shown;
    static bool played = false;
    // Returns 0 so that the exit code of 1 expected below can only come from the other path.
    const WindowRunner play = [](GameSession&, const CommandLine&) {
        played = true;
        return 0;
    };
    const InUseRunner tell = [](const std::string& message, const CommandLine&) {
        shown = message;
        return 1;
    };
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunApp({"--profile-dir", dir.path().string()}, play, tell), 1);
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(played);
    EXPECT_EQ(shown, second.inUse);

    ::testing::internal::CaptureStdout();
    // Printing works while the first copy holds the save, and it exits with 0 where playing exits
    // with 1.
    EXPECT_EQ(RunApp({"--print-profile", "--profile-dir", dir.path().string()}), 0);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("PlayerCoin=12345"), std::string::npos) << printed;
    EXPECT_EQ(first.store->GetInt("PlayerCoin", 0), 12345);

    // The first copy must let go before the save is opened again, or the next line would be
    // refused like the second copy was.
    first.store.reset();
    EXPECT_TRUE(OpenProfile(dir.path(), log).store) << "the lock goes with the copy that held it";
}

TEST(SaveTrouble, PrintProfileCreatesNothingAndShowsTheLevelAsTheGameDoes) {
    StoreTestDir dir;
    // Two levels that do not exist. Checking the upper one afterwards catches the creation of
    // either.
    const fs::path missing = dir / "nothing" / "here";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RunApp({"--print-profile", "--profile-dir", missing.string()}), 0);
    std::string printed = ::testing::internal::GetCapturedStdout();
    // The line end is part of the match, so Level=10 or PlayerCoin=10000 would not pass for the
    // starting values.
    EXPECT_NE(printed.find("Level=1\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("PlayerCoin=1000\n"), std::string::npos) << printed;
    EXPECT_FALSE(fs::exists(dir / "nothing"));

    // A damaged save is reported and left exactly where and as it is.
    StoreTestDir::Write(dir / kProfileFileName, "not a save");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunApp({"--print-profile", "--profile-dir", dir.path().string()}), 0);
    ::testing::internal::GetCapturedStdout();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("unusable"), std::string::npos);
    EXPECT_EQ(StoreTestDir::Read(dir / kProfileFileName), "not a save");
    // Exactly one entry means that no set-aside copy, journal or other side file was made.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// ---- a small disk ----

// A 256 KB disk of its own, in a mount namespace of a child process (a disk of that size
// filled after 52 saves when every save grew a write-ahead log).
void OnSmallDisk(const std::function<void(const fs::path& disk)>& body) {
    StoreTestDir dir;
    InChild([&]() -> void {
        // The calls run strictly in this order and stop at the first failure, whose errno the skip
        // message shows. The namespace must be split off before the mounts are touched, and the
        // root made private before the tmpfs is added, or the new mount could spread to the outer
        // system.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=256k,mode=0700") != 0)
            GTEST_SKIP() << "no small disk: mounting a tmpfs needs root in a mount namespace (" << std::strerror(errno)
                         << ")";
        body(dir.path());
    });
}

// Saves 3000 times on the 256 KB disk while watching the folder's size, then fills the disk. A
// store already open and one first opened on the full disk must both report the problem, keep
// their values and save them once there is room.
TEST(SaveTrouble, SmallDiskKeepsTheSaveSmallAndAFullDiskIsReportedAndRetried) {
    OnSmallDisk([](const fs::path& disk) {
        const fs::path profileDir = disk / "eggspin";
        MemoryLog log;
        auto store = OpenProfileStore(profileDir, log);
        ASSERT_TRUE(IsSqlite(*store));
        const auto keys = ProfileKeyList();
        uintmax_t largest = 0;
        for (int save = 1; save <= 3000; ++save) {
            // Every key changes in every round, so no save is a repeat of the last. After round
            // 3000 the stored coins are 3000.
            for (const auto& key : keys) store->SetInt(key, save);
            ASSERT_TRUE(store->Flush()) << "save " << save << ": " << store->SaveProblem();
            // Measured while the store is still open, so side files kept between saves are counted
            // as well.
            largest = std::max(largest, FolderBytes(profileDir));
        }
        EXPECT_LT(largest, 64u * 1024) << "the save and its side files after a long run";
        RecordProperty("largest_save_bytes", static_cast<int>(largest));

        // Fill the disk to the last byte.
        const fs::path filler = disk / "filler";
        {
            const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
            std::string block(4096, 'x');
            // Blocks of 4096 bytes go in until a write fails, and then single bytes take up any
            // rest too small for a block. Otherwise a small save might still fit.
            while (::write(fd, block.data(), block.size()) > 0) {
            }
            block.resize(1);
            while (::write(fd, block.data(), 1) > 0) {
            }
            ::close(fd);
        }
        for (const auto& key : keys) store->SetInt(key, 99999);
        EXPECT_FALSE(store->Flush());
        EXPECT_FALSE(store->Flush());
        EXPECT_EQ(store->SaveProblem(), "the disk is full");
        // Two flushes failed, but the same trouble is logged once.
        EXPECT_EQ(log.Count("Could not save the profile"), 1u);
        EXPECT_EQ(StoredCoins(profileDir), 3000) << "the last good save is whole";

        // A new player whose disk is full at the first start: known at once, saved later.
        const fs::path newDir = disk / "new";
        auto fresh = OpenProfileStore(newDir, log);
        ASSERT_TRUE(IsSqlite(*fresh));
        // The problem is known from the opening alone, before any flush of this store.
        EXPECT_EQ(fresh->SaveProblem(), "the disk is full");
        fresh->SetInt("PlayerCoin", 1000);
        EXPECT_FALSE(fresh->Flush());

        fs::remove(filler);
        // Nothing is set again after space is freed, so the 99999 stored here was kept through
        // both failed flushes.
        EXPECT_TRUE(store->Flush());
        EXPECT_EQ(store->SaveProblem(), "");
        EXPECT_EQ(StoredCoins(profileDir), 99999);
        EXPECT_TRUE(fresh->Flush());
        EXPECT_EQ(fresh->SaveProblem(), "");
        fresh.reset();
        EXPECT_EQ(StoredCoins(newDir), 1000);
    });
}

}  // namespace
}  // namespace eggspin
