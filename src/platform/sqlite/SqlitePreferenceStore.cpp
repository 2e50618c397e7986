#include "platform/sqlite/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/ProfileDirectory.h"

namespace eggspin {

namespace {

using OpenStatus = SqlitePreferenceStore::OpenStatus;

// Another copy of the game may hold the write lock for a commit (well under a millisecond);
// waiting longer than this would stall a frame for nothing.
constexpr int kBusyTimeoutMs = 250;

// A rollback journal: a 27-key save is two pages, and the journal exists only while a
// commit runs, so the save is one small file between saves (a write-ahead log grows with
// every save until a checkpoint, and its index file stays beside the save for good).
constexpr const char* kJournalMode = "delete";

// Files SQLite keeps beside the save while it works on it.
constexpr const char* kSideSuffixes[] = {"-wal", "-journal", "-shm"};

constexpr const char* kCreateSchema =
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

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

std::filesystem::path Side(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path side = file;
    side += suffix;
    return side;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Why the save cannot be written, in words for the player.
std::string WhyNotWritable(const std::filesystem::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && ::access(file.c_str(), W_OK) != 0) {
        if (errno == EROFS) return "the disk is read-only";
        if (info.st_uid != ::geteuid()) return "the save file belongs to another user";
        return "the save file is read-only";
    }
    if (::access(FolderOf(file).c_str(), W_OK) != 0) {
        if (errno == ENOENT) return "the save folder is gone";
        return errno == EROFS ? "the disk is read-only" : "the save folder is read-only";
    }
    for (const char* suffix : kSideSuffixes) {
        const auto side = Side(file, suffix);
        if (::lstat(side.c_str(), &info) == 0 && ::access(side.c_str(), R_OK | W_OK) != 0)
            return "the save's " + side.filename().string() + " file cannot be written";
    }
    return "the save file cannot be written";
}

std::string SaveProblemOf(sqlite3* db, int rc, const std::filesystem::path& file) {
    const int primary = rc & 0xff;
    const int error = db != nullptr ? sqlite3_system_errno(db) : 0;
    if (primary == SQLITE_FULL || error == ENOSPC) return "the disk is full";
    if (error == EDQUOT) return "the disk quota is used up";
    if (error == EROFS) return "the disk is read-only";
    if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || error == EACCES ||
        error == EPERM)
        return WhyNotWritable(file);
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return "another program is using the save";
    if (primary == SQLITE_IOERR)
        return error != 0 ? std::string("the disk reported an error (") + std::strerror(error) + ")"
                          : "the disk reported an error";
    return sqlite3_errstr(rc);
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

// "file:" URI of a path, every byte that could mean something in a URI escaped.
std::string FileUri(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

bool IsNonEmptyPlainFile(const std::filesystem::path& file) {
    struct stat info {};
    return ::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

// A rollback journal or a write-ahead log that SQLite would play into the save on open.
bool HasSideToReplay(const std::filesystem::path& file) {
    return IsNonEmptyPlainFile(Side(file, "-journal")) || IsNonEmptyPlainFile(Side(file, "-wal"));
}

void Configure(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
}

// Opens `name` with `flags`, never through a link, and sets the connection up as every one is.
int OpenConfigured(const char* name, int flags, SqlitePreferenceStore::Connection& out) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name, &raw, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
    out.reset(raw);
    if (raw != nullptr) Configure(raw);
    return rc;
}

// The connection that writes the save. No-follow: a link in place of the save must not
// send the game's writes elsewhere (the folder's own path is resolved before, so links
// above the save are fine).
int OpenWritingConnection(const std::filesystem::path& file, SqlitePreferenceStore::Connection& out) {
    return OpenConfigured(file.c_str(), SQLITE_OPEN_READWRITE, out);
}

// Reads the file as it stands: no journal or log is looked for, played or made, and no
// lock is taken, so the check cannot change a byte of what it looks at.
int OpenUntouchable(const std::filesystem::path& file, SqlitePreferenceStore::Connection& out) {
    const std::string uri = FileUri(file) + "?immutable=1";
    return OpenConfigured(uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, out);
}

// Reads beside a copy of the game that may be saving: SQLite's shared lock waits out a
// commit. Only for a save in rollback mode with no journal or log beside it, where a
// read-only connection opens, makes and changes nothing else.
int OpenSharedReadOnly(const std::filesystem::path& file, SqlitePreferenceStore::Connection& out) {
    return OpenConfigured(file.c_str(), SQLITE_OPEN_READONLY, out);
}

// In rollback mode, with no journal or log of any kind beside it that SQLite would open.
bool IsInRollbackModeAlone(const std::filesystem::path& file) {
    struct stat info {};
    if (::lstat(Side(file, "-journal").c_str(), &info) == 0 || ::lstat(Side(file, "-wal").c_str(), &info) == 0)
        return false;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    unsigned char versions[2] = {};
    const bool read = ::pread(fd, versions, sizeof versions, 18) == static_cast<ssize_t>(sizeof versions);
    ::close(fd);
    return read && versions[0] == 1 && versions[1] == 1;
}

// Copies a plain file that may be swapped for a FIFO or a device at any moment: opened
// without waiting and without following links, and refused unless it is a plain file.
std::string CopyPlainFile(const std::filesystem::path& from, const std::filesystem::path& to, off_t maxBytes) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return from.filename().string() + ": " + std::strerror(errno);
    struct stat info {};
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(in);
        return from.filename().string() + " is not a plain file";
    }
    if (info.st_size > maxBytes) {
        ::close(in);
        return from.filename().string() + " is far too large to be a save";
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool ok = out >= 0;
    std::vector<char> buffer(65536);
    for (ssize_t n; ok && (n = ::read(in, buffer.data(), buffer.size())) != 0;)
        ok = n > 0 && ::write(out, buffer.data(), static_cast<size_t>(n)) == n;
    const int error = errno;
    ::close(in);
    if (out >= 0) ::close(out);
    return ok ? std::string() : to.filename().string() + ": " + std::strerror(error);
}

// A private folder of its own, removed with everything in it when the check is done.
// In the system's temporary folder, else beside the save.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::filesystem::path& fallback) {
        std::error_code ec;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
        for (const auto& in : {ec ? fallback : temp, fallback}) {
            std::string pattern = (in / ".eggspin-check-XXXXXX").string();
            if (::mkdtemp(pattern.data()) != nullptr) {
                path_ = pattern;
                return;
            }
        }
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A journal can end with the name of a super-journal (a transaction over several files),
// which SQLite opens and deletes after playing the journal back: any file that a journal
// beside the save named would be deleted. The game writes one file and never names one.
bool JournalNamesAnotherFile(const std::filesystem::path& journal) {
    static constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    const int fd = ::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    unsigned char tail[8] = {};
    const bool read = ::fstat(fd, &info) == 0 && info.st_size >= 16 &&
                      ::pread(fd, tail, sizeof tail, info.st_size - 8) == static_cast<ssize_t>(sizeof tail);
    ::close(fd);
    return read && std::memcmp(tail, kJournalMagic, sizeof tail) == 0;
}

// SQLite would create a missing file 0644; the profile is the player's alone.
std::string CreatePrivateFileIfMissing(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        fchmod(fd, 0600);  // exactly 0600 even under an odd umask
        ::close(fd);
        return {};
    }
    if (errno == EEXIST) return {};
    if (errno == ENOSPC) return "the disk is full";
    if (errno == EROFS) return "the disk is read-only";
    return "the save folder is read-only";
}

int SetDurableJournal(sqlite3* db) {
    std::string mode;
    const std::string pragma = std::string("PRAGMA journal_mode=") + kJournalMode;
    int rc = QueryOne(db, pragma.c_str(), &mode, nullptr);
    if (rc != SQLITE_OK) return rc;
    // Leaving write-ahead mode needs the log checkpointed first; SQLite keeps the old mode
    // when it cannot (a full disk), and the next save tries again.
    if (mode != kJournalMode) return SQLITE_BUSY;
    return Exec(db, "PRAGMA synchronous=FULL");
}

int CreateSchema(sqlite3* db) {
    const std::string sql = std::string("BEGIN IMMEDIATE; ") + kCreateSchema +
                            "; PRAGMA application_id=" + std::to_string(SqlitePreferenceStore::kApplicationId) +
                            "; PRAGMA user_version=" + std::to_string(SqlitePreferenceStore::kFormatVersion) +
                            "; COMMIT;";
    const int rc = Exec(db, sql.c_str());
    if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0) Exec(db, "ROLLBACK");
    return rc;
}

uint32_t BigEndian(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

// Reads the database header before SQLite sees the file: text and other files are caught
// here, and so is damage that SQLite reports as an error of its own ("unsupported file
// format") rather than as damage. Empty when the header is sound, else what is wrong.
std::string HeaderDamage(const std::filesystem::path& file) {
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    unsigned char header[100] = {};
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};  // let SQLite report it
    const ssize_t got = ::read(fd, header, sizeof header);
    ::close(fd);
    if (got >= 16 && std::memcmp(header, kMagic, 16) != 0) return "it is not a database file";
    if (got < static_cast<ssize_t>(sizeof header)) return "it is not a database file (cut inside its header)";
    const uint32_t pageSize = BigEndian(header + 16, 2);
    const bool pageSizeOk = pageSize == 1 || (pageSize >= 512 && pageSize <= 32768 && (pageSize & (pageSize - 1)) == 0);
    if (!pageSizeOk) return "its header is damaged (page size " + std::to_string(pageSize) + ")";
    // SQLite reads a file shorter than its first page as empty and would build the game's
    // table on the rest of the old header.
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && info.st_size < (pageSize == 1 ? 65536 : pageSize))
        return "it is cut short (" + std::to_string(info.st_size) + " bytes, less than its first page)";
    if (header[18] < 1 || header[18] > 2 || header[19] < 1 || header[19] > 2)
        return "its header is damaged (file format " + std::to_string(header[18]) + "/" + std::to_string(header[19]) +
               ")";
    if (header[21] != 64 || header[22] != 32 || header[23] != 32) return "its header is damaged (payload fractions)";
    if (const uint32_t schemaFormat = BigEndian(header + 44, 4); schemaFormat > 4)
        return "its header is damaged (schema format " + std::to_string(schemaFormat) + ")";
    if (const uint32_t encoding = BigEndian(header + 56, 4); encoding > 3)
        return "its header is damaged (text encoding " + std::to_string(encoding) + ")";
    return {};
}

// Copies another user's side file into one of ours under the same name, so SQLite can
// write it; the data in it is kept whole.
std::string TakeOver(const std::filesystem::path& side) {
    const std::string name = side.filename().string();
    const int in = ::open(side.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return "the save's " + name + " file belongs to another user";
    const auto copy = Side(side, ".mine");
    ::unlink(copy.c_str());
    const int out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool ok = out >= 0;
    std::vector<char> buffer(65536);
    for (ssize_t n; ok && (n = ::read(in, buffer.data(), buffer.size())) != 0;)
        ok = n > 0 && ::write(out, buffer.data(), static_cast<size_t>(n)) == n;
    ok = ok && ::fsync(out) == 0;
    ::close(in);
    if (out >= 0) ::close(out);
    if (!ok || ::rename(copy.c_str(), side.c_str()) != 0) {
        const int error = errno;
        ::unlink(copy.c_str());
        return error == ENOSPC ? "the disk is full" : "the save's " + name + " file belongs to another user";
    }
    return {};
}

// A save that was read-only once leaves SQLite's side files read-only (and a run under
// another account leaves them to that account); SQLite then opens the save read-only for
// good. Mends them once the save itself is writable; returns why it could not.
std::string MendSideFiles(const std::filesystem::path& file) {
    if (::access(file.c_str(), W_OK) != 0) return {};
    for (const char* suffix : kSideSuffixes) {
        const auto side = Side(file, suffix);
        struct stat info {};
        if (::lstat(side.c_str(), &info) != 0 || ::access(side.c_str(), R_OK | W_OK) == 0) continue;
        const std::string name = side.filename().string();
        if (!S_ISREG(info.st_mode)) return "the save's " + name + " file is not a plain file";
        if (info.st_uid == ::geteuid()) {
            if (::chmod(side.c_str(), 0600) != 0) return "the save's " + name + " file cannot be made writable";
        } else if (std::strcmp(suffix, "-shm") == 0) {
            // Only an index of the log, rebuilt from it on open; no other copy of the game is
            // using it, since this one holds the profile lock.
            if (::unlink(side.c_str()) != 0) return "the save's " + name + " file belongs to another user";
        } else if (std::string why = TakeOver(side); !why.empty()) {
            return why;
        }
    }
    return {};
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

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(const std::filesystem::path& file, ILog& log,
                                                              KeyFilter isKnownKey) {
    return OpenFor(file, log, true, std::move(isKnownKey));
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Read(const std::filesystem::path& file, ILog& log) {
    return OpenFor(file, log, false, {});
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::OpenFor(const std::filesystem::path& file, ILog& log,
                                                                 bool forWriting, KeyFilter isKnownKey) {
    auto store = std::make_unique<SqlitePreferenceStore>(OpenKey{}, file, log);
    store->readOnly_ = !forWriting;
    store->isKnownKey_ = std::move(isKnownKey);
    if (!forWriting) store->problem_ = "the save is only being read";
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) {
        if (errno != ENOENT)
            return Result(OpenStatus::Unavailable, std::string("it cannot be reached (") + std::strerror(errno) + ")");
        store->needsSchema_ = true;
    } else if (S_ISLNK(info.st_mode)) {
        return Result(OpenStatus::BadSave, "it is a symbolic link, which the game does not follow");
    } else if (!S_ISREG(info.st_mode)) {
        return Result(OpenStatus::BadSave, "it is not a file");
    } else if (info.st_size == 0 && !HasSideToReplay(file)) {
        store->needsSchema_ = true;  // a new player, or a 0-byte leftover
    } else {
        // (An empty file with a log is a save whose every page is still in the log.)
        if (info.st_size > 0)
            if (std::string damage = HeaderDamage(file); !damage.empty()) return Result(OpenStatus::BadSave, damage);
        OpenResult checked = store->CheckAndLoad();
        if (checked.status != OpenStatus::Opened) return checked;
    }
    if (forWriting) {
        std::string problem;
        if (!store->Connect(problem)) {
            store->problem_ = problem;
            store->reportedFailure_ = true;  // the caller logs that the save was only read
        }
    }
    OpenResult opened = Result(OpenStatus::Opened, {});
    opened.store = std::move(store);
    return opened;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::CheckAndLoad() {
    // Nothing beside the save to play into it: read the file as it stands.
    if (!HasSideToReplay(file_)) {
        Connection db;
        // The game holds the profile lock: no other copy writes while it reads.
        const bool besideAGame = readOnly_ && IsInRollbackModeAlone(file_);
        const int rc = besideAGame ? OpenSharedReadOnly(file_, db) : OpenUntouchable(file_, db);
        if (rc != SQLITE_OK) return Result(Classify(rc), Describe(db.get(), rc));
        return CheckOpened(db.get());
    }
    // A journal or log beside it (a save cut short, an older version's log, or another
    // database's): it is played into a private copy, and the save is judged by what that
    // gives, so a bad set of files is set aside exactly as it was found.
    if (JournalNamesAnotherFile(Side(file_, "-journal")))
        return Result(OpenStatus::BadSave, "its journal names another file, which the game's saves never do");
    ScratchFolder scratch(FolderOf(file_));
    if (scratch.Path().empty())
        return Result(OpenStatus::Unavailable, "there is no room to check it (no temporary folder can be made)");
    constexpr off_t kMaxCopyBytes = off_t{256} << 20;
    const std::filesystem::path copy = scratch.Path() / file_.filename();
    for (const char* suffix : {"", "-journal", "-wal"}) {
        const auto from = Side(file_, suffix);
        if (*suffix != '\0' && !IsNonEmptyPlainFile(from)) continue;
        if (std::string error = CopyPlainFile(from, Side(copy, suffix), kMaxCopyBytes); !error.empty()) {
            const bool tooLarge = error.find("too large") != std::string::npos;
            return Result(tooLarge ? OpenStatus::BadSave : OpenStatus::Unavailable,
                          "it cannot be checked (" + error + ")");
        }
    }
    Connection db;
    const int rc = OpenWritingConnection(copy, db);
    if (rc != SQLITE_OK) return Result(Classify(rc), Describe(db.get(), rc));
    return CheckOpened(db.get());
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::CheckOpened(sqlite3* db) {
    // The first read parses the header and the schema: damage and foreign files show up here.
    std::vector<std::string> schema;
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema", -1, &raw, nullptr);
    if (rc == SQLITE_OK) {
        Statement entries(raw);
        while ((rc = sqlite3_step(entries.get())) == SQLITE_ROW) {
            std::string entry;
            for (int column = 0; column < 4; ++column) {
                const unsigned char* text = sqlite3_column_text(entries.get(), column);
                entry += text != nullptr ? reinterpret_cast<const char*>(text) : "";
                entry += '\n';
            }
            schema.push_back(std::move(entry));
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    // SQLite gives "unsupported file format" and other plain errors for a schema it cannot
    // parse: in a file that passed the header check, that is damage too.
    if (rc != SQLITE_OK)
        return Result((rc & 0xff) == SQLITE_ERROR ? OpenStatus::BadSave : Classify(rc), Describe(db, rc));

    int64_t pages = 0;
    int64_t applicationId = 0;
    int64_t formatVersion = 0;
    rc = QueryOne(db, "PRAGMA page_count", nullptr, &pages);
    if (rc == SQLITE_OK) rc = QueryOne(db, "PRAGMA application_id", nullptr, &applicationId);
    if (rc == SQLITE_OK) rc = QueryOne(db, "PRAGMA user_version", nullptr, &formatVersion);
    if (rc != SQLITE_OK) return Result(Classify(rc), Describe(db, rc));

    // Not a page yet (a new save that a kill stopped before its first commit): lay the
    // table down at connect. A database with pages but no table is someone else's, or damage.
    if (pages == 0) {
        needsSchema_ = true;
        return Result(OpenStatus::Opened, {});
    }
    if (applicationId != kApplicationId) return Result(OpenStatus::BadSave, "it is not an Eggspin save");
    if (formatVersion > kFormatVersion) {
        OpenResult newer = Result(OpenStatus::Unavailable, "it was written by a newer version of the game (format " +
                                                               std::to_string(formatVersion) + ")");
        newer.forPlayer = "the save is from a newer version of the game";
        return newer;
    }
    if (formatVersion != kFormatVersion)
        return Result(OpenStatus::BadSave, "it has an unknown format (" + std::to_string(formatVersion) + ")");

    // The one table the game writes, exactly as the game makes it: a trigger, an index, a
    // constraint or another table would run or fail on every save.
    const std::string ours = std::string("table\npreferences\npreferences\n") + kCreateSchema + "\n";
    if (schema.size() != 1 || schema[0] != ours) {
        for (const std::string& entry : schema) {
            if (entry == ours) continue;
            const std::string type = entry.substr(0, entry.find('\n'));
            const std::string name = entry.substr(type.size() + 1, entry.find('\n', type.size() + 1) - type.size() - 1);
            return Result(OpenStatus::BadSave, "it holds a " + type + " '" + name + "' that the game never made");
        }
        return Result(OpenStatus::BadSave, "it does not hold a profile table");
    }

    std::string encoding;
    rc = QueryOne(db, "PRAGMA encoding", &encoding, nullptr);
    if (rc != SQLITE_OK) return Result(Classify(rc), Describe(db, rc));
    if (encoding != "UTF-8")
        return Result(OpenStatus::BadSave, "its text is not in the game's encoding (" + encoding + ")");

    std::string verdict;
    rc = QueryOne(db, "PRAGMA quick_check(1)", &verdict, nullptr);
    if (rc != SQLITE_OK) return Result(Classify(rc), Describe(db, rc));
    if (verdict != "ok") return Result(OpenStatus::BadSave, "it is damaged (" + verdict + ")");

    std::string error;
    if (!Load(db, error)) return Result(OpenStatus::BadSave, error);
    return Result(OpenStatus::Opened, {});
}

SqlitePreferenceStore::SqlitePreferenceStore(OpenKey, std::filesystem::path file, ILog& log)
    : file_(std::move(file)), log_(log) {}

SqlitePreferenceStore::~SqlitePreferenceStore() { Disconnect(); }

void SqlitePreferenceStore::Disconnect() {
    // Statements must be finalized before the connection closes.
    begin_.reset();
    upsert_.reset();
    commit_.reset();
    rollback_.reset();
    db_.reset();
}

bool SqlitePreferenceStore::Load(sqlite3* db, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM preferences", -1, &raw, nullptr) != SQLITE_OK) {
        error = "it does not hold a profile table (" + std::string(sqlite3_errmsg(db)) + ")";
        return false;
    }
    Statement select(raw);
    int rc;
    std::string previous;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        // The game writes text only. A scan walks the table's tree in key order, so a key
        // out of order is damage that the quick check does not see: a save would add a second
        // row that the next load reads behind the first.
        if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT ||
            sqlite3_column_type(select.get(), 1) != SQLITE_TEXT) {
            error = "it is damaged (a row that is not text)";
            return false;
        }
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        const int keyBytes = sqlite3_column_bytes(select.get(), 0);
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
        const int valueBytes = sqlite3_column_bytes(select.get(), 1);
        std::string name(key, static_cast<size_t>(keyBytes));
        if (!values_.empty() && name <= previous) {
            error = "it is damaged (its keys are out of order)";
            return false;
        }
        values_.emplace(name, std::string(value, static_cast<size_t>(valueBytes)));
        previous = std::move(name);
    }
    if (rc != SQLITE_DONE) {
        error = Describe(db, rc);
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::Connect(std::string& problem) {
    if (needsSchema_ && !RemakeFolderIfGone(problem)) return false;
    if (std::string why = MendSideFiles(file_); !why.empty()) {
        problem = why;
        return false;
    }
    if (needsSchema_) {
        if (std::string why = CreatePrivateFileIfMissing(file_); !why.empty()) {
            problem = why;
            return false;
        }
    }
    // Each commit makes its journal beside the save: without a writable folder none can be made.
    if (::access(FolderOf(file_).c_str(), W_OK) != 0) {
        problem = WhyNotWritable(file_);
        return false;
    }
    Connection db;
    int rc = OpenWritingConnection(file_, db);
    if (rc == SQLITE_OK && sqlite3_db_readonly(db.get(), "main") == 1) rc = SQLITE_READONLY;
    // The first read rolls back a save that a kill cut short (its copy was checked at open).
    if (rc == SQLITE_OK) rc = QueryOne(db.get(), "SELECT count(*) FROM sqlite_schema", nullptr, nullptr);
    if (rc == SQLITE_OK) rc = SetDurableJournal(db.get());
    if (rc == SQLITE_OK && needsSchema_) rc = CreateSchema(db.get());
    if (rc != SQLITE_OK) {
        problem = SaveProblemOf(db.get(), rc, file_);
        return false;
    }
    if (!PrepareWrites(db.get())) {
        problem = "the save file cannot be written (" + std::string(sqlite3_errmsg(db.get())) + ")";
        Disconnect();
        return false;
    }
    struct stat info {};
    if (::stat(file_.c_str(), &info) == 0) fileIdentity_ = {info.st_dev, info.st_ino};
    db_ = std::move(db);
    needsSchema_ = false;
    CompactIfGrown();
    return true;
}

bool SqlitePreferenceStore::RemakeFolderIfGone(std::string& problem) {
    const std::filesystem::path folder = FolderOf(file_);
    struct stat info {};
    if (::lstat(folder.c_str(), &info) == 0 || errno != ENOENT) return true;
    if (std::string why = ProfileDirectory::Create(folder); !why.empty()) {
        problem = "the save folder is gone and cannot be made again";
        return false;
    }
    // The lock went with the old folder: take it on the new one.
    ProfileLock::Outcome outcome = ProfileLock::Outcome::NotHeld;
    std::string why;
    lock_ = ProfileLock::Acquire(folder, outcome, why);
    if (outcome == ProfileLock::Outcome::InUse) {
        problem = "another copy of the game now plays on this save";
        return false;
    }
    return true;
}

SqlitePreferenceStore::FileState SqlitePreferenceStore::StateOfFile() const {
    struct stat info {};
    if (::lstat(file_.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileState::Gone : FileState::Same;
    if (fileIdentity_ && (info.st_dev != fileIdentity_->first || info.st_ino != fileIdentity_->second))
        return FileState::Replaced;
    return FileState::Same;
}

void SqlitePreferenceStore::WriteAllAgain() {
    Disconnect();
    fileIdentity_.reset();
    needsSchema_ = true;
    for (const auto& [key, value] : values_) pending_.insert(key);
    log_.Warning("The save " + file_.string() +
                 " was removed while the game ran; it is written again from what the game holds");
}

void SqlitePreferenceStore::CompactIfGrown() {
    struct stat info {};
    if (::stat(file_.c_str(), &info) != 0 || info.st_size <= kCompactAboveBytes) return;
    const auto before = static_cast<long long>(info.st_size);
    std::vector<std::string> unknown;
    if (isKnownKey_)
        for (const auto& [key, value] : values_)
            if (!isKnownKey_(key)) unknown.push_back(key);
    int rc = Exec(db_.get(), "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK && !unknown.empty()) {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v2(db_.get(), "DELETE FROM preferences WHERE key = ?1", -1, &raw, nullptr);
        Statement erase(raw);
        for (size_t i = 0; rc == SQLITE_OK && i < unknown.size(); ++i) {
            sqlite3_bind_text(erase.get(), 1, unknown[i].data(), static_cast<int>(unknown[i].size()), SQLITE_STATIC);
            rc = sqlite3_step(erase.get()) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
            sqlite3_reset(erase.get());
        }
    }
    if (rc == SQLITE_OK) rc = Exec(db_.get(), "COMMIT");
    if (rc == SQLITE_OK) rc = Exec(db_.get(), "VACUUM");
    if (rc != SQLITE_OK) {
        if (sqlite3_get_autocommit(db_.get()) == 0) Exec(db_.get(), "ROLLBACK");
        log_.Warning("The save " + file_.string() + " has grown to " + std::to_string(before) +
                     " bytes and could not be compacted now (" + sqlite3_errmsg(db_.get()) + ")");
        return;
    }
    for (const std::string& key : unknown) {
        values_.erase(key);
        pending_.erase(key);
    }
    const long long after = ::stat(file_.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
    log_.Warning("The save " + file_.string() + " had grown to " + std::to_string(before) + " bytes; " +
                 std::to_string(unknown.size()) + " keys the game does not use were dropped and it now takes " +
                 std::to_string(after));
}

bool SqlitePreferenceStore::PrepareWrites(sqlite3* db) {
    const auto prepare = [db](const char* sql, Statement& into) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        into.reset(raw);
        return rc == SQLITE_OK;
    };
    return prepare("BEGIN IMMEDIATE", begin_) && prepare(kUpsert, upsert_) && prepare("COMMIT", commit_) &&
           prepare("ROLLBACK", rollback_);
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

bool SqlitePreferenceStore::WritePending(int& rc) {
    const auto step = [&rc](sqlite3_stmt* statement) {
        rc = sqlite3_step(statement);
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

void SqlitePreferenceStore::Failed(const std::string& problem, const std::string& detail) {
    problem_ = problem;
    if (reportedFailure_) return;
    log_.Error("Could not save the profile to " + file_.string() + " (" + problem +
               (detail.empty() ? "" : ": " + OneLine(detail)) +
               "); play goes on and the save is retried at each flush");
    reportedFailure_ = true;
}

bool SqlitePreferenceStore::Flush() {
    if (readOnly_) return false;
    // A save deleted (or its folder) while the game runs would take every later save with
    // it; one put in its place by someone else (a backup brought back) is theirs to keep.
    switch (needsSchema_ ? FileState::Same : StateOfFile()) {
        case FileState::Gone:
            WriteAllAgain();
            break;
        case FileState::Replaced:
            Disconnect();
            Failed("the save file was replaced by another program", "the game does not write over it");
            return false;
        case FileState::Same:
            break;
    }
    if (!db_) {
        std::string problem;
        if (!Connect(problem)) {
            Failed(problem, {});
            return false;
        }
    }
    if (!pending_.empty()) {
        int rc = SQLITE_OK;
        if (!WritePending(rc)) {
            const std::string detail = sqlite3_errmsg(db_.get());
            const std::string problem = SaveProblemOf(db_.get(), rc, file_);
            // A failed COMMIT can leave the transaction open; close it so the next Flush starts clean.
            if (sqlite3_get_autocommit(db_.get()) == 0) {
                sqlite3_step(rollback_.get());
                sqlite3_reset(rollback_.get());
            }
            // The next save opens the file afresh: whatever went wrong with it may be mended by then.
            Disconnect();
            Failed(problem, detail);
            return false;
        }
        pending_.clear();
    }
    problem_.clear();
    if (reportedFailure_) {
        log_.Info("The profile is saved to " + file_.string() + " again");
        reportedFailure_ = false;
    }
    return true;
}

}  // namespace eggspin
