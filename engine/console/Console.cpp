/*
 * Runs a text script against the live game, one command a line, and counts how its expectations
 * turn out. RunScript feeds each line to RunLine, which splits it into words and picks the command
 * by the first; the command then acts through the host, injected input, stored preferences, device
 * overrides or reflected types. Input commands such as press and key only inject, so the script
 * must step frames itself, whereas tap, drag and bot play step them as they go. A mistake in a
 * line is thrown and ends the script there, while a failed expect is only counted.
 */
#include "engine/console/Console.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/LevelBot.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"
#include "engine/device/Device.h"
#include "engine/input/CanvasPoint.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/input/KeyName.h"
#include "engine/input/PointerRouter.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {
namespace {

// Numbers on a script line are read strictly: the whole word, finite, in range, no wrap.
double Number(const std::string& t, const char* what) {
    if (auto d = ParseDecimal(t, -1e9, 1e9)) return *d;
    throw ScriptError(std::string("expected ") + what + " (a number), got " + t);
}

// The result is narrowed to int without another check, so lo and hi must themselves fit in an int.
int Whole(const std::string& t, const char* what, long long lo, long long hi) {
    if (auto n = ParseWhole(t, lo, hi)) return static_cast<int>(*n);
    throw ScriptError(std::string("expected ") + what + " (a whole number from " +
                      std::to_string(lo) + " to " + std::to_string(hi) + "), got " + t);
}

// Seconds of game to run: at most a day of frames, so a typo cannot hang a script for ever.
double Seconds(const std::string& t) {
    if (auto d = ParseDecimal(t, 0.0, 86400.0)) return *d;
    throw ScriptError("expected seconds (a number from 0 to 86400), got " + t);
}

// Words a command does not read are an error, not ignored: `pref set int "X" 3` must not
// quietly store "X" under "int" and let the script pass for the wrong reason.
void NoMoreThan(const std::vector<std::string>& t, size_t most, const std::string& usage) {
    // `most` counts the command word too, so `frames N` allows 2, and t[most] is the first word
    // too many.
    if (t.size() > most)
        throw ScriptError("unexpected " + t[most] + " at the end of the line (usage: " + usage +
                          ")");
}

// Quoted words go through the expression parser, which also deals with escapes; a bare word is
// returned as it stands, so quotes are needed only where a name holds spaces.
std::string Unquote(const std::string& t) {
    if (t.size() >= 2 && t.front() == '"') return ConsoleExpr::ParseLiteral(t).get<std::string>();
    return t;
}

// The active scene is searched first and so wins when both scenes have an object at the path. An
// object that is no longer alive counts as not found, and the search goes on to the persistent
// scene. Needs a current Runtime.
GameObject* FindObject(const std::string& path) {
    auto* rt = Runtime::Current();
    for (Scene* s : {rt->activeScene(), rt->persistentScene()})
        if (GameObject* go = s->Find(path); go && go->alive()) return go;
    return nullptr;
}

// The first character decides the type: true is a bool, "3" is text, 3 is a number and @"A/B" is
// an object. An empty string stands for a command given without an argument and yields an empty
// OpArg.
OpArg ParseArg(const std::string& t) {
    if (t.empty()) return {};
    if (t == "true") return true;
    if (t == "false") return false;
    if (t[0] == '"') return Unquote(t);
    if (t[0] == '@') {
        std::string path = Unquote(t.substr(1));
        GameObject* go = FindObject(path);
        if (!go) throw ScriptError("no object at \"" + path + "\"");
        return static_cast<Object*>(go);
    }
    return Number(t, "a number, true/false, \"text\" or @\"PATH\"");
}

// `set` writes references by scene path: @"Canvas/Panel" arrives here as the path text.
class PathRefs : public RefCodec {
public:
    GameObject* ReadObject(const Value& v) override {
        // Null clears the reference. A path that finds nothing is an error instead, so a mistyped
        // path cannot clear a field unnoticed.
        if (v.is_null()) return nullptr;
        if (!v.is_string()) throw DataError("a reference is written @\"PATH\" or none");
        GameObject* go = FindObject(v.get<std::string>());
        if (!go) throw DataError("no object at \"" + v.get<std::string>() + "\"");
        return go;
    }
    Value WriteObject(const GameObject* go) override {
        return go ? Value(go->transform()->path()) : Value();
    }
};

// Outlives the line that ran the bot, so that later lines can read bot.result. It stays "none"
// until a first bot play has finished.
std::string& LastBotResult() {
    static std::string result = "none";
    return result;
}

// The initializer runs with the program's other statics, which makes `bot` known to expressions
// without any call from Console. The bool exists only to give the registration a place to run.
const bool kBotRoot = [] {
    ConsoleExpr::RegisterRoot("bot", [](const std::string& member, const std::string&) -> Value {
        if (member != "result") throw ScriptError("bot has result only, not " + member);
        return LastBotResult();
    });
    return true;
}();

}  // namespace

// Splits a line into words at blanks outside quotes. Quotes and backslashes stay in the word,
// because later steps recognise text by its leading quote and decode it themselves. For example,
// `tap "A B" # go` gives the two words `tap` and `"A B"`. No word is ever empty, which is why
// callers can look at a word's first character unchecked.
std::vector<std::string> Console::Tokenize(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool inQuote = false, any = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inQuote) {
            cur += c;
            // The character after a backslash is copied along with it and not examined, so an
            // escaped quote does not end the text.
            if (c == '\\' && i + 1 < line.size())
                cur += line[++i];
            else if (c == '"')
                inQuote = false;
            continue;
        }
        // A # opens a comment only where a new word would start; inside a word, as in a#b, or
        // inside quotes it is an ordinary character.
        if (c == '#' && !any && cur.empty()) break;
        if (c == '#' && cur.empty()) break;
        // A carriage return counts as a blank because getline leaves it at the end of lines from
        // files with CRLF endings.
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!cur.empty()) out.push_back(cur), cur.clear();
            continue;
        }
        if (c == '"') inQuote = true;
        cur += c;
        any = true;
    }
    if (inQuote) throw ScriptError("unterminated text");
    if (!cur.empty()) out.push_back(cur);
    return out;
}

void Console::Frames(int n) {
    for (int i = 0; i < n; ++i) host_.StepFrame();
}

glm::vec2 Console::CanvasToScreen(float x, float y) const { return engine::CanvasToScreen(x, y); }

// Carries out the pointer commands, all with pointer 0. press, move and release inject one event
// and step no frame, so a script can put its own `frames` between them; tap and drag are whole
// gestures that include their frames.
void Console::Pointer(const std::vector<std::string>& t) {
    const std::string& cmd = t[0];
    // Reads the two words from index i as canvas units and returns screen pixels, which is what
    // Input is given.
    auto xy = [&](size_t i) {
        if (t.size() < i + 2) throw ScriptError(cmd + " needs X Y");
        // drag reads two points and its seconds, and checks its own length.
        if (cmd != "drag") NoMoreThan(t, i + 2, cmd + " X Y");
        return CanvasToScreen(static_cast<float>(Number(t[i], "X")),
                              static_cast<float>(Number(t[i + 1], "Y")));
    };
    if (cmd == "tap") {
        glm::vec2 p;
        if (t.size() >= 2 && t[1][0] == '"') {
            NoMoreThan(t, 2, "tap \"PATH\"");
            std::string path = Unquote(t[1]);
            GameObject* go = FindObject(path);
            if (!go) throw ScriptError("no object at \"" + path + "\"");
            auto* router = PointerRouter::Get();
            // With no router the object counts as not on screen, the same as when no locator can
            // place it.
            auto where = router ? router->Locate(go) : std::nullopt;
            if (!where)
                throw ScriptError("\"" + path +
                                  "\" is not on screen (no widget or collider seen by a camera)");
            p = *where;
        } else {
            p = xy(1);
        }
        // Press and release go into separate frames, so the game gets to run once with the pointer
        // down. A tap therefore takes two frames.
        Input::InjectPointerDown(0, p);
        Frames(1);
        Input::InjectPointerUp(0);
        Frames(1);
    } else if (cmd == "press") {
        Input::InjectPointerDown(0, xy(1));
    } else if (cmd == "move") {
        Input::InjectPointerMove(0, xy(1));
    } else if (cmd == "release") {
        NoMoreThan(t, 1, "release");
        Input::InjectPointerUp(0);
    } else if (cmd == "drag") {
        if (t.size() != 6) throw ScriptError("drag X1 Y1 X2 Y2 SECONDS");
        glm::vec2 a = xy(1), b = xy(3);
        double secs = Seconds(t[5]);
        // At least one step, so that a drag of 0 seconds still reaches its end point. A drag of
        // 0.5 seconds makes 30 moves, the 15th halfway, and takes 32 frames with those for the
        // press and the release.
        int steps = std::max(1, static_cast<int>(std::lround(secs * 60.0)));
        Input::InjectPointerDown(0, a);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Input::InjectPointerMove(0, a + (b - a) * (static_cast<float>(i) / steps));
            Frames(1);
        }
        Input::InjectPointerUp(0);
        Frames(1);
    }
}

// Runs one script line. A blank or comment line does nothing, and whatever goes wrong leaves as an
// exception for RunScript to report with the line number.
void Console::RunLine(const std::string& line) {
    auto t = Tokenize(line);
    if (t.empty()) return;
    const std::string& cmd = t[0];
    // kOpenEnded: the command checks its words further on, or joins the rest of the line into
    // one value (a vector (x, y, z) holds spaces).
    constexpr size_t kOpenEnded = std::numeric_limits<size_t>::max();
    // Both limits count the command word. The lower one must be checked before a branch reads its
    // words, since t[1] and beyond may not exist.
    auto need = [&](size_t least, const char* usage, size_t most) {
        if (t.size() < least) throw ScriptError(std::string("usage: ") + usage);
        NoMoreThan(t, most, usage);
    };
    if (cmd == "scene") {
        // A name with spaces is quoted: "Driving School+Pakring".
        need(2, "scene NAME|INDEX", 2);
        try {
            // A DataError from loading is turned into a ScriptError, so a bad scene name is
            // reported like other mistakes in the line.
            host_.LoadScene(Unquote(t[1]));
        } catch (const DataError& e) {
            throw ScriptError(e.what());
        }
    } else if (cmd == "restart") {
        need(1, "restart", 1);
        host_.Restart();
    } else if (cmd == "frames") {
        need(2, "frames N", 2);
        Frames(Whole(t[1], "a frame count", 0, std::numeric_limits<int>::max()));
    } else if (cmd == "advance") {
        need(2, "advance SECONDS", 2);
        // Time is counted at 60 frames a second and rounded: 1.5 seconds is 90 frames, and 0.004
        // seconds is none.
        Frames(static_cast<int>(std::lround(Seconds(t[1]) * 60.0)));
    } else if (cmd == "call") {
        need(2, "call [\"PATH\"] TYPE.OP [ARG]", kOpenEnded);
        // Index of the TYPE.OP word: 1 without a path, 2 with one. The optional argument follows
        // it at i + 1.
        size_t i = 1;
        GameObject* on = nullptr;
        if (t[1][0] == '"') {
            need(3, "call \"PATH\" TYPE.OP [ARG]", 4);
            on = FindObject(Unquote(t[1]));
            if (!on) throw ScriptError("no object at " + t[1]);
            i = 2;
        } else {
            NoMoreThan(t, 3, "call TYPE.OP [ARG]");
        }
        size_t dot = t[i].find('.');
        if (dot == std::string::npos) throw ScriptError("expected TYPE.OP, got " + t[i]);
        std::string typeName = t[i].substr(0, dot), op = t[i].substr(dot + 1);
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type) throw ScriptError("unknown type " + typeName);
        // Checked before a target is looked for, so a misspelt operation is named as such even
        // when no component of the type is live.
        if (!type->FindOp(op)) throw ScriptError("type " + typeName + " has no operation " + op);
        Component* target = nullptr;
        // With a path the component must be on that object; without one, the first live component
        // of the type is taken.
        if (on)
            target = on->GetComponent(type);
        else if (auto all = GameObject::FindObjectsOfType(type); !all.empty())
            target = all.front();
        if (!target)
            throw ScriptError(on ? "\"" + on->name + "\" has no " + typeName
                                 : "no live " + typeName);
        std::string err;
        if (!Runtime::Current()->CallOp(target, op, ParseArg(t.size() > i + 1 ? t[i + 1] : ""),
                                        &err))
            throw ScriptError(err);
    } else if (cmd == "send") {
        need(3, "send \"PATH\" NAME [ARG]", 4);
        GameObject* go = FindObject(Unquote(t[1]));
        if (!go) throw ScriptError("no object at " + t[1]);
        Runtime::Current()->SendMessage(go, t[2], ParseArg(t.size() > 3 ? t[3] : ""));
    } else if (cmd == "get") {
        need(2, "get EXPR", 2);
        // Evaluated before anything is printed, so an error gets a line of its own.
        const std::string shown = ConsoleExpr::Format(expr_.Evaluate(t[1]));
        out_ << t[1] << " = " << shown << "\n";
    } else if (cmd == "expect") {
        if (t.size() < 4) throw ScriptError("usage: expect EXPR OP VALUE");
        std::string value = t[3];
        // Tokenize broke the value at its spaces, so the words are joined again: `(1, 2, 3)`
        // arrives as three words and becomes one vector literal. Runs of blanks outside quotes
        // come back as a single space.
        for (size_t i = 4; i < t.size(); ++i) value += " " + t[i];
        Value seen = expr_.Evaluate(t[1]);
        Value want = ConsoleExpr::ParseLiteral(value);
        if (ConsoleExpr::Compare(seen, t[2], want)) {
            ++passed_;
        } else {
            // Not thrown, so the lines after a failed expectation still run; the failure shows in
            // the count and in RunScript's return value.
            ++failed_;
            out_ << "FAIL line " << line_ << ": expect " << t[1] << " " << t[2] << " " << value
                 << " (seen " << ConsoleExpr::Format(seen) << ")\n";
        }
    } else if (cmd == "pref") {
        need(2, "pref set KEY VALUE | pref delete KEY | pref clear", kOpenEnded);
        auto& p = PlayerPrefs::Store();
        if (t[1] == "clear") {
            need(2, "pref clear", 2);
            if (!p.DeleteAll()) throw ScriptError("pref clear was not saved: " + p.problem());
        } else if (t[1] == "delete") {
            need(3, "pref delete KEY", 3);
            if (!p.DeleteKey(Unquote(t[2])))
                throw ScriptError("pref delete was not saved: " + p.problem());
        } else if (t[1] == "set") {
            need(4, "pref set KEY VALUE", 4);
            std::string key = Unquote(t[2]);
            const std::string& v = t[3];
            bool saved = false;
            // The spelling picks the stored type: "3" is saved as text, 3.0 as a float and 3 as an
            // int.
            if (v[0] == '"')
                saved = p.SetString(key, Unquote(v));
            else if (v.find('.') != std::string::npos)
                saved = p.SetFloat(key, static_cast<float>(Number(v, "a float")));
            else
                saved = p.SetInt(key, Whole(v, "an int", std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max()));
            if (!saved) throw ScriptError("pref set " + key + " was not saved: " + p.problem());
        } else {
            throw ScriptError("unknown pref command " + t[1]);
        }
    } else if (cmd == "device") {
        need(3,
             "device network on|off | device ram MB | device os \"TEXT\" | device orientation "
             "portrait|landscape | device pointer mouse|touch",
             3);
        if (t[1] == "network") {
            if (t[2] != "on" && t[2] != "off") throw ScriptError("network is on or off");
            Device::OverrideNetwork(t[2] == "on");
        } else if (t[1] == "ram")
            Device::OverrideMemory(Whole(t[2], "megabytes", 0, 1 << 24));
        else if (t[1] == "os")
            Device::OverrideOS(Unquote(t[2]));
        else if (t[1] == "orientation") {
            // Plain landscape means the same as landscape-left.
            if (t[2] == "portrait")
                Device::SetOrientation(ScreenOrientation::Portrait);
            else if (t[2] == "landscape" || t[2] == "landscape-left")
                Device::SetOrientation(ScreenOrientation::LandscapeLeft);
            else if (t[2] == "landscape-right")
                Device::SetOrientation(ScreenOrientation::LandscapeRight);
            else
                throw ScriptError("orientation is portrait or landscape");
        } else if (t[1] == "pointer") {
            if (t[2] != "mouse" && t[2] != "touch") throw ScriptError("pointer is mouse or touch");
            Input::SetPointerKind(t[2] == "touch" ? PointerKind::Touch : PointerKind::Mouse);
        } else
            throw ScriptError("unknown device setting " + t[1]);
    } else if (cmd == "tap" || cmd == "press" || cmd == "move" || cmd == "release" ||
               cmd == "drag") {
        Pointer(t);
    } else if (cmd == "scroll") {
        // Wheel notches where the pointer last went (move/press): DY > 0 is away from the player.
        need(3, "scroll DX DY", 3);
        Input::InjectScroll(
            {static_cast<float>(Number(t[1], "DX")), static_cast<float>(Number(t[2], "DY"))});
    } else if (cmd == "key" || cmd == "button") {
        need(3, "key NAME down|up", 3);
        // One command only changes the state: the key stays down over the following frames until a
        // line with `up` releases it. Any word but down or up is refused.
        bool down = t[2] == "down";
        if (!down && t[2] != "up") throw ScriptError("expected down or up, got " + t[2]);
        std::string name = Unquote(t[1]);
        // A misspelt name would otherwise press nothing and let the script pass for the wrong
        // reason.
        if (cmd == "key") {
            if (!KeyName::Known(name)) throw ScriptError("unknown key \"" + name + "\"");
            Input::InjectKey(name, down);
        } else {
            if (!Input::IsKnownButton(name))
                throw ScriptError("unknown button \"" + name +
                                  "\" (Submit, Cancel, Fire1 or Jump)");
            Input::InjectButton(name, down);
        }
    } else if (cmd == "pad") {
        need(3, "pad BUTTON down|up", 3);
        const bool down = t[2] == "down";
        if (!down && t[2] != "up") throw ScriptError("expected down or up, got " + t[2]);
        // The name is normalised before the search, as it is compared exactly with the entries of
        // the known list.
        const std::string name = KeyName::Normal(Unquote(t[1]));
        const auto& known = KeyBindings::PadButtons();
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            std::string list;
            for (const std::string& b : known) list += (list.empty() ? "" : ", ") + b;
            throw ScriptError("unknown gamepad button \"" + name + "\" (" + list + ")");
        }
        Input::InjectPadButton(name, down);
    } else if (cmd == "tilt") {
        need(2, "tilt X", 2);
        // Only x comes from the script; y and z are fixed at 0 and -1.
        Input::InjectTilt({static_cast<float>(Number(t[1], "a tilt")), 0.0f, -1.0f});
    } else if (cmd == "set") {
        need(3, "set EXPR VALUE", kOpenEnded);
        std::string value = t[2];
        for (size_t i = 3; i < t.size(); ++i) value += " " + t[i];
        Set(t[1], value);
    } else if (cmd == "bot") {
        if (t.size() != 3 || t[1] != "play") throw ScriptError("usage: bot play SECONDS");
        const double seconds = Number(t[2], "seconds");
        // Number alone would allow up to 1e9 seconds. This caps a run at 5,184,000 frames; BotPlay
        // refuses zero and negative times itself.
        if (seconds > 86400.0)
            throw ScriptError("bot play runs at most 86400 seconds, not " + t[2]);
        BotPlay(seconds);
    } else if (cmd == "screenshot") {
        need(2, "screenshot FILE", 2);
        if (!host_.Screenshot(Unquote(t[1]))) {
            // The host may give no reason, in which case the message falls back to the need for a
            // renderer.
            const std::string why = host_.screenshotError();
            throw ScriptError(
                "screenshot " + Unquote(t[1]) + " failed: " +
                (why.empty() ? "it needs a renderer (run without --headless, or with --render)"
                             : why));
        }
    } else {
        throw ScriptError("unknown command " + cmd);
    }
}

// Writes one reflected field, either class-wide (TYPE::field) or on a component found by path, by
// type or by both. A value starting with @ is passed on as the bare path text, which PathRefs
// later resolves to an object; other values are parsed as literals.
void Console::Set(const std::string& target, const std::string& valueText) {
    Value value = valueText[0] == '@' ? Value(Unquote(valueText.substr(1)))
                                      : ConsoleExpr::ParseLiteral(valueText);
    // TYPE::field, a class-wide field.
    if (size_t sep = target.find("::"); sep != std::string::npos) {
        std::string typeName = target.substr(0, sep), field = target.substr(sep + 2);
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type) throw ScriptError("unknown type " + typeName);
        const StaticFieldInfo* sf = type->FindStatic(field);
        if (!sf) throw ScriptError("type " + typeName + " has no class-wide field " + field);
        if (!sf->set) throw ScriptError(target + " is not writable");
        try {
            // The setter may throw on a value it cannot take. Rethrowing it as a ScriptError makes
            // RunScript show the reason to the script's writer instead of logging it as a fault of
            // the engine.
            sf->set(value);
        } catch (const std::exception& e) {
            throw ScriptError("cannot set " + target + ": " + e.what());
        }
        return;
    }
    // TYPE.field, "PATH".TYPE.field or "PATH".field.
    GameObject* on = nullptr;
    std::string rest = target;
    if (!rest.empty() && rest[0] == '"') {
        // Cuts the quoted path off the front. In `"A/B".T.f` the closing quote is at index 4, so
        // the path is A/B and the rest, from index 6, is T.f.
        size_t close = rest.find('"', 1);
        if (close == std::string::npos || close + 1 >= rest.size() || rest[close + 1] != '.')
            throw ScriptError("expected \"PATH\".FIELD, got " + target);
        std::string path = rest.substr(1, close - 1);
        on = FindObject(path);
        if (!on) throw ScriptError("no object at \"" + path + "\"");
        rest = rest.substr(close + 2);
    }
    // What is left is TYPE.field or a lone field; in the second case typeName stays empty and the
    // object's components are searched for the field.
    std::string typeName, field = rest;
    if (size_t dot = rest.find('.'); dot != std::string::npos)
        typeName = rest.substr(0, dot), field = rest.substr(dot + 1);
    // A further dot or a bracket would mean part of a field or one element of it, which cannot be
    // written on its own.
    if (field.find('.') != std::string::npos || field.find('[') != std::string::npos)
        throw ScriptError("set writes one field of a component, not " + target);
    Component* comp = nullptr;
    if (!typeName.empty()) {
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type) throw ScriptError("unknown type " + typeName);
        if (on)
            comp = on->GetComponent(type);
        else if (auto all = GameObject::FindObjectsOfType(type); !all.empty())
            comp = all.front();
        if (!comp)
            throw ScriptError(on ? "\"" + on->name + "\" has no " + typeName
                                 : "no live " + typeName);
    } else {
        if (!on)
            throw ScriptError("expected TYPE.FIELD, \"PATH\".FIELD or TYPE::FIELD, got " + target);
        // The first component with such a field wins, in the object's own order. To reach the same
        // field on a later component, the target has to name the type.
        for (const auto& c : on->components())
            if (c->type() && c->type()->FindField(field)) {
                comp = c.get();
                break;
            }
        if (!comp) throw ScriptError("object \"" + on->name + "\" has no field " + field);
    }
    const TypeInfo* type = comp->type();
    const FieldInfo* info = type ? type->FindField(field) : nullptr;
    if (!info)
        throw ScriptError("type " + (type ? type->name : std::string("?")) + " has no field " +
                          field);
    // Both checks come before SetField so that the script learns why the field cannot be written.
    if (!info->set) throw ScriptError(target + " is not writable");
    if (info->readOnly)
        throw ScriptError(target + " is a read-out the game computes, not writable");
    PathRefs refs;
    try {
        type->SetField(comp, field, value, &refs);
    } catch (const std::exception& e) {
        throw ScriptError("cannot set " + target + ": " + e.what());
    }
}

// Lets the live scene's bot play until it wins or fails, the time runs out or the game asks to
// quit. Each round is one bot tick followed by one host frame, and the outcome is kept for
// bot.result.
void Console::BotPlay(double seconds) {
    // Written as a negated comparison so that a NaN would be refused along with zero and negative
    // numbers.
    if (!(seconds > 0)) throw ScriptError("bot play needs a positive number of seconds");
    std::unique_ptr<LevelBot> bot = LevelBots::ForLiveScene();
    if (!bot)
        throw ScriptError("no bot can play scene \"" + Runtime::Current()->activeScene()->name() +
                          "\"");
    const float dt = 1.0f / 60.0f;
    // Rounded to whole frames, so a time under half a frame gives a limit of 0: the loop is
    // skipped and the result is "timeout".
    const long limit = std::lround(seconds * 60.0);
    long frame = 0;
    LevelBot::Outcome outcome = LevelBot::Outcome::Playing;
    while (frame < limit && outcome == LevelBot::Outcome::Playing) {
        bot->Tick(dt);
        host_.StepFrame();
        ++frame;
        // Read after the frame has run, so that a win or failure in this frame ends the loop at
        // once. A quit while the bot is still playing is reported as "timeout" too.
        outcome = bot->outcome();
        if (Runtime::Current()->quitRequested()) break;
    }
    // The bot is stopped before one last frame, so the game runs once without it before the next
    // script line. That frame is not part of the time printed.
    bot->Stop();
    host_.StepFrame();
    const char* word = outcome == LevelBot::Outcome::Won      ? "won"
                       : outcome == LevelBot::Outcome::Failed ? "failed"
                                                              : "timeout";
    LastBotResult() = word;
    char secs[32];
    // Game time, not real time: 754 frames print as 12.6.
    std::snprintf(secs, sizeof secs, "%.1f", static_cast<double>(frame) / 60.0);
    out_ << "bot: " << word << " after " << secs << " s\n";
}

// Returns 0 when no expectation has failed, 1 when some have and 2 when a line could not be run,
// which also ends the script. Line numbers start over with each script, while passed_ and failed_
// carry on from earlier runs of the same Console.
int Console::RunScript(std::istream& in, const std::string& name) {
    std::string line;
    line_ = 0;
    while (std::getline(in, line)) {
        ++line_;
        try {
            RunLine(line);
        } catch (const std::exception& e) {
            // Our own errors say what to fix; anything else is a fault of ours, told plainly to
            // the script and in detail to the log.
            const bool ours =
                dynamic_cast<const ScriptError*>(&e) || dynamic_cast<const DataError*>(&e);
            if (!ours)
                Log::Error("CONSOLE",
                           std::string("line ") + std::to_string(line_) + ": " + e.what());
            out_ << name << ":" << line_ << ": error: "
                 << (ours ? e.what() : "the game could not run this line (details in the log)")
                 << "\n";
            out_ << passed_ << " passed, " << failed_ << " failed\n";
            return 2;
        }
        // Lines after a quit are not run, and the result rests on the expectations counted so far.
        if (Runtime::Current()->quitRequested()) break;
    }
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    return failed_ > 0 ? 1 : 0;
}

}  // namespace engine
