#include "platform/sqlite/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

namespace eggspin {

namespace {

using OpenStatus = SqlitePreferenceStore::OpenStatus;

// Another copy of the game may hold the write lock for a commit (well under a millisecond);
// waiting longer than this would stall a frame for nothing.
constexpr int kBusyTimeoutMs = 250;

constexpr const char* kCreateSchema =
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";

// Damage in the file itself means the save is lost to us; every other failure (permissions,
// locks, I/O, memory) may pass, so the file must be left where it is.
OpenStatus Classify(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? OpenStatus::BadSave : OpenStatus::Unavailable;
}

std::string Describe(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    const std::string detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (primary == SQLITE_NOTADB) return "it is not a database file";
    if (primary == SQLITE_CORRUPT) return "it is damaged (" + detail + ")";
    return "it cannot be used (" + detail + ")";
}

// Runs a statement that yields at most one value; `text` receives the first column.
int QueryOne(sqlite3* db, const char* sql, std::string* text, int64_t* number) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        if (text != nullptr) {
            const unsigned char* value = sqlite3_column_text(raw, 0);
            *text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
        }
        if (number != nullptr) *number = sqlite3_column_int64(raw, 0);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(raw);
    return rc;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// SQLite would create a missing file 0644; the profile is the player's alone.
std::string CreatePrivateFileIfMissing(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        fchmod(fd, 0600);  // exactly 0600 even under an odd umask
        ::close(fd);
        return {};
    }
    if (errno == EEXIST) return {};
    return std::string("it cannot be created (") + std::strerror(errno) + ")";
}

// WAL with synchronous=FULL: a commit is one append and sync, and a torn one is ignored on
// the next open. If the file system cannot do WAL, SQLite keeps its rollback journal, which
// commits just as whole.
int SetDurableJournal(sqlite3* db) {
    std::string mode;
    int rc = QueryOne(db, "PRAGMA journal_mode=WAL", &mode, nullptr);
    if (rc != SQLITE_OK) return rc;
    return Exec(db, "PRAGMA synchronous=FULL");
}

int CreateSchema(sqlite3* db) {
    int rc = SetDurableJournal(db);
    if (rc != SQLITE_OK) return rc;
    const std::string sql = std::string("BEGIN IMMEDIATE; ") + kCreateSchema +
                            "; PRAGMA application_id=" + std::to_string(SqlitePreferenceStore::kApplicationId) +
                            "; PRAGMA user_version=" + std::to_string(SqlitePreferenceStore::kFormatVersion) +
                            "; COMMIT;";
    rc = Exec(db, sql.c_str());
    if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0) Exec(db, "ROLLBACK");
    return rc;
}

// Catches text and other non-database files before SQLite opens them: it would otherwise
// touch the -wal and -shm beside them, which must be set aside exactly as they were found.
bool LooksLikeADatabase(const std::filesystem::path& file) {
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    std::error_code ec;
    if (std::filesystem::file_size(file, ec) == 0 || ec) return true;  // empty, or let SQLite report it
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    char header[sizeof kMagic] = {};
    const ssize_t got = ::read(fd, header, sizeof header);
    ::close(fd);
    return got == static_cast<ssize_t>(sizeof header) && std::memcmp(header, kMagic, sizeof header) == 0;
}

void SetPersistentWal(sqlite3* db, bool persist) {
    int flag = persist ? 1 : 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

// SQLite's integrity report spans lines; the log takes one line per event.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

bool ParseInt(const std::string& text, int32_t& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

void SqlitePreferenceStore::ConnectionCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqlitePreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Result(OpenStatus status, std::string reason) {
    OpenResult result;
    result.status = status;
    result.reason = OneLine(std::move(reason));
    return result;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(const std::filesystem::path& file, ILog& log) {
    if (std::string why = CreatePrivateFileIfMissing(file); !why.empty()) return Result(OpenStatus::Unavailable, why);
    if (!LooksLikeADatabase(file)) return Result(OpenStatus::BadSave, "it is not a database file");

    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) return Result(Classify(rc), Describe(db.get(), rc));
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // Until the file is known to be ours, closing must not delete its -wal.
    SetPersistentWal(db.get(), true);

    OpenResult checked = Check(db.get());
    if (checked.status != OpenStatus::Opened) return checked;

    auto store = std::make_unique<SqlitePreferenceStore>(OpenKey{}, file, log, std::move(db));
    std::string error;
    if (!store->Load(error)) return Result(OpenStatus::BadSave, error);
    if (!store->PrepareWrites())
        return Result(OpenStatus::Unavailable,
                      "it cannot be used (" + std::string(sqlite3_errmsg(store->db_.get())) + ")");
    SetPersistentWal(store->db_.get(), false);
    checked.store = std::move(store);
    return checked;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Check(sqlite3* db) {
    int64_t tables = 0;
    int64_t applicationId = 0;
    int64_t formatVersion = 0;
    // The first read parses the header and the schema: damage and foreign files show up here.
    int rc = QueryOne(db, "SELECT count(*) FROM sqlite_schema", nullptr, &tables);
    if (rc == SQLITE_OK) rc = QueryOne(db, "PRAGMA application_id", nullptr, &applicationId);
    if (rc == SQLITE_OK) rc = QueryOne(db, "PRAGMA user_version", nullptr, &formatVersion);
    if (rc != SQLITE_OK) return Result(Classify(rc), Describe(db, rc));
    const bool readOnly = sqlite3_db_readonly(db, "main") == 1;

    if (tables == 0 && applicationId == 0 && formatVersion == 0) {
        // An empty file (new player, or a 0-byte leftover): lay the table down now so the
        // next Flush only has to write values.
        if (readOnly) return Result(OpenStatus::Unavailable, "the file is read-only");
        rc = CreateSchema(db);
        if (rc != SQLITE_OK) return Result(Classify(rc), Describe(db, rc));
        return Result(OpenStatus::Opened, {});
    }
    if (applicationId != kApplicationId) return Result(OpenStatus::BadSave, "it is not an Eggspin save");
    if (formatVersion > kFormatVersion)
        return Result(OpenStatus::Unavailable,
                      "it was written by a newer version of the game (format " + std::to_string(formatVersion) + ")");
    if (formatVersion != kFormatVersion)
        return Result(OpenStatus::BadSave, "it has an unknown format (" + std::to_string(formatVersion) + ")");

    std::string verdict;
    rc = QueryOne(db, "PRAGMA quick_check(1)", &verdict, nullptr);
    if (rc != SQLITE_OK) return Result(Classify(rc), Describe(db, rc));
    if (verdict != "ok") return Result(OpenStatus::BadSave, "it is damaged (" + verdict + ")");

    if (readOnly) return Result(OpenStatus::Unavailable, "the file is read-only");
    rc = SetDurableJournal(db);
    if (rc != SQLITE_OK) return Result(Classify(rc), Describe(db, rc));
    return Result(OpenStatus::Opened, {});
}

SqlitePreferenceStore::SqlitePreferenceStore(OpenKey, std::filesystem::path file, ILog& log, Connection db)
    : file_(std::move(file)), log_(log), db_(std::move(db)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // Statements must be finalized before the connection closes.
    begin_.reset();
    upsert_.reset();
    commit_.reset();
    rollback_.reset();
}

bool SqlitePreferenceStore::Load(std::string& error) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), "SELECT key, value FROM preferences", -1, &raw, nullptr) != SQLITE_OK) {
        error = "it does not hold a profile table (" + std::string(sqlite3_errmsg(db_.get())) + ")";
        return false;
    }
    Statement select(raw);
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        const int keyBytes = sqlite3_column_bytes(select.get(), 0);
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
        const int valueBytes = sqlite3_column_bytes(select.get(), 1);
        if (key == nullptr || value == nullptr) continue;  // the table forbids NULLs; nothing to keep
        values_.insert_or_assign(std::string(key, keyBytes), std::string(value, valueBytes));
    }
    if (rc != SQLITE_DONE) {
        error = Describe(db_.get(), rc);
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::PrepareWrites() {
    const auto prepare = [this](const char* sql, Statement& into) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        into.reset(raw);
        return rc == SQLITE_OK;
    };
    return prepare("BEGIN IMMEDIATE", begin_) &&
           prepare(
               "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
               "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
               upsert_) &&
           prepare("COMMIT", commit_) && prepare("ROLLBACK", rollback_);
}

int32_t SqlitePreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
    auto it = values_.find(key);
    int32_t value = defaultValue;
    if (it == values_.end() || !ParseInt(it->second, value)) return defaultValue;
    return value;
}

void SqlitePreferenceStore::SetInt(std::string_view key, int32_t value) { SetString(key, std::to_string(value)); }

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(defaultValue) : it->second;
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // An unchanged value is already on disk or already pending: the commit can skip it.
        if (it->second == value) return;
        it->second.assign(value);
    } else {
        it = values_.emplace(std::string(key), std::string(value)).first;
    }
    pending_.insert(it->first);
}

bool SqlitePreferenceStore::HasKey(std::string_view key) { return values_.find(key) != values_.end(); }

bool SqlitePreferenceStore::WritePending(std::string& error) {
    sqlite3* db = db_.get();
    const auto step = [&](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
        sqlite3_reset(statement);
        return rc == SQLITE_DONE;
    };
    if (!step(begin_.get())) return false;
    for (const std::string& key : pending_) {
        const std::string& value = values_.find(key)->second;
        sqlite3_bind_text(upsert_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_.get(), 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        const bool written = step(upsert_.get());
        sqlite3_clear_bindings(upsert_.get());
        if (!written) return false;
    }
    return step(commit_.get());
}

bool SqlitePreferenceStore::Flush() {
    if (pending_.empty()) return true;
    std::string error;
    if (!WritePending(error)) {
        // A failed COMMIT can leave the transaction open; close it so the next Flush starts clean.
        if (sqlite3_get_autocommit(db_.get()) == 0) {
            sqlite3_step(rollback_.get());
            sqlite3_reset(rollback_.get());
        }
        if (!reportedFailure_) {
            log_.Error("Could not save the profile to " + file_.string() + " (" + OneLine(error) +
                       "); play goes on and the save is retried at each flush");
            reportedFailure_ = true;
        }
        return false;
    }
    pending_.clear();
    if (reportedFailure_) {
        log_.Info("The profile is saved to " + file_.string() + " again");
        reportedFailure_ = false;
    }
    return true;
}

}  // namespace eggspin
