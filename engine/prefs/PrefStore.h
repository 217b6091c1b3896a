#pragma once
#include <string>

struct sqlite3;

namespace engine {

// Ints, floats and texts by case-sensitive key in SQLite. Every write is committed before it
// returns, so a crash or a kill loses nothing that was written. A damaged or foreign file is
// moved aside with a time stamp and the store starts empty.
class PrefStore {
public:
    // ":memory:" keeps nothing.
    explicit PrefStore(const std::string& path);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    bool ok() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    // Where a damaged file was moved, when that happened at open.
    const std::string& setAside() const { return setAside_; }

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes are already durable; this checkpoints the journal into the main file.
    void Save();

    enum class Kind { None = 0, Int = 1, Float = 2, Text = 3 };
    Kind KindOf(const std::string& key) const;

private:
    bool Open();
    bool Check();
    void SetAside();
    void Put(const std::string& key, Kind kind, long long i, double f, const std::string* s);
    std::string path_;
    std::string setAside_;
    sqlite3* db_ = nullptr;
    struct Statements;
    Statements* st_ = nullptr;
};

}  // namespace engine
