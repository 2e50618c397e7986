// Writes the fuzzer's seed corpus: real saves as the game leaves them, packed as inputs.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "SaveInput.h"
#include "core/ProfileKeys.h"
#include "platform/Log.h"
#include "platform/sqlite/ProfileStoreFactory.h"

namespace {

namespace fs = std::filesystem;
using namespace eggspin;

// A file that can't be opened gives an empty string, with no error raised.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The six keys share one number, so a seed is told apart by its coins. The log is declared before
// the store that is handed it, so it is destroyed after it.
void Profile(const fs::path& dir, int coins) {
    MemoryLog log;
    auto store = OpenProfileStore(dir, log);
    for (std::string_view key : {ProfileKeys::PlayerLevel, ProfileKeys::PlayerCoin, ProfileKeys::PlayerDiamond,
                                 ProfileKeys::BingoTime, ProfileKeys::TotalBet, ProfileKeys::Sound})
        store->SetInt(key, coins);
    // Values run from 0 to 13 and then wrap: slot 13 holds 13, slot 14 holds 0 and slot 19 holds
    // 5.
    for (int slot = 0; slot < 20; ++slot) store->SetInt(ProfileKeys::PlayerGetEggs(slot), slot % 14);
    store->SetLong(ProfileKeys::SystemTime, 1'800'000'000);
    store->Flush();
}

// Results are not checked, so a statement that fails leaves no sign here.
void Run(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED_DIR\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path work = out / ".work";
    // Clears what an interrupted run left, so each profile starts from an empty folder.
    fs::remove_all(work);
    fs::create_directories(work);
    // The kind must match the side file, since LayOut picks the suffix by it: 1 for -journal, 2
    // for -wal.
    const auto seed = [&](const char* name, unsigned kind, const std::string& save, const std::string& side) {
        std::ofstream(out / name, std::ios::binary) << fuzz::Pack(kind, save, side);
    };

    Profile(work / "a", 1000);
    seed("new-player", 0, Read(work / "a" / "profile.db"), "");
    Profile(work / "b", 123456);
    seed("played", 0, Read(work / "b" / "profile.db"), "");

    // A save a kill cut short: its journal still hot.
    Profile(work / "c", 5);
    std::fflush(nullptr);
    if (const pid_t pid = fork(); pid == 0) {
        sqlite3* db = nullptr;
        sqlite3_open((work / "c" / "profile.db").c_str(), &db);
        // The tiny page cache pushes changed pages towards the file before any commit, and no
        // COMMIT follows. Appending '0' turns a stored 5 into 50.
        sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN; UPDATE preferences SET value = value || '0'", nullptr, nullptr,
                     nullptr);
        // Leaves without sqlite3_close, which would roll the transaction back and remove the
        // journal.
        _exit(0);
    } else {
        // Both files are read only once the child has ended.
        waitpid(pid, nullptr, 0);
    }
    seed("cut-short", 1, Read(work / "c" / "profile.db"), Read(work / "c" / "profile.db-journal"));

    // An older version's save in write-ahead mode, its last change only in the log.
    {
        const fs::path file = work / "d.db";
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        const std::string sql =
            "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
            "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
            "PRAGMA application_id=1164399472; PRAGMA user_version=1;"
            "INSERT INTO preferences VALUES ('PlayerCoin', '4321');";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        // Closing the last connection normally copies the log into the database and deletes it.
        // This stops the copy, and the persist flag below keeps the file; both must be set before
        // the close.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        int persist = 1;
        sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
        sqlite3_close(db);
        seed("older-log", 2, Read(file), Read(work / "d.db-wal"));
    }

    // Saves with what the game never makes.
    Profile(work / "e", 77);
    Run(work / "e" / "profile.db", "CREATE TRIGGER t AFTER UPDATE ON preferences BEGIN SELECT 1; END");
    seed("trigger", 0, Read(work / "e" / "profile.db"), "");
    // Leaves only the packed seeds in the corpus folder.
    fs::remove_all(work);
    return 0;
}
