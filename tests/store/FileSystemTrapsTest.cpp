// What the file system can do around a save: links on the way to it, FIFOs and devices
// named like its journal, the save or its folder deleted while playing, a folder that
// cannot be read, a save that has grown.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "StoreSaves.h"
#include "StoreTestDir.h"
#include "Unprivileged.h"
#include "core/ProfileKeys.h"
#include "helpers/ProfileKeyList.h"
#include "platform/Log.h"
#include "platform/ProfileLock.h"
#include "platform/sqlite/ProfileStoreFactory.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace eggspin {
namespace {

namespace fs = std::filesystem;

// Runs `body` in a child that is killed after a while: a save that hangs fails the test
// instead of stopping the run.
void WithinSeconds(unsigned seconds, const std::function<void()>& body) {
    // alarm() counts for the calling process and SIGALRM ends that process by default, so a body
    // stuck opening a FIFO is cut off after `seconds` while the test runner itself goes on.
    InChild([&] {
        alarm(seconds);
        body();
    });
}

// Saves through a path with a link in the middle, then reads the result back through the real
// path.
TEST(FileSystemTraps, LinkedFoldersOnTheWayToTheSaveAreFollowed) {
    StoreTestDir dir;
    fs::create_directories(dir / "real" / "eggspin");
    // The target is relative, so it resolves against the folder holding the link: dir/link leads
    // to dir/real, and `linked` names the same folder as real/eggspin.
    fs::create_directory_symlink("real", dir / "link");
    WriteSave(dir / "real" / "eggspin", 4321);
    const fs::path linked = dir / "link" / "eggspin";

    MemoryLog log;
    EXPECT_EQ(ReadProfileStore(linked, log)->GetInt("PlayerCoin", 0), 4321);
    {
        auto store = OpenProfileStore(linked, log);
        ASSERT_TRUE(IsSqlite(*store));
        EXPECT_EQ(store->GetInt("PlayerCoin", 0), 4321);
        EXPECT_EQ(store->SaveProblem(), "");
        store->SetInt("PlayerCoin", 5000);
        EXPECT_TRUE(store->Flush());
    }
    // Checked after the store is closed, so a message from closing would count too. The text after
    // << is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    // Reading 5000 by the real path shows that the save went through the link, and the next check
    // that the link was not replaced by a folder of its own.
    EXPECT_EQ(ReadProfileStore(dir / "real" / "eggspin", log)->GetInt("PlayerCoin", 0), 5000);
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
}

// One odd thing to plant beside the save. `make` gets the full path to create it at, and the
// test's root folder for a target that lies outside the profile folder.
struct OddCompanionCase {
    const char* name;
    const char* suffix;
    std::function<void(const fs::path& at, const fs::path& dir)> make;
    bool needsRoot = false;
};

// GoogleTest finds this by argument type and prints the case's name in a failure; without it the
// struct would be shown as raw bytes.
void PrintTo(const OddCompanionCase& c, std::ostream* os) { *os << c.name; }

class OddCompanionTest : public ::testing::TestWithParam<OddCompanionCase> {};

// Neither reading nor playing may open it (a FIFO would hang, a link would send writes
// elsewhere); the game moves it aside as it is and plays on with the save.
TEST_P(OddCompanionTest, IsMovedAsideAloneAndTheSaveLoads) {
    if (GetParam().needsRoot && !RunningAsRoot()) GTEST_SKIP() << "making a device node needs root";
    StoreTestDir dir;
    const fs::path profileDir = dir / "eggspin";
    WriteSave(profileDir, 12345);
    StoreTestDir::Write(dir / "victim.txt", "the player's own file");
    // The name SQLite itself would look for: the save's file name with the suffix straight after
    // it, such as profile.db-journal.
    const fs::path odd = profileDir / (std::string(kProfileFileName) + GetParam().suffix);
    GetParam().make(odd, dir.path());
    // lstat describes a link itself, not the file it leads to. It also stops the test when `make`
    // failed, since an ASSERT inside the lambda leaves only the lambda.
    struct stat made {};
    ASSERT_EQ(lstat(odd.c_str(), &made), 0);

    // Reading and playing both run under the time limit, because opening a FIFO with nobody at its
    // other end can block for good.
    WithinSeconds(20, [&] {
        MemoryLog log;
        EXPECT_EQ(ReadProfileStore(profileDir, log)->GetInt("PlayerCoin", 0), 12345);
        EXPECT_TRUE(log.Contains("would move it aside")) << "reading changes nothing";
        // symlink_status does not follow links, so this asks whether the odd entry itself is still
        // there after a read.
        EXPECT_TRUE(fs::exists(fs::symlink_status(odd)));
        // Drops what the read logged, so the count of one below belongs to the opening, the save
        // and the close alone.
        log.Clear();
        {
            auto store = OpenProfileStore(profileDir, log);
            ASSERT_TRUE(IsSqlite(*store));
            EXPECT_EQ(store->GetInt("PlayerCoin", 0), 12345);
            store->SetInt("PlayerCoin", 777);
            EXPECT_TRUE(store->Flush());
        }
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
        EXPECT_EQ(ReadProfileStore(profileDir, log)->GetInt("PlayerCoin", 0), 777);
    });
    // Matters for the link case: a journal written through the link would have landed in this
    // file.
    EXPECT_EQ(StoreTestDir::Read(dir / "victim.txt"), "the player's own file");
    bool keptAsItWas = false;
    for (const auto& entry : fs::directory_iterator(profileDir)) {
        struct stat info {};
        const std::string name = entry.path().filename().string();
        // Looks for a name such as profile.db.corrupt-...-journal. Masking with S_IFMT compares
        // the kind of file and leaves permissions out; the device number tells the copied device
        // from any other.
        if (name.starts_with("profile.db.corrupt-") && name.ends_with(GetParam().suffix) &&
            lstat(entry.path().c_str(), &info) == 0)
            keptAsItWas |= (info.st_mode & S_IFMT) == (made.st_mode & S_IFMT) && info.st_rdev == made.st_rdev;
    }
    EXPECT_TRUE(keptAsItWas) << "moved aside as it was, never deleted";
}

// The last argument makes each case's name part of its test's name, so the names may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Store, OddCompanionTest,
    ::testing::Values(
        OddCompanionCase{"FifoAsJournal", "-journal",
                         [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
        OddCompanionCase{"FifoAsLog", "-wal",
                         [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
        OddCompanionCase{"LinkAsJournal", "-journal",
                         [](const fs::path& at, const fs::path& dir) { fs::create_symlink(dir / "victim.txt", at); }},
        OddCompanionCase{"FolderAsJournal", "-journal",
                         [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
        // A copy of /dev/null made in the test's own folder.
        OddCompanionCase{
            "DeviceAsIndex", "-shm",
            [](const fs::path& at, const fs::path&) { ASSERT_EQ(mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0); },
            true}),
    [](const ::testing::TestParamInfo<OddCompanionCase>& c) { return std::string(c.param.name); });

// The whole profile comes back from memory, not only what changed since.
TEST(FileSystemTraps, SaveDeletedWhilePlayingIsWrittenAgainWhole) {
    // The second pass deletes the folder as well, so the store has to make that again before it
    // can write the file.
    for (const bool wholeFolder : {false, true}) {
        SCOPED_TRACE(wholeFolder ? "folder deleted" : "file deleted");
        StoreTestDir dir;
        const fs::path profileDir = dir / "eggspin";
        MemoryLog log;
        {
            auto store = OpenProfileStore(profileDir, log);
            for (const auto& key : ProfileKeyList()) store->SetInt(key, 3);
            ASSERT_TRUE(store->Flush());
            fs::remove_all(wholeFolder ? profileDir : profileDir / kProfileFileName);
            // Only this key changes after the deletion. A save of the changes alone would leave
            // TotalBet out, and the read below would give 0 and not 3.
            store->SetInt("PlayerCoin", 4);
            EXPECT_TRUE(store->Flush());
            EXPECT_EQ(store->SaveProblem(), "");
            EXPECT_TRUE(log.Contains("written again"));
        }
        auto again = ReadProfileStore(profileDir, log);
        EXPECT_EQ(again->GetInt("PlayerCoin", 0), 4);
        EXPECT_EQ(again->GetInt("TotalBet", 0), 3) << "what did not change is saved again too";
        // Owner only: 0700 for the folder and 0600 for the file, also when both had to be made
        // anew.
        EXPECT_EQ(fs::status(profileDir).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_EQ(fs::status(profileDir / kProfileFileName).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
    }
}

// A backup brought back over the save while playing is the player's: it is not written
// over, and the band says why nothing is saved until it is gone again.
TEST(FileSystemTraps, SaveReplacedWhilePlayingIsNotWrittenOver) {
    StoreTestDir dir;
    const fs::path profileDir = dir / "eggspin";
    WriteSave(profileDir, 7);
    const fs::path file = profileDir / kProfileFileName;
    // Copied before the store opens, so the backup holds 7 and is a separate file, not a second
    // name for the save.
    fs::copy_file(file, dir / "backup.db");
    MemoryLog log;
    auto store = OpenProfileStore(profileDir, log);
    store->SetInt("PlayerCoin", 8);
    ASSERT_TRUE(store->Flush());
    // The rename puts the backup under the save's name, so the path now leads to a different file
    // from the one the store opened.
    fs::rename(dir / "backup.db", file);
    const std::string restored = StoreTestDir::Read(file);
    store->SetInt("PlayerCoin", 9);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->SaveProblem(), "the save file was replaced by another program");
    EXPECT_EQ(StoreTestDir::Read(file), restored);
    fs::remove(file);
    // No new SetInt comes before this: the 9 that was refused above is still held and goes out
    // once the name is free.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(ReadProfileStore(profileDir, log)->GetInt("PlayerCoin", 0), 9);
}

TEST(FileSystemTraps, SaveThatCannotBeMadeAgainSaysWhy) {
    StoreTestDir dir;
    const fs::path profileDir = dir / "parent" / "eggspin";
    Unprivileged::Give(dir.path());
    // Permission bits do not hold root back, so the steps that rely on them run without its
    // rights.
    Unprivileged::Run([&] {
        MemoryLog log;
        auto store = OpenProfileStore(profileDir, log);
        ASSERT_TRUE(store->Flush());
        // Has to come before the change of permissions, because removing eggspin needs write
        // access to its parent.
        fs::remove_all(profileDir);
        // Read and search without write: the parent can still be entered, but no new folder can be
        // made in it.
        fs::permissions(dir / "parent", fs::perms::owner_read | fs::perms::owner_exec);
        store->SetInt("PlayerCoin", 4);
        EXPECT_FALSE(store->Flush());
        EXPECT_EQ(store->SaveProblem(), "the save folder is gone and cannot be made again");
    });
}

// A folder that cannot be read cannot be locked itself; a second copy is still refused.
TEST(FileSystemTraps, UnreadableFolderStillKeepsASecondCopyOut) {
    StoreTestDir dir;
    const fs::path profileDir = dir / "eggspin";
    WriteSave(profileDir, 12345);
    // Write and search without read: files inside open by name, but the folder itself cannot be
    // opened for reading.
    fs::permissions(profileDir, fs::perms::owner_write | fs::perms::owner_exec);
    Unprivileged::Give(dir.path());
    Unprivileged::Run([&] {
        MemoryLog log;
        ProfileOpening first = OpenProfile(profileDir, log);
        ASSERT_TRUE(first.store);
        EXPECT_EQ(first.store->GetInt("PlayerCoin", 0), 12345);
        EXPECT_FALSE(log.Contains("cannot be locked"));
        // `first` is still alive here and holds the profile. The second opening gets no store, and
        // inUse carries the reason.
        ProfileOpening second = OpenProfile(profileDir, log);
        EXPECT_FALSE(second.store);
        EXPECT_NE(second.inUse, "");
    });
}

TEST(FileSystemTraps, LockThatCannotBeTakenIsSaid) {
    StoreTestDir dir;
    const fs::path profileDir = dir / "eggspin";
    fs::create_directories(profileDir);
    // Neither the folder (unreadable) nor a lock file in it (a folder in the way) can be locked.
    fs::create_directory(profileDir / ProfileLock::kLockFileName);
    fs::permissions(profileDir, fs::perms::owner_write | fs::perms::owner_exec);
    Unprivileged::Give(dir.path());
    Unprivileged::Run([&] {
        MemoryLog log;
        ProfileOpening opening = OpenProfile(profileDir, log);
        // A lock that cannot be taken does not stop the player: the store is still given and
        // saves, and only the log tells of the risk.
        ASSERT_TRUE(opening.store);
        EXPECT_TRUE(log.Contains("cannot be locked")) << "two copies would play on one save unseen";
        EXPECT_TRUE(opening.store->Flush());
    });
}

TEST(FileSystemTraps, SaveThatHasGrownDropsUnknownKeysAndShrinks) {
    StoreTestDir dir;
    const fs::path profileDir = dir / "eggspin";
    WriteSave(profileDir, 12345);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((profileDir / kProfileFileName).c_str(), &db), SQLITE_OK);
        // The query counts from 1 to 3000. Each value is 500 random bytes written as 1000 hex
        // digits, so about 3 MB is added, well over the size checked below.
        EXPECT_EQ(sqlite3_exec(db,
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                               "INSERT INTO preferences SELECT 'Junk' || i, hex(randomblob(500)) FROM n",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_GT(fs::file_size(profileDir / kProfileFileName), 1'000'000u);
    MemoryLog log;
    {
        // IsKnown decides which keys stay. Junk1 is already gone before the first Flush.
        ProfileOpening opening = OpenProfile(profileDir, log, ProfileKeys::IsKnown);
        ASSERT_TRUE(opening.store);
        EXPECT_FALSE(opening.store->HasKey("Junk1"));
        EXPECT_TRUE(opening.store->Flush());
    }
    // With pages of 4096 bytes this leaves room for four (16,384), while five would be 20,480.
    // Deleting the rows alone would not do, as SQLite keeps freed pages in the file.
    EXPECT_LT(fs::file_size(profileDir / kProfileFileName), 20'000u);
    auto again = ReadProfileStore(profileDir, log);
    for (const auto& key : ProfileKeyList()) EXPECT_EQ(again->GetInt(key, 0), 12345) << key;
    // A key from near the end of the added rows, so dropping just the first ones would not pass.
    EXPECT_FALSE(again->HasKey("Junk2999"));
}

}  // namespace
}  // namespace eggspin
