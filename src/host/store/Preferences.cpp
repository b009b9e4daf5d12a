// Preferences: the in-memory entry table and its SQLite file.
//
// Every entry lives in one hash map; writes change the map and put the entry
// on a dirty list. Save() writes the dirty list (upserts, deletes of
// tombstones, and a wipe first after DeleteAll) in one transaction. The file
// is one WITHOUT ROWID table (key, type, value) in WAL mode with
// synchronous=FULL, so a commit is on disk when Save() returns and a killed
// process leaves the last committed state behind.
//
// Open checks the file (header, quick_check, table shape) before trusting it.
// A damaged file and its WAL are renamed aside, never deleted; the backup is
// copied into place through a temporary name, so a crash during recovery
// leaves either the damaged name or the restored file, not a half copy.
#include "host/store/Preferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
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

// Why an open attempt failed: a damaged file is moved aside; anything else
// (no permission, locked, disk full) leaves the file alone.
enum class OpenStatus { Ok, Damaged, Failed };

bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::string Stamp() {
    DateTime t = DateTimeFromTicks(Clock::LocalNowTicks());
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// "<path>.damaged-<stamp>", with a counter when that name is taken.
std::string FreeDamagedName(const std::string& path) {
    std::string base = path + ".damaged-" + Stamp();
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
    std::string target = FreeDamagedName(path);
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

}  // namespace

struct Preferences::Impl {
    EntryMap map;
    std::vector<EntryMap::value_type*> dirty;  // nodes of map; node addresses are stable
    bool clearAll = false;                     // DeleteAll not yet saved
    std::string path;                          // empty: in memory
    double lastTick = 0.0;
    double lastSave = 0.0;

    sqlite3* db = nullptr;
    Statement begin, commit, rollback, upsert, remove, removeAll;

    ~Impl() { Close(); }

    void Close() {
        for (Statement* st : {&begin, &commit, &rollback, &upsert, &remove, &removeAll}) st->Finalize();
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

    OpenStatus OpenFile(const std::string& file, std::string& reason);
    bool Load(std::string& reason, OpenStatus& status);
    bool WriteDirty();
    bool Backup(std::string& error);
};

// Opens and checks one file; on anything but Ok the connection is closed.
OpenStatus Preferences::Impl::OpenFile(const std::string& file, std::string& reason) {
    Close();
    path = file;
    int rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](OpenStatus status, std::string why) {
        reason = std::move(why);
        Close();
        return status;
    };
    if (rc != SQLITE_OK) return fail(OpenStatus::Failed, DbError());
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);

    // The first statement reads the header: a file that is not SQLite fails here.
    Statement mode;
    rc = mode.Prepare(db, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = sqlite3_step(mode.get());
    if (rc != SQLITE_ROW) return fail(IsDamageCode(rc) ? OpenStatus::Damaged : OpenStatus::Failed, DbError());
    std::string journal = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
    mode.Reset();
    if (journal != "wal")
        return fail(OpenStatus::Failed, "cannot switch to WAL mode (journal mode " + journal + ")");
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(IsDamageCode(rc) ? OpenStatus::Damaged : OpenStatus::Failed, DbError());

    Statement check;
    rc = check.Prepare(db, "PRAGMA quick_check");
    if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return fail(IsDamageCode(rc) ? OpenStatus::Damaged : OpenStatus::Failed, DbError());
    std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    check.Reset();
    if (verdict != "ok") {
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        return fail(OpenStatus::Damaged, "integrity check: " + verdict);
    }

    rc = sqlite3_exec(
        db,
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
        "WITHOUT ROWID",
        nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(IsDamageCode(rc) ? OpenStatus::Damaged : OpenStatus::Failed, DbError());

    OpenStatus status = OpenStatus::Ok;
    if (!Load(reason, status)) {
        Close();
        return status;
    }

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
    };
    for (const auto& s : statements) {
        rc = s.stmt->Prepare(db, s.sql);
        if (rc != SQLITE_OK) return fail(OpenStatus::Failed, DbError());
    }
    return OpenStatus::Ok;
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
                            path, key, type));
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

bool Preferences::Impl::WriteDirty() {
    if (begin.Run() != SQLITE_DONE) return false;
    bool ok = true;
    if (clearAll) ok = removeAll.Run() == SQLITE_DONE;
    for (size_t n = 0; ok && n < dirty.size(); ++n) {
        const std::string& key = dirty[n]->first;
        const Entry& e = dirty[n]->second;
        if (e.deleted) {
            sqlite3_bind_text(remove.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            ok = remove.Run() == SQLITE_DONE;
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
        ok = upsert.Run() == SQLITE_DONE;
    }
    if (ok) ok = commit.Run() == SQLITE_DONE;
    if (!ok) {
        std::string why = DbError();
        if (!sqlite3_get_autocommit(db)) rollback.Run();
        Log::Error(fmt::format("Preferences: saving {} failed: {}; the changes are kept and tried again",
                               path, why));
    }
    return ok;
}

// Copies the open database to "<path>.bak" through a temporary file, so a
// crash mid-copy keeps the previous backup.
bool Preferences::Impl::Backup(std::string& error) {
    std::string bak = path + ".bak";
    std::string tmp = bak + ".tmp";
    std::error_code ec;
    fs::remove(tmp, ec);
    sqlite3* dst = nullptr;
    int rc = sqlite3_open_v2(tmp.c_str(), &dst,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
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
    if (rc != SQLITE_OK) error = dst ? sqlite3_errmsg(dst) : "out of memory";
    sqlite3_close_v2(dst);
    if (rc == SQLITE_OK) {
        fs::rename(tmp, bak, ec);
        if (!ec) return true;
        error = ec.message();
    }
    fs::remove(tmp, ec);
    return false;
}

Preferences::Preferences() : m_impl(std::make_unique<Impl>()) {}

Preferences::~Preferences() {
    if (IsDirty()) Save();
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

    std::string reason;
    OpenStatus status;
    // A file emptied from outside (a full disk, a crashed copy) while a backup
    // exists is damage: opening it as a new store would overwrite that backup
    // with nothing at the next successful open.
    if (fs::exists(path, ec) && fs::file_size(path, ec) == 0 && !ec && fs::exists(path + ".bak", ec) &&
        fs::file_size(path + ".bak", ec) > 0 && !ec) {
        status = OpenStatus::Damaged;
        reason = "the file is empty";
    } else {
        status = im.OpenFile(path, reason);
    }
    if (status == OpenStatus::Failed) return failed(reason);

    if (status == OpenStatus::Damaged) {
        std::string moveError;
        std::string damaged = MoveAside(path, moveError);
        if (damaged.empty()) return failed(reason + "; " + moveError);
        result.recovered = true;

        std::string bak = path + ".bak";
        bool restored = false;
        if (fs::exists(bak, ec)) {
            std::string tmp = path + ".restore";
            fs::copy_file(bak, tmp, fs::copy_options::overwrite_existing, ec);
            if (!ec) fs::rename(tmp, path, ec);
            std::string bakReason = ec ? ec.message() : std::string();
            OpenStatus again = ec ? OpenStatus::Failed : im.OpenFile(path, bakReason);
            restored = again == OpenStatus::Ok;
            if (!restored) {
                fs::remove(tmp, ec);
                fs::remove(path, ec);
                fs::remove(path + "-wal", ec);
                fs::remove(path + "-shm", ec);
                // The backup is the only other copy: keep it under its own damaged name.
                std::string ignored;
                std::string bakAside = again == OpenStatus::Damaged ? MoveAside(bak, ignored) : std::string();
                Log::Error(fmt::format("Preferences: the backup {} cannot be restored ({}){}", bak, bakReason,
                                       bakAside.empty() ? "" : "; moved it to " + bakAside));
            }
        }
        if (!restored) {
            status = im.OpenFile(path, reason);
            if (status != OpenStatus::Ok) return failed(reason);
        }
        Log::Error(fmt::format("Preferences: the store file {} is damaged ({}); moved it to {}; {}", path,
                               reason, damaged,
                               restored ? "restored the backup " + bak : "no usable backup, starting empty"));
        result.notice =
            restored ? fmt::format(
                           "Your saved progress was damaged and has been restored from the last backup. "
                           "The damaged file was moved to {}.",
                           damaged)
                     : fmt::format(
                           "Your saved progress was damaged and no backup could be restored, so the game "
                           "starts afresh. The damaged file was kept at {}.",
                           damaged);
    }

    std::string backupError;
    if (!im.Backup(backupError))
        Log::Warning(fmt::format("Preferences: cannot write the backup {}.bak: {}", path, backupError));
    result.store = std::move(store);
    return result;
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
    if (im.db && !im.WriteDirty()) return false;
    im.Clean();
    return true;
}

void Preferences::Tick(double realtimeSeconds) {
    Impl& im = *m_impl;
    // The frame clock restarts with a new engine; measure from there.
    if (realtimeSeconds < im.lastTick) im.lastSave = realtimeSeconds;
    im.lastTick = realtimeSeconds;
    if (IsDirty() && realtimeSeconds - im.lastSave >= 1.0) Save();
}

bool Preferences::IsDirty() const {
    return m_impl->clearAll || !m_impl->dirty.empty();
}

const std::string& Preferences::path() const {
    return m_impl->path;
}

Preferences* Preferences::Current() {
    return g_current;
}

void Preferences::SetCurrent(Preferences* store) {
    g_current = store;
}

}  // namespace host
