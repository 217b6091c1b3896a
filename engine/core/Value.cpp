/*
 * Turns operation arguments and colours into text, and colour data into a Color. Colours are
 * accepted as hex strings or as arrays of three or four numbers; hex pairs are scaled from 0..255
 * to 0..1, while array numbers are used as they are.
 */
#include "engine/core/Value.h"

#include <cstdio>

#include "engine/core/Codec.h"
#include "engine/core/GameObject.h"

namespace engine {

std::string DescribeArg(const OpArg& arg) {
    struct V {
        std::string operator()(std::monostate) const { return "(none)"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(double d) const { return std::to_string(d); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(Object* o) const {
            // dynamic_cast gives null both for a null pointer and for an object of another kind;
            // the next line tells the two apart.
            if (auto* go = dynamic_cast<GameObject*>(o)) return "object \"" + go->name + "\"";
            return o ? "a component" : "no object";
        }
    };
    return std::visit(V{}, arg);
}

Color ParseColor(const Value& v) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        unsigned r = 0, g = 0, b = 0, a = 255;
        // Length and conversion count must both fit. "#FF8000" reads as 255, 128, 0 with alpha
        // left at 255, giving about 1, 0.502, 0, 1.
        if ((s.size() == 6 && std::sscanf(s.c_str(), "%02x%02x%02x", &r, &g, &b) == 3) ||
            (s.size() == 8 && std::sscanf(s.c_str(), "%02x%02x%02x%02x", &r, &g, &b, &a) == 4))
            return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        throw DataError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + v.get<std::string>() + "\"");
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) c[i] = ReadFloat(v[i], "a colour [r, g, b, a]");
        return {c[0], c[1], c[2], c[3]};
    }
    Expected("a colour [r, g, b, a] or \"#RRGGBB\"", v);
}

std::string ColorHex(const Color& c) {
    // Adding a half before truncation rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, written as
    // 80.
    auto ch = [](float f) { return static_cast<unsigned>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", ch(c.r), ch(c.g), ch(c.b), ch(c.a));
    return buf;
}

}  // namespace engine
