#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

struct PrefStore::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    void Finalize() {
        sqlite3_finalize(get);
        sqlite3_finalize(put);
        sqlite3_finalize(del);
        get = put = del = nullptr;
    }
};

namespace {
namespace fs = std::filesystem;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
    " ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS meta (name TEXT PRIMARY KEY NOT NULL, value TEXT);"
    "INSERT OR IGNORE INTO meta VALUES ('format', 'curbside-prefs-1');";

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// Why a file or its folder cannot be written, in words a player can act on.
std::string WhyUnwritable(const std::string& path) {
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
        return "the file is read-only";
    const fs::path dir =
        fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
    if (::access(dir.c_str(), W_OK) != 0)
        return "its folder " + Quoted(dir.string()) + " is read-only";
    return "the disk refused the write";
}

// Percent-escapes what an SQLite URI would read as syntax.
std::string UriPath(const std::string& path) {
    std::string out;
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool IsDamage(int rc) { return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB; }
}  // namespace

PrefStore::PrefStore(const std::string& path) : path_(path), st_(new Statements) {
    std::error_code ec;
    hadJournal_ = fs::exists(path_ + "-wal", ec) || fs::exists(path_ + "-shm", ec);
    if (path_ == ":memory:") {
        mode_ = Mode::Memory;
        OpenInMemory(false);
        return;
    }
    std::string why;
    switch (Inspect(&why)) {
        case Verdict::Ours:
            if (!UseSchema() || !Prepare()) StopSaving(WhyUnwritable(path_));
            break;
        case Verdict::Unwritable:
            StopSaving(why);
            break;
        case Verdict::Foreign:
            Close();
            mode_ = Mode::Refused;
            // The caller says so (the game exits with this as its one line).
            problem_ = why;
            OpenInMemory(false);
            break;
        case Verdict::Damaged:
            Close();
            ClosePeek();
            if (!SetAside()) {
                StopSaving("the saved progress at " + Quoted(path_) + " is damaged (" + why +
                           ") and could not be moved aside, so it stays where it is");
                break;
            }
            if (!OpenFile(false) || !UseSchema() || !Prepare()) StopSaving(WhyUnwritable(path_));
            break;
    }
    ClosePeek();
}

PrefStore::~PrefStore() {
    Close();
    ClosePeek();
    delete st_;
}

void PrefStore::ClosePeek() {
    if (peek_) sqlite3_close(peek_);
    peek_ = nullptr;
}

// A failed first write can leave empty journal files that were not there before: take those
// away again, so an unwritable store looks exactly as it did.
void PrefStore::RemoveCreatedJournals() {
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string f = path_ + suffix;
        std::error_code ec;
        if (!hadJournal_ && fs::exists(f, ec) && fs::file_size(f, ec) == 0 && !ec)
            fs::remove(f, ec);
    }
}

void PrefStore::Close() {
    st_->Finalize();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool PrefStore::OpenFile(bool readOnly) {
    Close();
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    return true;
}

// Decides what the file is by reading it, before anything writes to it. Leaves db_ open on the
// file for Ours (read-write) and Unwritable (read-only, when it can be read at all).
PrefStore::Verdict PrefStore::Inspect(std::string* why) {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            *why = "cannot look at " + Quoted(path_) + ": " + std::strerror(errno);
            return Verdict::Unwritable;
        }
        std::error_code ec;
        fs::create_directories(fs::path(path_).parent_path(), ec);
        if (OpenFile(false)) return Verdict::Ours;
        *why = "cannot create " + Quoted(path_) + ": " + WhyUnwritable(path_);
        return Verdict::Unwritable;
    }
    const std::string notOurs = Quoted(path_) + " is not a Curbside preference store";
    if (!S_ISREG(st.st_mode)) {
        *why = notOurs + " (it is not a regular file)";
        return Verdict::Foreign;
    }
    if (st.st_size > 0) {
        char header[16] = {};
        std::ifstream in(path_, std::ios::binary);
        if (!in) {
            *why = "cannot read " + Quoted(path_) + ": " + std::strerror(errno);
            return Verdict::Foreign;
        }
        in.read(header, sizeof header);
        if (in.gcount() != sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0) {
            *why = notOurs + " (it is not a database)";
            return Verdict::Foreign;
        }
    }
    // Only reads until the verdict is in: the file must not change if it is not ours, and
    // nothing may appear beside it. Without a journal left by a crash the file alone holds
    // everything, so it is read as immutable (no locks, no journal files).
    std::error_code ec;
    const bool journalLeft = fs::file_size(path_ + "-wal", ec) > 0 && !ec;
    const std::string uri = journalLeft ? path_ : "file:" + UriPath(path_) + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &peek_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        *why = "cannot open " + Quoted(path_) + ": " + sqlite3_errmsg(peek_);
        return Verdict::Foreign;
    }
    sqlite3_busy_timeout(peek_, 2000);
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(peek_, "SELECT name FROM sqlite_master WHERE type='table'", -1, &q,
                                nullptr);
    std::string tables;
    bool prefs = false;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(q)) != SQLITE_ROW) break;
        const std::string n = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        prefs |= n == "prefs";
        tables += (tables.empty() ? "" : ", ") + n;
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) {
        *why = sqlite3_errstr(rc);
        if (IsDamage(rc)) return Verdict::Damaged;
        // Locked by another copy of the game, or unreadable: keep away from it.
        *why = "cannot read " + Quoted(path_) + ": " + *why;
        return Verdict::Unwritable;
    }
    // A newer version may add tables of its own beside ours; those are left alone.
    if (!tables.empty() && !prefs) {
        *why = notOurs + " (it holds another program's tables: " + tables + ")";
        return Verdict::Foreign;
    }
    bool sound = false;
    if (sqlite3_prepare_v2(peek_, "PRAGMA quick_check", -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW)
        sound = std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) == "ok";
    sqlite3_finalize(q);
    if (!sound) {
        *why = "it fails its integrity check";
        return Verdict::Damaged;
    }
    // Ours: now it may be opened for writing.
    if (!OpenFile(false) || sqlite3_db_readonly(db_, "main") == 1) {
        *why = WhyUnwritable(path_);
        return Verdict::Unwritable;
    }
    return Verdict::Ours;
}

bool PrefStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Our file, writable: WAL + synchronous=FULL, so a returned write is on disk even if the
// machine loses power next. One small write proves the disk takes writes at all.
bool PrefStore::UseSchema() {
    sqlite3_stmt* q = nullptr;
    std::string journal;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW)
        journal = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    sqlite3_finalize(q);
    // Without its journal beside the file (a read-only folder) a write could not be atomic.
    if (journal != "wal") return false;
    return Exec("PRAGMA synchronous=FULL;") && Exec(kSchema) &&
           Exec("INSERT OR REPLACE INTO meta VALUES ('opened', strftime('%s','now'))");
}

bool PrefStore::Prepare() {
    st_->Finalize();
    return sqlite3_prepare_v2(db_, "SELECT kind, ival, fval, sval FROM prefs WHERE key=?1", -1,
                              &st_->get, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs VALUES (?1, ?2, ?3, ?4, ?5)", -1,
                              &st_->put, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key=?1", -1, &st_->del, nullptr) ==
               SQLITE_OK;
}

// A store in memory; with copyFile, first filled with what the open file holds.
void PrefStore::OpenInMemory(bool copyFile) {
    sqlite3* mem = nullptr;
    sqlite3_open(":memory:", &mem);
    st_->Finalize();
    // The read-only look at the file sees what it holds even when writing to it fails.
    if (sqlite3* from = peek_ ? peek_ : db_; copyFile && from) {
        if (sqlite3_backup* b = sqlite3_backup_init(mem, "main", from, "main")) {
            sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
        }
    }
    Close();
    ClosePeek();
    RemoveCreatedJournals();
    db_ = mem;
    Exec(kSchema);
    Prepare();
}

// The file stays as it is; this run plays on from memory with the values it held.
void PrefStore::StopSaving(const std::string& why) {
    mode_ = Mode::Unsaved;
    problem_ = "progress cannot be saved: " + why;
    Log::Error("PREFS", problem_ + "; this run keeps it in memory and " + Quoted(path_) +
                            " is left as it was");
    OpenInMemory(true);
}

std::string PrefStore::AsideName(const std::string& path, const std::string& stamp) {
    std::string target = path + ".damaged-" + stamp;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = path + ".damaged-" + stamp + "-" + std::to_string(n);
    return target;
}

bool PrefStore::SetAside() {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::string target = AsideName(path_, stamp);
    std::error_code ec;
    fs::rename(path_, target, ec);
    if (ec) {
        Log::Error("PREFS", "the damaged saved progress at " + Quoted(path_) +
                                " could not be moved aside to " + Quoted(target) + ": " +
                                ec.message());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code e2;
        if (fs::exists(path_ + suffix, e2)) fs::rename(path_ + suffix, target + suffix, e2);
    }
    setAside_ = target;
    Log::Warn("PREFS", "the saved progress at " + Quoted(path_) + " is damaged; it was kept as " +
                           Quoted(target) + " and the game starts from defaults");
    return true;
}

PrefStore::Kind PrefStore::KindOf(const std::string& key) const {
    if (!db_) return Kind::None;
    sqlite3_stmt* g = st_->get;
    sqlite3_reset(g);
    sqlite3_bind_text(g, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Kind k =
        sqlite3_step(g) == SQLITE_ROW ? static_cast<Kind>(sqlite3_column_int(g, 0)) : Kind::None;
    sqlite3_reset(g);
    return k;
}

int PrefStore::GetInt(const std::string& key, int fallback) const {
    if (!db_) return fallback;
    sqlite3_stmt* g = st_->get;
    sqlite3_reset(g);
    sqlite3_bind_text(g, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int v = fallback;
    if (sqlite3_step(g) == SQLITE_ROW && sqlite3_column_int(g, 0) == static_cast<int>(Kind::Int))
        v = static_cast<int>(sqlite3_column_int64(g, 1));
    sqlite3_reset(g);
    return v;
}

float PrefStore::GetFloat(const std::string& key, float fallback) const {
    if (!db_) return fallback;
    sqlite3_stmt* g = st_->get;
    sqlite3_reset(g);
    sqlite3_bind_text(g, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    float v = fallback;
    if (sqlite3_step(g) == SQLITE_ROW && sqlite3_column_int(g, 0) == static_cast<int>(Kind::Float))
        v = static_cast<float>(sqlite3_column_double(g, 2));
    sqlite3_reset(g);
    return v;
}

std::string PrefStore::GetString(const std::string& key, const std::string& fallback) const {
    if (!db_) return fallback;
    sqlite3_stmt* g = st_->get;
    sqlite3_reset(g);
    sqlite3_bind_text(g, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::string v = fallback;
    if (sqlite3_step(g) == SQLITE_ROW && sqlite3_column_int(g, 0) == static_cast<int>(Kind::Text)) {
        const unsigned char* t = sqlite3_column_text(g, 3);
        v.assign(t ? reinterpret_cast<const char*>(t) : "", sqlite3_column_bytes(g, 3));
    }
    sqlite3_reset(g);
    return v;
}

// Runs one write; when the file refuses it mid-run (a full disk, a folder gone read-only) the
// run goes on from memory with the write applied there. True only when the write is saved.
template <class F>
bool PrefStore::Write(const std::string& what, F&& write) {
    if (!db_) return false;
    const int rc = write();
    if (rc == SQLITE_DONE || rc == SQLITE_OK) return mode_ == Mode::File || mode_ == Mode::Memory;
    if (mode_ == Mode::File) {
        StopSaving(what + " failed (" + std::string(sqlite3_errstr(rc)) + ")");
        write();
    }
    return false;
}

bool PrefStore::Put(const std::string& key, Kind kind, long long i, double f,
                    const std::string* s) {
    return Write("writing \"" + key + "\"", [&] {
        sqlite3_stmt* p = st_->put;
        sqlite3_reset(p);
        sqlite3_bind_text(p, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(p, 2, static_cast<int>(kind));
        sqlite3_bind_int64(p, 3, i);
        sqlite3_bind_double(p, 4, f);
        if (s)
            sqlite3_bind_text(p, 5, s->c_str(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(p, 5);
        const int rc = sqlite3_step(p);
        sqlite3_reset(p);
        return rc;
    });
}

bool PrefStore::SetInt(const std::string& key, int value) {
    return Put(key, Kind::Int, value, 0, nullptr);
}
bool PrefStore::SetFloat(const std::string& key, float value) {
    return Put(key, Kind::Float, 0, value, nullptr);
}
bool PrefStore::SetString(const std::string& key, const std::string& value) {
    return Put(key, Kind::Text, 0, 0, &value);
}
bool PrefStore::HasKey(const std::string& key) const { return KindOf(key) != Kind::None; }

bool PrefStore::DeleteKey(const std::string& key) {
    return Write("deleting \"" + key + "\"", [&] {
        sqlite3_reset(st_->del);
        sqlite3_bind_text(st_->del, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st_->del);
        sqlite3_reset(st_->del);
        return rc;
    });
}

bool PrefStore::DeleteAll() {
    return Write("erasing every key",
                 [&] { return sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr); });
}

void PrefStore::Save() {
    if (db_ && mode_ == Mode::File)
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace engine
