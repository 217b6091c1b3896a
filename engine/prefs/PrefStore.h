#pragma once
#include <string>

struct sqlite3;

namespace engine {

// Ints, floats and texts by case-sensitive key in SQLite. Every write is committed before it
// returns, so a crash or a kill loses nothing that was written.
//
// Opening looks at the file before changing anything:
// - a file that is not our store (a text file, a device, another program's database) is
//   refused and left exactly as it was;
// - our store that cannot be written (read-only file or folder, full disk) is read into
//   memory: the game plays with the saved values and the file keeps them for later;
// - only a store that is really damaged is moved aside (with a time stamp) and replaced.
class PrefStore {
public:
    enum class Mode {
        File,     // saved to the file as each write returns
        Memory,   // ":memory:" asked for: nothing is kept, by design
        Unsaved,  // the file could not be written: values live in memory for this run
        Refused,  // not our file, left untouched; reads give defaults, writes are kept in memory
    };

    // ":memory:" keeps nothing.
    explicit PrefStore(const std::string& path);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    bool ok() const { return db_ != nullptr; }
    Mode mode() const { return mode_; }
    // Why the store is Unsaved or Refused, in the game's words; "" otherwise.
    const std::string& problem() const { return problem_; }
    const std::string& path() const { return path_; }
    // Where a damaged file was moved, when that happened at open.
    const std::string& setAside() const { return setAside_; }

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    // Each write returns true once it is saved (or, for ":memory:", kept). False: the value is
    // kept for this run only, the reason is in problem() and the log.
    bool SetInt(const std::string& key, int value);
    bool SetFloat(const std::string& key, float value);
    bool SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    bool DeleteKey(const std::string& key);
    bool DeleteAll();
    // Writes are already durable; this checkpoints the journal into the main file.
    void Save();

    enum class Kind { None = 0, Int = 1, Float = 2, Text = 3 };
    Kind KindOf(const std::string& key) const;

    // A fresh name beside `path` for a damaged file: path.damaged-STAMP, then -1, -2, ...
    static std::string AsideName(const std::string& path, const std::string& stamp);

private:
    enum class Verdict { Ours, Foreign, Damaged, Unwritable };
    Verdict Inspect(std::string* why);
    bool OpenFile(bool readOnly);
    bool UseSchema();
    bool Prepare();
    void OpenInMemory(bool copyFile);
    bool SetAside();
    void StopSaving(const std::string& why);
    bool Exec(const char* sql);
    template <class F>
    bool Write(const std::string& what, F&& write);
    bool Put(const std::string& key, Kind kind, long long i, double f, const std::string* s);
    void Close();
    void ClosePeek();
    void RemoveCreatedJournals();
    std::string path_;
    std::string setAside_;
    std::string problem_;
    Mode mode_ = Mode::File;
    sqlite3* db_ = nullptr;
    sqlite3* peek_ = nullptr;  // read-only look at the file while it is being judged
    bool hadJournal_ = false;
    struct Statements;
    Statements* st_ = nullptr;
};

}  // namespace engine
