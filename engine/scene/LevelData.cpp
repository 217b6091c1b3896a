/*
 * Reads level files as a tree of typed values, where each node remembers its file and its path
 * from the root. Stepping into a key or an index makes a child node with a longer path, and the
 * typed readers check the value before converting it. A mismatch throws a DataError naming the
 * file, the place and what was found, so a caller can chain lookups without testing each step.
 */
#include "engine/scene/LevelData.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

std::string LevelData::PathFor(const std::string& mode, int number) {
    // Sixteen characters hold ten digits, ".json" and the terminator, enough for any non-negative
    // int; 3 gives "03.json".
    char name[16];
    std::snprintf(name, sizeof name, "%02d.json", number);
    return Assets::Path("levels/" + mode + "/" + name);
}

// Numbering starts at 0 and the count stops at the first gap: with 00, 01 and 03 present the
// result is 2.
int LevelData::Count(const std::string& mode) {
    int n = 0;
    while (std::filesystem::exists(PathFor(mode, n))) ++n;
    return n;
}

LevelData LevelData::Load(const std::string& mode, int number) {
    std::string file = PathFor(mode, number);
    return LevelData(SceneLoader::ReadJsonFile(file), file);
}

LevelData::LevelData(Value value, std::string file, std::string path)
    : value_(std::move(value)), file_(std::move(file)), path_(std::move(path)) {}

// Always throws, and the readers depend on it: the code after their checks assumes the value has
// the right type.
void LevelData::Fail(const std::string& expected) const {
    std::string seen = value_.dump();
    // Keeps the quoted value to 40 characters, 37 plus the dots, so a large object cannot flood
    // the message.
    if (seen.size() > 40) seen = seen.substr(0, 37) + "...";
    throw DataError(file_ + ": at " + (path_.empty() ? "/" : path_) + ": expected " + expected +
                    ", got " + seen);
}

bool LevelData::has(const std::string& key) const {
    return value_.is_object() && value_.contains(key);
}

// A missing key has its own message, because Fail would quote the whole surrounding object. The
// child's path grows by one part, so key "cars", index 2, key "x" reads "/cars/2/x".
LevelData LevelData::operator[](const std::string& key) const {
    if (!value_.is_object()) Fail("an object with \"" + key + "\"");
    auto it = value_.find(key);
    if (it == value_.end())
        throw DataError(file_ + ": at " + (path_.empty() ? "/" : path_) + ": missing \"" + key +
                        "\"");
    return LevelData(*it, file_, path_ + "/" + key);
}

LevelData LevelData::at(size_t index) const {
    if (!value_.is_array() || index >= value_.size())
        Fail("an array with an element " + std::to_string(index));
    return LevelData(value_[index], file_, path_ + "/" + std::to_string(index));
}

// Builds the same paths as at(), so errors inside a loop still name the element; an empty array
// gives an empty list.
std::vector<LevelData> LevelData::items() const {
    if (!value_.is_array()) Fail("an array");
    std::vector<LevelData> out;
    out.reserve(value_.size());
    for (size_t i = 0; i < value_.size(); ++i)
        out.emplace_back(value_[i], file_, path_ + "/" + std::to_string(i));
    return out;
}

float LevelData::Float() const {
    if (!value_.is_number()) Fail("a number");
    double d = value_.get<double>();
    // Checked as a double because converting a value beyond float's range is undefined; 1e39 is
    // refused here. Whole numbers are accepted too.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        Fail("a finite number");
    return static_cast<float>(d);
}

int LevelData::Int() const {
    if (!value_.is_number_integer()) Fail("a whole number");
    // Read into a wider type first, so 3000000000 is reported as out of range instead of being cut
    // down to an int.
    auto i = value_.get<long long>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        Fail("a whole number in range");
    return static_cast<int>(i);
}

bool LevelData::Bool() const {
    if (!value_.is_boolean()) Fail("true or false");
    return value_.get<bool>();
}

std::string LevelData::Text() const {
    if (!value_.is_string()) Fail("a text");
    return value_.get<std::string>();
}

glm::vec2 LevelData::Vec2() const {
    if (!value_.is_array() || value_.size() != 2) Fail("[x, y]");
    // Reading through at() puts the element's index in the path if one of them is not a number.
    return {at(0).Float(), at(1).Float()};
}

glm::vec3 LevelData::Vec3() const {
    if (!value_.is_array() || value_.size() != 3) Fail("[x, y, z]");
    return {at(0).Float(), at(1).Float(), at(2).Float()};
}

// The fallback covers an absent key, or a node that is not an object. A key that is present with
// the wrong type, null included, still throws; the three overloads below follow the same rule.
float LevelData::Float(const std::string& key, float fallback) const {
    return has(key) ? (*this)[key].Float() : fallback;
}
int LevelData::Int(const std::string& key, int fallback) const {
    return has(key) ? (*this)[key].Int() : fallback;
}
bool LevelData::Bool(const std::string& key, bool fallback) const {
    return has(key) ? (*this)[key].Bool() : fallback;
}
std::string LevelData::Text(const std::string& key, const std::string& fallback) const {
    return has(key) ? (*this)[key].Text() : fallback;
}

}  // namespace engine
