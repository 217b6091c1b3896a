#include "game/modes/drawline/DrawlineLevelData.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Value.h"

namespace game {

using engine::DataError;
using engine::Value;

namespace {

float Number(const Value& obj, const char* key, float fallback, const std::string& at) {
    if (!obj.contains(key)) return fallback;
    if (!obj[key].is_number()) throw DataError(at + "." + key + ": expected a number");
    return obj[key].get<float>();
}

glm::vec2 Point(const Value& obj, const std::string& at) {
    if (!obj.is_object()) throw DataError(at + ": expected {\"x\": .., \"z\": ..}");
    if (!obj.contains("x") || !obj.contains("z")) throw DataError(at + ": needs both x and z");
    return {Number(obj, "x", 0.0f, at), Number(obj, "z", 0.0f, at)};
}

const Value& Array(const Value& doc, const char* key, const std::string& at) {
    static const Value empty = Value::array();
    if (!doc.contains(key)) return empty;
    if (!doc[key].is_array()) throw DataError(at + "." + key + ": expected a list");
    return doc[key];
}

}  // namespace

DrawlineLevelData DrawlineLevelData::Parse(const std::string& jsonText, const std::string& where) {
    Value doc;
    try {
        doc = Value::parse(jsonText);
    } catch (const std::exception& e) {
        throw DataError(where + ": not JSON (" + e.what() + ")");
    }
    if (!doc.is_object()) throw DataError(where + ": expected an object");
    DrawlineLevelData d;
    if (doc.contains("title") && doc["title"].is_string()) d.title = doc["title"];
    if (!doc.contains("car")) throw DataError(where + ": no \"car\"");
    if (!doc.contains("bay")) throw DataError(where + ": no \"bay\"");
    d.car = Point(doc["car"], where + ".car");
    d.carHeading = Number(doc["car"], "heading", 0.0f, where + ".car");
    d.bay = Point(doc["bay"], where + ".bay");
    d.bayHeading = Number(doc["bay"], "heading", 0.0f, where + ".bay");
    const Value& hs = Array(doc, "hurdles", where);
    for (size_t i = 0; i < hs.size(); ++i) {
        std::string at = where + ".hurdles[" + std::to_string(i) + "]";
        DrawlineHurdle h;
        h.center = Point(hs[i], at);
        h.size = {Number(hs[i], "w", 1.0f, at), Number(hs[i], "d", 1.0f, at)};
        if (h.size.x <= 0.0f || h.size.y <= 0.0f) throw DataError(at + ": w and d must be > 0");
        h.heading = Number(hs[i], "heading", 0.0f, at);
        if (hs[i].contains("move")) {
            const Value& m = hs[i]["move"];
            h.travel = Point(m, at + ".move");
            h.period = Number(m, "period", 0.0f, at + ".move");
            if (h.period <= 0.0f) throw DataError(at + ".move.period: must be > 0");
        }
        d.hurdles.push_back(h);
    }
    const Value& cs = Array(doc, "coins", where);
    for (size_t i = 0; i < cs.size(); ++i)
        d.coins.push_back(Point(cs[i], where + ".coins[" + std::to_string(i) + "]"));
    return d;
}

DrawlineLevelData DrawlineLevelData::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw DataError(path + ": cannot open the level file");
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path);
}

std::string DrawlineLevelData::FileFor(int index) {
    char name[48];
    std::snprintf(name, sizeof name, "levels/drawline/%02d.json", index + 1);
    return name;
}

}  // namespace game
