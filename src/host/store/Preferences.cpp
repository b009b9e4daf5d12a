// Preferences: the in-memory entry table and its SQLite file.
//
// Every entry lives in one hash map; writes change the map and put the entry
// on a dirty list. Save() writes the dirty list (upserts, deletes of
// tombstones, and a wipe first after DeleteAll) in one transaction. The file
// is one WITHOUT ROWID table (key, type, value) in WAL mode with
// synchronous=FULL, so a commit is on disk when Save() returns and a killed
// process leaves the last committed state behind. A second small table,
// store_meta, counts the saves the file has seen: its age in play, which
// decides whether a copy may replace a backup.
//
// Open checks the file (header, integrity_check, table shape) before trusting
// it. A damaged file and its WAL are renamed aside, never deleted; a backup
// is copied into place through a temporary name, so a crash during recovery
// leaves the damaged name, a missing file beside the intact backup (the next
// open restores it), or the restored file, never a half copy in place.
#include "host/store/Preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <unordered_map>

#include <fmt/format.h>

#include "host/core/Clock.h"
#include "host/core/Log.h"

namespace host {

namespace fs = std::filesystem;

namespace {

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

struct Entry {
    PrefType type = PrefType::Int;
    bool dirty = false;    // differs from the file
    bool deleted = false;  // a tombstone until the delete is saved
    int32_t i = 0;
    float f = 0.0f;
    std::string s;
};

using EntryMap = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

Preferences* g_current = nullptr;

// The WAL is checkpointed every this many pages and cut back to this size, so
// it stays small beside a store of a few pages.
constexpr int kWalCheckpointPages = 32;
constexpr int64_t kWalSizeLimit = 128 * 1024;
// Daily backup generations kept beside "<name>.bak".
constexpr size_t kBackupGenerations = 5;
// The backup is refreshed this often while playing (wall-clock seconds).
constexpr double kBackupSeconds = 300.0;

// Why an open attempt failed: a damaged file is moved aside; anything else
// (no permission, locked, disk full) leaves the file alone.
enum class OpenStatus { Ok, Damaged, Failed };

// A failure of the machine (busy, locked, no memory, no permission, an I/O
// error, a full disk) leaves the file alone; any other failure to read an
// existing file (corrupt pages, not a database, a flipped header field) is damage.
bool IsDamageCode(int rc) {
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
            return false;
        default:
            return true;
    }
}

std::string Stamp() {
    DateTime t = DateTimeFromTicks(Clock::LocalNowTicks());
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

std::string Today() {
    DateTime t = DateTimeFromTicks(Clock::LocalNowTicks());
    return fmt::format("{:04}{:02}{:02}", t.year, t.month, t.day);
}

// "<path>.damaged-<stamp>", with a counter when that name is taken.
std::string FreeName(const std::string& path, const std::string& what) {
    std::string base = path + what + Stamp();
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Renames path and its WAL to a free damaged name; the shared-memory index
// is derived data and is removed. The WAL goes first and comes back when the
// file cannot move: a stale WAL left beside a restored backup would be
// replayed into it. Empty on failure.
std::string MoveAside(const std::string& path, std::string& error) {
    std::string target = FreeName(path, ".damaged-");
    std::error_code ec;
    const bool hasWal = fs::exists(path + "-wal", ec);
    if (hasWal) fs::rename(path + "-wal", target + "-wal", ec);
    if (!ec) fs::rename(path, target, ec);
    if (ec) {
        error = fmt::format("cannot move {} to {}: {}", path, target, ec.message());
        std::error_code back;
        if (hasWal && fs::exists(target + "-wal", back)) fs::rename(target + "-wal", path + "-wal", back);
        return {};
    }
    fs::remove(path + "-shm", ec);
    return target;
}

// Creates an empty file readable by its owner only, when there is none.
// SQLite gives its WAL and index the mode of the main file.
void CreatePrivate(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

// What kind of thing is at path, for a message; empty for a regular file or nothing.
std::string NotAFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
    if (S_ISFIFO(st.st_mode)) return "it is a pipe, not a file";
    if (S_ISSOCK(st.st_mode)) return "it is a socket, not a file";
    return "it is a device, not a file";
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

int64_t FileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

// The local date and time a file was last written, "2026-03-14 09:26".
std::string WrittenAt(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "an unknown time";
    std::tm tm{};
    localtime_r(&st.st_mtime, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &tm);
    return text;
}

// The daily generations "<name>.bak-<yyyymmdd>[...]", newest first.
std::vector<std::string> Generations(const std::string& path) {
    std::vector<std::string> out;
    const fs::path p(path);
    const std::string prefix = p.filename().string() + ".bak-";
    std::error_code ec;
    fs::path folder = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + 8) continue;
        if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                         name.begin() + static_cast<std::ptrdiff_t>(prefix.size() + 8),
                         [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (name.find(".tmp") != std::string::npos || !entry.is_regular_file(ec)) continue;
        out.push_back((p.parent_path() / name).string());
    }
    std::sort(out.begin(), out.end(), std::greater<>());
    return out;
}

// What a copy cut short leaves beside the store: "<name>.restore", and a
// backup's temporary file "<name>.bak….tmp" with the journal SQLite keeps
// beside it while it writes ("….tmp-journal"). None of them is ever read.
std::vector<std::string> InterruptedCopies(const std::string& path) {
    std::vector<std::string> out;
    const fs::path p(path);
    const std::string restore = p.filename().string() + ".restore";
    const std::string backup = p.filename().string() + ".bak";
    std::error_code ec;
    fs::path folder = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const bool copy = name == restore || (name.rfind(backup, 0) == 0 &&
                                              name.find(".tmp", backup.size()) != std::string::npos);
        if (copy && entry.is_regular_file(ec)) out.push_back((p.parent_path() / name).string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The words for a failed write, "disk full" named as such.
std::string WriteFailure(sqlite3* db, int rc) {
    const int err = db ? sqlite3_system_errno(db) : 0;
    const std::string detail = db ? sqlite3_errmsg(db) : "out of memory";
    if ((rc & 0xff) == SQLITE_FULL || err == ENOSPC) return "the disk is full (" + detail + ")";
    if (err == EFBIG) return "the file has reached the size limit for files (" + detail + ")";
    if (err == EROFS) return "the disk is read-only (" + detail + ")";
    if (err == EACCES || err == EPERM || (rc & 0xff) == SQLITE_READONLY)
        return "no permission to write (" + detail + ")";
    return detail;
}

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(m_stmt); }
    int Prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    }
    sqlite3_stmt* get() const { return m_stmt; }
    void Finalize() {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
    void Reset() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    // Steps once and resets; the step's result code.
    int Run() {
        int rc = sqlite3_step(m_stmt);
        Reset();
        return rc;
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// The first column of the first row of sql, as an integer; false on any failure.
bool QueryInt(sqlite3* db, const char* sql, int64_t& out, int* rcOut = nullptr) {
    Statement st;
    int rc = st.Prepare(db, sql);
    if (rc == SQLITE_OK) rc = sqlite3_step(st.get());
    if (rcOut) *rcOut = rc;
    if (rc != SQLITE_ROW) return false;
    out = sqlite3_column_int64(st.get(), 0);
    return true;
}

// How much play a store file holds: its saves and its entries. A file that
// cannot be read holds none.
struct Age {
    bool readable = false;
    int64_t saves = 0;
    int64_t entries = 0;
};

Age AgeOf(const std::string& file) {
    Age age;
    if (!IsFile(file)) return age;
    sqlite3* db = nullptr;
    // Read-write, so that closing takes away the WAL and index a WAL-mode copy makes.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) ==
        SQLITE_OK) {
        age.readable = QueryInt(db, "SELECT count(*) FROM prefs", age.entries);
        if (age.readable && !QueryInt(db, "SELECT value FROM store_meta WHERE name = 'saves'", age.saves))
            age.saves = 0;  // written before the count was kept
    }
    sqlite3_close_v2(db);
    return age;
}

}  // namespace

struct Preferences::Impl {
    EntryMap map;
    std::vector<EntryMap::value_type*> dirty;  // nodes of map; node addresses are stable
    bool clearAll = false;                     // DeleteAll not yet saved
    std::string path;                          // empty: in memory
    double lastTick = 0.0;
    double lastSave = 0.0;
    double lastBackup = 0.0;
    int64_t saves = 0;           // committed saves in the file's life
    int64_t savesAtBackup = -1;  // saves when the backup was last written
    bool failing = false;        // the last save failed
    std::string failure;         // why
    std::string lastGoodSave;    // local time of the last save that worked
    std::function<void()> onSaved;

    sqlite3* db = nullptr;
    Statement begin, commit, rollback, upsert, remove, removeAll, countSave;

    ~Impl() { Close(); }

    void Close() {
        for (Statement* st : {&begin, &commit, &rollback, &upsert, &remove, &removeAll, &countSave})
            st->Finalize();
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    std::string DbError() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    void MarkDirty(EntryMap::value_type& node) {
        if (node.second.dirty) return;
        node.second.dirty = true;
        dirty.push_back(&node);
    }

    // The entry for key, created (and dirty) when missing; fresh tells which.
    EntryMap::value_type& Slot(std::string_view key, bool& fresh) {
        auto it = map.find(key);
        fresh = it == map.end();
        if (fresh) it = map.emplace(std::string(key), Entry{}).first;
        return *it;
    }

    const Entry* Find(std::string_view key) const {
        auto it = map.find(key);
        if (it == map.end() || it->second.deleted) return nullptr;
        return &it->second;
    }

    void Clean() {
        for (auto* node : dirty) {
            node->second.dirty = false;
            if (node->second.deleted) map.erase(map.find(node->first));
        }
        dirty.clear();
        clearAll = false;
    }

    size_t LiveEntries() const {
        size_t n = 0;
        for (const auto& [key, e] : map) n += e.deleted ? 0 : 1;
        return n;
    }

    OpenStatus OpenFile(const std::string& file, std::string& reason);
    bool Load(std::string& reason, OpenStatus& status);
    bool WriteDirty(std::string& why);
    bool Check(std::string& why);
    bool Backup(std::string& error);
    bool CopyTo(const std::string& target, std::string& error);
    void KeepWalOnDisk();
};

// Opens and checks one file; on anything but Ok the connection is closed.
OpenStatus Preferences::Impl::OpenFile(const std::string& file, std::string& reason) {
    Close();
    path = file;
    auto fail = [&](OpenStatus status, std::string why) {
        reason = std::move(why);
        Close();
        return status;
    };
    if (std::string what = NotAFile(file); !what.empty()) return fail(OpenStatus::Failed, what);
    const int64_t sizeOnDisk = FileSize(file);
    if (sizeOnDisk < 0) CreatePrivate(file);
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(OpenStatus::Failed, DbError());
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    if (sqlite3_db_readonly(db, "main") == 1) return fail(OpenStatus::Failed, "the file is read-only");

    // The first statement reads the header: a file that is not SQLite fails
    // here. SQLite takes a file of one byte for an empty one; only a file of
    // no bytes at all is a new store.
    int64_t pages = 0;
    if (!QueryInt(db, "PRAGMA page_count", pages, &rc))
        return fail(IsDamageCode(rc) ? OpenStatus::Damaged : OpenStatus::Failed, DbError());
    if (pages == 0 && sizeOnDisk > 0)
        return fail(OpenStatus::Damaged,
                    fmt::format("not a database ({} byte{})", sizeOnDisk, sizeOnDisk == 1 ? "" : "s"));

    Statement mode;
    rc = mode.Prepare(db, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = sqlite3_step(mode.get());
    if (rc != SQLITE_ROW) return fail(IsDamageCode(rc) ? OpenStatus::Damaged : OpenStatus::Failed, DbError());
    std::string journal = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
    mode.Reset();
    // The file is writable (checked above): a refusal comes from its header.
    if (journal != "wal")
        return fail(sizeOnDisk > 0 ? OpenStatus::Damaged : OpenStatus::Failed,
                    "cannot switch to WAL mode (journal mode " + journal + ")");
    const std::string pragmas = fmt::format(
        "PRAGMA synchronous=FULL; PRAGMA wal_autocheckpoint={}; "
        "PRAGMA journal_size_limit={}",
        kWalCheckpointPages, kWalSizeLimit);
    rc = sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(IsDamageCode(rc) ? OpenStatus::Damaged : OpenStatus::Failed, DbError());

    std::string why;
    if (!Check(why)) {
        Close();
        reason = why;
        return OpenStatus::Damaged;
    }

    rc = sqlite3_exec(
        db,
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
        "WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS store_meta (name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
        "WITHOUT ROWID",
        nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(IsDamageCode(rc) ? OpenStatus::Damaged : OpenStatus::Failed, DbError());

    OpenStatus status = OpenStatus::Ok;
    if (!Load(reason, status)) {
        Close();
        return status;
    }
    saves = 0;
    QueryInt(db, "SELECT value FROM store_meta WHERE name = 'saves'", saves);

    struct {
        Statement* stmt;
        const char* sql;
    } const statements[] = {
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&upsert,
         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&remove, "DELETE FROM prefs WHERE key = ?1"},
        {&removeAll, "DELETE FROM prefs"},
        {&countSave,
         "INSERT INTO store_meta (name, value) VALUES ('saves', ?1) "
         "ON CONFLICT (name) DO UPDATE SET value = excluded.value"},
    };
    for (const auto& s : statements) {
        rc = s.stmt->Prepare(db, s.sql);
        if (rc != SQLITE_OK)
            return fail(IsDamageCode(rc) ? OpenStatus::Damaged : OpenStatus::Failed, DbError());
    }
    return OpenStatus::Ok;
}

// The full check of every page and index; false with the verdict when the
// file is damaged. The store is a few pages: this takes a millisecond or two.
bool Preferences::Impl::Check(std::string& why) {
    Statement check;
    int rc = check.Prepare(db, "PRAGMA integrity_check");
    if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
        why = "integrity check: " + DbError();
        return false;
    }
    std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == "ok") return true;
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    if (verdict.size() > 200) verdict = verdict.substr(0, 200) + "...";
    why = "integrity check: " + verdict;
    return false;
}

// Reads every row into the map. A row of unknown type or with a value of the
// wrong kind is skipped with a warning (it stays in the file until
// overwritten); a table of another shape means this is not our file.
bool Preferences::Impl::Load(std::string& reason, OpenStatus& status) {
    map.clear();
    dirty.clear();
    clearAll = false;
    Statement select;
    int rc = select.Prepare(db, "SELECT key, type, value FROM prefs");
    if (rc != SQLITE_OK) {
        status = (rc & 0xff) == SQLITE_ERROR || IsDamageCode(rc) ? OpenStatus::Damaged : OpenStatus::Failed;
        reason = "not a preferences table: " + DbError();
        return false;
    }
    sqlite3_stmt* st = select.get();
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(st, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        int64_t type = sqlite3_column_int64(st, 1);
        int kind = sqlite3_column_type(st, 2);
        Entry e;
        bool ok = true;
        if (type == static_cast<int>(PrefType::Int) && kind == SQLITE_INTEGER) {
            int64_t v = sqlite3_column_int64(st, 2);
            ok = v >= INT32_MIN && v <= INT32_MAX;
            e.type = PrefType::Int;
            e.i = static_cast<int32_t>(v);
        } else if (type == static_cast<int>(PrefType::Float) &&
                   (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER || kind == SQLITE_NULL)) {
            // SQLite stores a NaN as NULL.
            e.type = PrefType::Float;
            e.f = kind == SQLITE_NULL ? std::nanf("") : static_cast<float>(sqlite3_column_double(st, 2));
        } else if (type == static_cast<int>(PrefType::String) &&
                   (kind == SQLITE_TEXT || kind == SQLITE_BLOB)) {
            e.type = PrefType::String;
            const void* p = sqlite3_column_blob(st, 2);
            e.s.assign(p ? static_cast<const char*>(p) : "",
                       static_cast<size_t>(sqlite3_column_bytes(st, 2)));
        } else {
            ok = false;
        }
        if (!ok) {
            Log::Warning(
                fmt::format("Preferences: {}: entry \"{}\" has type {} and an unreadable value; ignored",
                            path, key.size() <= 64 ? key : key.substr(0, 64) + "...", type));
            continue;
        }
        map.emplace(std::move(key), std::move(e));
    }
    if (rc != SQLITE_DONE) {
        status = IsDamageCode(rc) ? OpenStatus::Damaged : OpenStatus::Failed;
        reason = DbError();
        map.clear();
        return false;
    }
    return true;
}

bool Preferences::Impl::WriteDirty(std::string& why) {
    int rc = begin.Run();
    bool ok = rc == SQLITE_DONE;
    if (ok && clearAll) ok = (rc = removeAll.Run()) == SQLITE_DONE;
    for (size_t n = 0; ok && n < dirty.size(); ++n) {
        const std::string& key = dirty[n]->first;
        const Entry& e = dirty[n]->second;
        if (e.deleted) {
            sqlite3_bind_text(remove.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            ok = (rc = remove.Run()) == SQLITE_DONE;
            continue;
        }
        sqlite3_stmt* st = upsert.get();
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(st, 2, static_cast<int>(e.type));
        switch (e.type) {
            case PrefType::Int:
                sqlite3_bind_int(st, 3, e.i);
                break;
            case PrefType::Float:
                sqlite3_bind_double(st, 3, e.f);
                break;
            case PrefType::String:
                sqlite3_bind_text(st, 3, e.s.data(), static_cast<int>(e.s.size()), SQLITE_STATIC);
                break;
        }
        ok = (rc = upsert.Run()) == SQLITE_DONE;
    }
    if (ok) {
        sqlite3_bind_int64(countSave.get(), 1, saves + 1);
        ok = (rc = countSave.Run()) == SQLITE_DONE;
    }
    if (ok) ok = (rc = commit.Run()) == SQLITE_DONE;
    if (!ok) {
        why = WriteFailure(db, rc);
        if (!sqlite3_get_autocommit(db)) rollback.Run();
        return false;
    }
    ++saves;
    return true;
}

// Copies the open database to target through the backup API. Written as
// target + ".tmp" and renamed, so a crash mid-copy leaves target as it was.
bool Preferences::Impl::CopyTo(const std::string& target, std::string& error) {
    std::string tmp = target + ".tmp";
    std::error_code ec;
    fs::remove(tmp, ec);
    CreatePrivate(tmp);
    sqlite3* dst = nullptr;
    int rc = sqlite3_open_v2(tmp.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", db, "main");
        if (b) {
            rc = sqlite3_backup_step(b, -1);
            int finish = sqlite3_backup_finish(b);
            if (rc == SQLITE_DONE) rc = finish;
        } else {
            rc = sqlite3_errcode(dst);
        }
    }
    if (rc != SQLITE_OK) error = WriteFailure(dst, rc);
    sqlite3_close_v2(dst);
    if (rc == SQLITE_OK) {
        fs::rename(tmp, target, ec);
        if (!ec) return true;
        error = ec.message();
    }
    fs::remove(tmp, ec);
    return false;
}

// Writes "<path>.bak" from the open database, which must have passed Check.
// A backup that holds more play than the store (more saves, or entries where
// the store has none) is not written over: it is kept as a generation first.
// Then the day's generation "<path>.bak-<yyyymmdd>" is written too; the last
// kBackupGenerations of them are kept.
bool Preferences::Impl::Backup(std::string& error) {
    const std::string bak = path + ".bak";
    std::error_code ec;
    const Age old = AgeOf(bak);
    if (old.readable && (saves < old.saves || (LiveEntries() == 0 && old.entries > 0))) {
        const std::string keep = FreeName(path, ".bak-" + Today() + "-kept-");
        fs::rename(bak, keep, ec);
        if (ec) {
            error = fmt::format("the backup holds more play than the store and cannot be kept as {}: {}",
                                keep, ec.message());
            return false;
        }
        Log::Warning(fmt::format(
            "Preferences: the backup {} holds more play than the store ({} saves and {} entries against {} "
            "and {}); kept it as {}",
            bak, old.saves, old.entries, saves, LiveEntries(), keep));
    }
    if (!CopyTo(bak, error)) return false;
    savesAtBackup = saves;

    // The day's generation follows the backup through the day: each one holds the last play of its day.
    const std::string daily = path + ".bak-" + Today();
    std::string dailyError;
    if (!CopyTo(daily, dailyError))
        Log::Warning(fmt::format("Preferences: cannot write the daily backup {}: {}", daily, dailyError));
    std::vector<std::string> generations = Generations(path);
    for (size_t n = kBackupGenerations; n < generations.size(); ++n) fs::remove(generations[n], ec);
    return true;
}

// A WAL deleted from under the open store would take every later save with
// it at the next kill (SQLite keeps writing to the unlinked file). When the
// file is gone, the saves so far are checkpointed into the main file and the
// store reopens with a fresh WAL.
void Preferences::Impl::KeepWalOnDisk() {
    if (!db || IsFile(path + "-wal")) return;
    Log::Warning(
        fmt::format("Preferences: the journal {}-wal was removed while the game ran; moving the saves "
                    "into {} and reopening it",
                    path, path));
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    std::string reason;
    const std::string file = path;
    if (OpenFile(file, reason) != OpenStatus::Ok)
        Log::Warning(fmt::format(
            "Preferences: cannot reopen {}: {}; the saves go on failing until the next start", file, reason));
}

Preferences::Preferences() : m_impl(std::make_unique<Impl>()) {}

Preferences::~Preferences() {
    Impl& im = *m_impl;
    if (IsDirty()) Save();
    // A clean end refreshes the backup from the checked store.
    if (im.db && !im.failing && im.saves != im.savesAtBackup) {
        std::string why;
        if (!im.Check(why))
            Log::Warning(
                fmt::format("Preferences: {} fails its check at the end ({}); the backup is kept as it "
                            "was",
                            im.path, why));
        else if (!im.Backup(why))
            Log::Warning(fmt::format("Preferences: cannot write the backup {}.bak: {}", im.path, why));
    }
    if (g_current == this) g_current = nullptr;
}

std::unique_ptr<Preferences> Preferences::InMemory() {
    return std::unique_ptr<Preferences>(new Preferences());
}

Preferences::OpenResult Preferences::Open(const std::string& path) {
    OpenResult result;
    std::unique_ptr<Preferences> store(new Preferences());
    Impl& im = *store->m_impl;
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);

    auto failed = [&](const std::string& why) {
        result.error = fmt::format("cannot open the preferences store {}: {}", path, why);
        Log::Error("Preferences: " + result.error);
        return std::move(result);
    };

    // A crash inside an earlier recovery or backup leaves a copy under a
    // temporary name; the file it was copied from is still in place.
    for (const std::string& tmp : InterruptedCopies(path)) {
        Log::Info("Preferences: removing " + tmp + ", left by an interrupted copy");
        fs::remove(tmp, ec);
    }
    if (std::string what = NotAFile(path); !what.empty()) return failed(what);

    std::vector<std::string> backups;
    if (IsFile(path + ".bak")) backups.push_back(path + ".bak");
    for (const std::string& g : Generations(path)) backups.push_back(g);

    std::string reason;
    OpenStatus status;
    bool missing = false;
    const int64_t size = FileSize(path);
    if (size < 0 && !backups.empty()) {
        // Deleted, or a crash between moving a damaged file aside and putting
        // the backup in place. Starting empty would write over the backup.
        missing = true;
        status = OpenStatus::Damaged;
        reason = "the file is missing";
    } else if (size == 0 && !backups.empty()) {
        // Emptied from outside (a full disk, a crashed copy): the same.
        status = OpenStatus::Damaged;
        reason = "the file is empty";
    } else {
        if (size < 0 && IsFile(path + "-wal")) {
            // A journal without its file would be replayed into the new one.
            std::string ignored;
            const std::string target = FreeName(path, ".orphan-");
            fs::rename(path + "-wal", target + "-wal", ec);
            fs::remove(path + "-shm", ec);
            Log::Warning(
                fmt::format("Preferences: {}-wal has no store file; moved it to {}-wal", path, target));
        }
        status = im.OpenFile(path, reason);
    }
    if (status == OpenStatus::Failed) return failed(reason);

    if (status == OpenStatus::Damaged) {
        std::string damaged;
        if (missing) {
            // What is left of the old file (a WAL) goes aside with it.
            if (IsFile(path + "-wal")) {
                damaged = FreeName(path, ".damaged-");
                fs::rename(path + "-wal", damaged + "-wal", ec);
            }
            fs::remove(path + "-shm", ec);
        } else {
            std::string moveError;
            damaged = MoveAside(path, moveError);
            if (damaged.empty()) return failed(reason + "; " + moveError);
        }
        result.recovered = true;

        // The backup first, then the daily generations, newest first.
        std::string restoredFrom;
        for (const std::string& source : backups) {
            const std::string tmp = path + ".restore";
            fs::copy_file(source, tmp, fs::copy_options::overwrite_existing, ec);
            if (!ec) fs::permissions(tmp, fs::perms::owner_read | fs::perms::owner_write, ec);
            if (!ec) fs::rename(tmp, path, ec);
            std::string bakReason = ec ? ec.message() : std::string();
            OpenStatus again = ec ? OpenStatus::Failed : im.OpenFile(path, bakReason);
            if (again == OpenStatus::Ok) {
                restoredFrom = source;
                break;
            }
            fs::remove(tmp, ec);
            fs::remove(path, ec);
            fs::remove(path + "-wal", ec);
            fs::remove(path + "-shm", ec);
            // A damaged backup is kept under its own damaged name.
            std::string ignored;
            std::string bakAside = again == OpenStatus::Damaged ? MoveAside(source, ignored) : std::string();
            Log::Error(fmt::format("Preferences: the backup {} cannot be restored ({}){}", source, bakReason,
                                   bakAside.empty() ? "" : "; moved it to " + bakAside));
        }
        const bool restored = !restoredFrom.empty();
        if (!restored) {
            status = im.OpenFile(path, reason);
            if (status != OpenStatus::Ok) return failed(reason);
        }
        const std::string when = restored ? WrittenAt(restoredFrom) : std::string();
        const std::string what = restored ? fmt::format("restored the backup {} of {}", restoredFrom, when)
                                          : std::string("no usable backup, starting empty");
        if (missing)
            Log::Error(fmt::format("Preferences: the store file {} is missing; {}", path, what));
        else
            Log::Error(fmt::format("Preferences: the store file {} is damaged ({}); moved it to {}; {}", path,
                                   reason, damaged, what));
        if (missing && restored)
            result.notice = fmt::format(
                "Your saved progress was missing and has been restored from the last backup, of {}. Play "
                "after "
                "that time is lost.",
                when);
        else if (restored)
            result.notice = fmt::format(
                "Your saved progress was damaged and has been restored from the last backup, of {}. Play "
                "after "
                "that time is lost. The damaged file was moved to {}.",
                when, damaged);
        else if (missing)
            result.notice =
                "Your saved progress was missing and no backup could be restored, so the game starts afresh. "
                "The damaged backups were kept beside it.";
        else
            result.notice = fmt::format(
                "Your saved progress was damaged and no backup could be restored, so the game starts afresh. "
                "The damaged file was kept at {}.",
                damaged);
    }

    // The file passed the full check in OpenFile: a sound source for the backup.
    std::string backupError;
    if (!im.Backup(backupError))
        Log::Warning(fmt::format("Preferences: cannot write the backup {}.bak: {}", path, backupError));
    result.store = std::move(store);
    return result;
}

bool Preferences::KeepGeneration(const std::string& label, std::string& written, std::string& error) {
    written.clear();
    Impl& im = *m_impl;
    if (!im.db) return true;
    if (!Save()) {
        error = "the save could not be written first: " + SaveFailure();
        return false;
    }
    std::string why;
    if (!im.Check(why)) {
        error = "the save fails its check (" + why + ")";
        return false;
    }
    const std::string target = FreeName(im.path, ".bak-") + "-" + label;
    if (!im.CopyTo(target, error)) return false;
    written = target;
    return true;
}

bool Preferences::HasKey(std::string_view key) const {
    return m_impl->Find(key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = m_impl->map.find(key);
    if (it == m_impl->map.end() || it->second.deleted) return;
    it->second.deleted = true;
    it->second.s = std::string();
    m_impl->MarkDirty(*it);
}

void Preferences::DeleteAll() {
    m_impl->map.clear();
    m_impl->dirty.clear();
    m_impl->clearAll = true;
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) const {
    const Entry* e = m_impl->Find(key);
    return e && e->type == PrefType::Int ? e->i : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const Entry* e = m_impl->Find(key);
    return e && e->type == PrefType::Float ? e->f : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const Entry* e = m_impl->Find(key);
    return e && e->type == PrefType::String ? e->s : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int32_t value) {
    bool fresh;
    auto& node = m_impl->Slot(key, fresh);
    Entry& e = node.second;
    if (!fresh && !e.deleted && e.type == PrefType::Int && e.i == value) return;
    if (e.type == PrefType::String) e.s = std::string();
    e.type = PrefType::Int;
    e.i = value;
    e.deleted = false;
    m_impl->MarkDirty(node);
}

void Preferences::SetFloat(std::string_view key, float value) {
    bool fresh;
    auto& node = m_impl->Slot(key, fresh);
    Entry& e = node.second;
    // Bitwise, so that 0 and -0 differ and a NaN is not written again and again.
    if (!fresh && !e.deleted && e.type == PrefType::Float &&
        std::bit_cast<uint32_t>(e.f) == std::bit_cast<uint32_t>(value))
        return;
    if (e.type == PrefType::String) e.s = std::string();
    e.type = PrefType::Float;
    e.f = value;
    e.deleted = false;
    m_impl->MarkDirty(node);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    bool fresh;
    auto& node = m_impl->Slot(key, fresh);
    Entry& e = node.second;
    if (!fresh && !e.deleted && e.type == PrefType::String && e.s == value) return;
    e.type = PrefType::String;
    e.s.assign(value);
    e.deleted = false;
    m_impl->MarkDirty(node);
}

bool Preferences::TypeOf(std::string_view key, PrefType& type) const {
    const Entry* e = m_impl->Find(key);
    if (e) type = e->type;
    return e != nullptr;
}

std::vector<std::string> Preferences::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_impl->map.size());
    for (const auto& [key, e] : m_impl->map)
        if (!e.deleted) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool Preferences::Save() {
    Impl& im = *m_impl;
    im.lastSave = im.lastTick;
    if (!IsDirty()) return true;
    if (im.db) {
        std::string why;
        if (!im.WriteDirty(why)) {
            // One warning when saving stops working, not one a second; the
            // changes stay dirty and every later Save tries again.
            if (!im.failing)
                Log::Warning(
                    fmt::format("Preferences: cannot save to {}: {}; the game keeps trying every "
                                "second, and what changed since {} is not on disk yet",
                                im.path, why, im.lastGoodSave.empty() ? "the start" : im.lastGoodSave));
            im.failing = true;
            im.failure = why;
            return false;
        }
        if (im.failing)
            Log::Warning("Preferences: saving to " + im.path + " works again; everything is on disk");
        im.failing = false;
        im.failure.clear();
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        char text[16];
        std::strftime(text, sizeof text, "%H:%M:%S", &tm);
        im.lastGoodSave = text;
    }
    im.Clean();
    im.KeepWalOnDisk();
    if (im.db && im.onSaved) im.onSaved();
    return true;
}

bool Preferences::SaveFailing() const {
    return m_impl->failing;
}

const std::string& Preferences::SaveFailure() const {
    return m_impl->failure;
}

void Preferences::Tick(double realtimeSeconds) {
    Impl& im = *m_impl;
    // A clock that restarts (a new engine, another clock) is measured from there.
    if (realtimeSeconds < im.lastTick) {
        im.lastSave = realtimeSeconds;
        im.lastBackup = realtimeSeconds;
    }
    im.lastTick = realtimeSeconds;
    if (IsDirty() && realtimeSeconds - im.lastSave >= 1.0) Save();
    // The backup is kept fresh while playing, from a store that passes its check.
    if (im.db && !im.failing && realtimeSeconds - im.lastBackup >= kBackupSeconds) {
        im.lastBackup = realtimeSeconds;
        if (im.saves == im.savesAtBackup) return;
        std::string why;
        if (!im.Check(why))
            Log::Warning(fmt::format("Preferences: {} fails its check ({}); the backup is kept as it was",
                                     im.path, why));
        else if (!im.Backup(why))
            Log::Warning(fmt::format("Preferences: cannot write the backup {}.bak: {}", im.path, why));
    }
}

bool Preferences::IsDirty() const {
    return m_impl->clearAll || !m_impl->dirty.empty();
}

const std::string& Preferences::path() const {
    return m_impl->path;
}

int64_t Preferences::SaveCount() const {
    return m_impl->saves;
}

void Preferences::SetSavedHandler(std::function<void()> handler) {
    m_impl->onSaved = std::move(handler);
}

Preferences* Preferences::Current() {
    return g_current;
}

void Preferences::SetCurrent(Preferences* store) {
    g_current = store;
}

}  // namespace host
