#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

// One level's data file, assets/levels/<mode>/NN.json, read with the file and the JSON path in
// every error, so a designer's typo names its own place: "levels/escape/03.json: at /cars/2/x:
// expected a number, got "4"".
class LevelData {
public:
    // assets/levels/<mode>/NN.json (two digits, from 00).
    static std::string PathFor(const std::string& mode, int number);
    // The number of consecutive level files from 00.
    static int Count(const std::string& mode);
    // Throws DataError when the file is missing or is not valid JSON.
    static LevelData Load(const std::string& mode, int number);

    LevelData(Value value, std::string file, std::string path = "");

    bool has(const std::string& key) const;
    // A member that must be there.
    LevelData operator[](const std::string& key) const;
    // An element of an array.
    LevelData at(size_t index) const;
    // The elements of an array (an error unless this is one).
    std::vector<LevelData> items() const;
    size_t size() const { return items().size(); }

    float Float() const;
    int Int() const;
    bool Bool() const;
    std::string Text() const;
    glm::vec2 Vec2() const;  // [x, y]
    glm::vec3 Vec3() const;  // [x, y, z]

    // Optional members: the fallback when absent, an error when present with the wrong type.
    float Float(const std::string& key, float fallback) const;
    int Int(const std::string& key, int fallback) const;
    bool Bool(const std::string& key, bool fallback) const;
    std::string Text(const std::string& key, const std::string& fallback) const;

    const Value& raw() const { return value_; }
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    [[noreturn]] void Fail(const std::string& expected) const;

private:
    Value value_;
    std::string file_, path_;
};

}  // namespace engine
