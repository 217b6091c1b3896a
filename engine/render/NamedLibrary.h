/*
 * Maps names to shared, immutable assets, looking first among stored items and then in a fixed
 * list of makers. A made built-in is stored beside the registered ones, so registering under its
 * name replaces it. One mutex guards the stored items and the warned names.
 */
#pragma once
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Shared assets by short name: built-ins made on first use, plus whatever code registers.
// Meshes and textures both keep their libraries this way.
template <class T>
class NamedLibrary {
public:
    struct Builtin {
        const char* name;
        T (*make)();
    };

    NamedLibrary(const char* kind, std::vector<Builtin> builtins)
        : kind_(kind), builtins_(std::move(builtins)) {}

    // The asset registered under `name`, or null with a one-time warning.
    std::shared_ptr<const T> Get(const std::string& name) {
        // Held while the maker runs, so two threads cannot build the same item twice. A maker must
        // not call back into this library, as the mutex is not recursive.
        std::lock_guard lock(mutex_);
        if (auto it = items_.find(name); it != items_.end()) return it->second;
        if (const Builtin* b = FindBuiltin(name)) {
            auto item = std::make_shared<const T>(b->make());
            items_[name] = item;
            return item;
        }
        // insert reports true only for a new name, which limits the warning to once until Reset.
        if (warned_.insert(name).second)
            std::fprintf(stderr, "%s: nothing named \"%s\"; register it or use a built-in name\n",
                         kind_, name.c_str());
        return nullptr;
    }
    bool Has(const std::string& name) {
        std::lock_guard lock(mutex_);
        return items_.count(name) > 0 || FindBuiltin(name) != nullptr;
    }
    void Register(const std::string& name, std::shared_ptr<const T> item) {
        std::lock_guard lock(mutex_);
        items_[name] = std::move(item);
    }
    // Needs no lock: the built-in list does not change after construction.
    std::vector<std::string> BuiltinNames() const {
        std::vector<std::string> out;
        for (const auto& b : builtins_) out.push_back(b.name);
        return out;
    }
    void Reset() {
        std::lock_guard lock(mutex_);
        items_.clear();
        warned_.clear();
    }

private:
    const Builtin* FindBuiltin(const std::string& name) const {
        for (const auto& b : builtins_)
            if (name == b.name) return &b;
        return nullptr;
    }
    // Kept as a pointer, not copied, so the text must outlive the library.
    const char* kind_;
    std::vector<Builtin> builtins_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const T>> items_;
    std::set<std::string> warned_;
};

}  // namespace engine
