#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>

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
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
    " ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS meta (name TEXT PRIMARY KEY NOT NULL, value TEXT);"
    "INSERT OR IGNORE INTO meta VALUES ('format', 'curbside-prefs-1');";
}

PrefStore::PrefStore(const std::string& path) : path_(path), st_(new Statements) {
    if (!Open()) {
        // One more try from a clean file: the player keeps playing, the old file is kept.
        if (path_ != ":memory:") {
            SetAside();
            Open();
        }
    }
    if (!db_) Log::Error("PREFS", "cannot open the preference store at " + path_ + "; progress will not be saved");
}

PrefStore::~PrefStore() {
    st_->Finalize();
    delete st_;
    if (db_) sqlite3_close(db_);
}

bool PrefStore::Open() {
    if (path_ != ":memory:") {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    }
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    if (!Check()) {
        st_->Finalize();
        sqlite3_close(db_);
        db_ = nullptr;
        if (path_ == ":memory:") return false;
        SetAside();
        if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
            !Check()) {
            st_->Finalize();
            sqlite3_close(db_);
            db_ = nullptr;
            return false;
        }
    }
    return true;
}

// True when the file is our store (or empty) and sound; prepares the statements.
bool PrefStore::Check() {
    char* err = nullptr;
    // WAL + synchronous=FULL: a returned write is on disk even if the machine loses power next.
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, &err) != SQLITE_OK) {
        sqlite3_free(err);
        return false;
    }
    bool sound = false;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
        sound = std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) == "ok";
    sqlite3_finalize(q);
    if (!sound) return false;
    // A file with tables but not ours is someone else's: leave it alone.
    int tables = 0, ours = 0;
    if (sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type='table'", -1, &q, nullptr) == SQLITE_OK) {
        while (sqlite3_step(q) == SQLITE_ROW) {
            std::string n = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            ++tables;
            ours += (n == "prefs" || n == "meta");
        }
    }
    sqlite3_finalize(q);
    if (tables > 0 && ours != tables) return false;
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, &err) != SQLITE_OK) {
        sqlite3_free(err);
        return false;
    }
    st_->Finalize();
    return sqlite3_prepare_v2(db_, "SELECT kind, ival, fval, sval FROM prefs WHERE key=?1", -1, &st_->get, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs VALUES (?1, ?2, ?3, ?4, ?5)", -1, &st_->put, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key=?1", -1, &st_->del, nullptr) == SQLITE_OK;
}

void PrefStore::SetAside() {
    namespace fs = std::filesystem;
    if (!fs::exists(path_)) return;
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string target = path_ + ".damaged-" + stamp;
    for (int n = 1; fs::exists(target); ++n) target = path_ + ".damaged-" + stamp + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path_, target, ec);
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(path_ + suffix)) fs::rename(path_ + suffix, target + suffix, ec);
    setAside_ = target;
    Log::Warn("PREFS", "the saved progress at " + path_ + " could not be read; it was kept as " + target +
                           " and the game starts from defaults");
}

PrefStore::Kind PrefStore::KindOf(const std::string& key) const {
    if (!db_) return Kind::None;
    sqlite3_stmt* g = st_->get;
    sqlite3_reset(g);
    sqlite3_bind_text(g, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Kind k = sqlite3_step(g) == SQLITE_ROW ? static_cast<Kind>(sqlite3_column_int(g, 0)) : Kind::None;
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

void PrefStore::Put(const std::string& key, Kind kind, long long i, double f, const std::string* s) {
    if (!db_) return;
    sqlite3_stmt* p = st_->put;
    sqlite3_reset(p);
    sqlite3_bind_text(p, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(p, 2, static_cast<int>(kind));
    sqlite3_bind_int64(p, 3, i);
    sqlite3_bind_double(p, 4, f);
    if (s) sqlite3_bind_text(p, 5, s->c_str(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    else sqlite3_bind_null(p, 5);
    if (sqlite3_step(p) != SQLITE_DONE) Log::Error("PREFS", std::string("write failed: ") + sqlite3_errmsg(db_));
    sqlite3_reset(p);
}

void PrefStore::SetInt(const std::string& key, int value) { Put(key, Kind::Int, value, 0, nullptr); }
void PrefStore::SetFloat(const std::string& key, float value) { Put(key, Kind::Float, 0, value, nullptr); }
void PrefStore::SetString(const std::string& key, const std::string& value) { Put(key, Kind::Text, 0, 0, &value); }
bool PrefStore::HasKey(const std::string& key) const { return KindOf(key) != Kind::None; }

void PrefStore::DeleteKey(const std::string& key) {
    if (!db_) return;
    sqlite3_reset(st_->del);
    sqlite3_bind_text(st_->del, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(st_->del);
    sqlite3_reset(st_->del);
}

void PrefStore::DeleteAll() {
    if (db_) sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
}

void PrefStore::Save() {
    if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace engine
