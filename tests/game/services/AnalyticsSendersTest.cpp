#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "game/core/ModeTable.h"
#include "game/services/AnalyticsEvents.h"
#include "sdk/dailyrewards/DailyRewards.h"

// Every design event the game sends must be one of the table's identifiers: dashboards key on
// the exact texts, trailing spaces and typos included. This reads the sources of every sender,
// so a sender added anywhere later is checked without touching this test.
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(CURBSIDE_TEST_DATA).parent_path().parent_path();

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The table: constant name -> identifier, read from the one header that holds it.
std::map<std::string, std::string> Table() {
    std::map<std::string, std::string> t;
    const std::string h = Read(kRoot / "game/services/AnalyticsEvents.h");
    std::regex def(R"re(inline constexpr const char\* (\w+) = "([^"]*)";)re");
    for (std::sregex_iterator it(h.begin(), h.end(), def), end; it != end; ++it)
        t[(*it)[1]] = (*it)[2];
    return t;
}

struct Send {
    std::string file;
    int line = 0;
    std::string call, arg;
    size_t at = 0;  // the call's "(" in the file
};

// The arguments of the call whose "(" is at `open`, split at its top-level commas.
std::vector<std::string> Args(const std::string& src, size_t open) {
    std::vector<std::string> args;
    int depth = 0;
    bool quoted = false;
    size_t from = open + 1;
    for (size_t i = open + 1; i < src.size(); ++i) {
        char c = src[i];
        if (quoted) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false;
            continue;
        }
        if (c == '"')
            quoted = true;
        else if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if ((c == ')' || c == ']' || c == '}') && depth-- == 0) {
            args.push_back(src.substr(from, i - from));
            return args;
        } else if (c == ',' && depth == 0) {
            args.push_back(src.substr(from, i - from));
            from = i + 1;
        }
    }
    return args;
}

std::string Trim(std::string s) {
    s = std::regex_replace(s, std::regex(R"(\s+)"), " ");
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::vector<Send> Senders() {
    std::vector<Send> out;
    // The SDK's own call, and the game's door to it (qualified, or inside the door itself).
    std::regex call(
        R"re(\b(NewDesignEvent|AnalyticsHandler::Send|AnalyticsHandler::SendLevel|(?:^|[^:\w])Send|(?:^|[^:\w])SendLevel)\s*\()re");
    for (const char* dir : {"game", "sdk", "app", "vehicle", "engine"}) {
        for (const auto& e : fs::recursive_directory_iterator(kRoot / dir)) {
            const auto ext = e.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string src = Read(e.path());
            const std::string rel = fs::relative(e.path(), kRoot).string();
            const bool door = src.find("AnalyticsHandler") != std::string::npos;
            for (std::sregex_iterator it(src.begin(), src.end(), call), end; it != end; ++it) {
                std::string name = (*it)[1];
                const bool qualified = name.find("NewDesignEvent") != std::string::npos ||
                                       name.find("::") != std::string::npos;
                if (!qualified && !door) continue;  // some other Send()
                const size_t open = it->position() + it->length() - 1;
                const auto args = Args(src, open);
                std::string arg = args.empty() ? "" : Trim(args[0]);
                // Declarations and definitions of the door and the SDK are not sends.
                if (arg.rfind("const ", 0) == 0 || arg.empty()) continue;
                name = std::regex_replace(name, std::regex(R"(^[^A-Za-z]+)"), "");
                const int line =
                    1 + static_cast<int>(std::count(src.begin(), src.begin() + open, '\n'));
                out.push_back({rel, line, name, arg, open});
            }
        }
    }
    return out;
}

struct Found {
    std::vector<std::string> literals, constants;
    bool empty() const { return literals.empty() && constants.empty(); }
};

Found Scan(const std::string& expr) {
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re"), constant(R"(events::(\w+))");
    Found f;
    for (std::sregex_iterator it(expr.begin(), expr.end(), literal), end; it != end; ++it)
        f.literals.push_back((*it)[1]);
    for (std::sregex_iterator it(expr.begin(), expr.end(), constant), end; it != end; ++it)
        if ((*it)[1] != "Level") f.constants.push_back((*it)[1]);
    return f;
}

// Where a plain name handed to a send gets its value within the same file: what it is set
// to, and, when it is a parameter of the function around the send, what that function's
// callers pass in its place. Empty when a source says nothing checkable.
std::vector<std::string> Sources(const std::string& src, size_t at, const std::string& name) {
    std::vector<std::string> out;
    const std::regex set("\\b" + name + R"(\s*=\s*([^=;][^;]*);)");
    for (std::sregex_iterator it(src.begin(), src.end(), set), end; it != end; ++it)
        out.push_back((*it)[1]);
    // The function around the send: the last definition header before it.
    static const std::regex header(R"((\w+)\s*\(([^()]*)\)\s*(?:const\s*)?\{)");
    std::string func, params;
    size_t defAt = 0;
    const std::string before = src.substr(0, at);
    for (std::sregex_iterator it(before.begin(), before.end(), header), end; it != end; ++it) {
        const std::string f = (*it)[1];
        if (f == "if" || f == "for" || f == "while" || f == "switch" || f == "catch") continue;
        func = f, params = (*it)[2], defAt = static_cast<size_t>(it->position());
    }
    if (func.empty()) return out;
    std::vector<std::string> names;
    {
        std::string p = params + ",";
        std::regex last(R"((\w+)\s*(?:=[^,]*)?,)");
        for (std::sregex_iterator it(p.begin(), p.end(), last), end; it != end; ++it)
            names.push_back((*it)[1]);
    }
    const auto idx = std::find(names.begin(), names.end(), name);
    if (idx == names.end()) return out;
    const size_t k = static_cast<size_t>(idx - names.begin());
    const std::regex call("\\b" + func + R"(\s*\()");
    for (std::sregex_iterator it(src.begin(), src.end(), call), end; it != end; ++it) {
        const size_t open = static_cast<size_t>(it->position() + it->length() - 1);
        if (open >= defAt && open <= defAt + func.size() + 8) continue;  // the definition itself
        const auto args = Args(src, open);
        if (args.size() == names.size() && k < args.size()) out.push_back(args[k]);
    }
    return out;
}

// Sends whose identifier comes from elsewhere by design, each with where it comes from.
const std::set<std::pair<std::string, std::string>> kPassThrough = {
    // the scene's controls name these identifiers
    {"game/frontend/MainMenuUpdated.cpp", "analyticsEventName"},
    // the door passes on what its callers checked
    {"game/services/AnalyticsHandler.cpp", "id"},
    {"game/services/AnalyticsHandler.cpp", "events::Level(prefix, levelIndex)"},
    // the mode table's completed prefix (its rows are checked below)
    {"game/core/LevelProgress.cpp", "mode->completedEvent"},
    // the daily-rewards package's prize index after its table identifier (checked below)
    {"sdk/dailyrewards/DailyRewards.cpp", "kClaimEvent + std::to_string(index)"},
};

TEST(AnalyticsSenders, EverySenderUsesAnIdentifierOfTheTable) {
    const auto table = Table();
    ASSERT_GE(table.size(), 37u) << "the table header was not read";
    std::set<std::string> ids;
    for (const auto& [name, id] : table) ids.insert(id);

    const auto sends = Senders();
    ASSERT_FALSE(sends.empty()) << "no sender found under " << kRoot;
    auto check = [&](const Found& f, const std::string& where) {
        for (const auto& l : f.literals)
            EXPECT_TRUE(ids.count(l))
                << where << ": \"" << l << "\" is not an identifier of the event table";
        for (const auto& c : f.constants)
            EXPECT_TRUE(table.count(c)) << where << ": events::" << c << " is not in the table";
    };
    for (const Send& s : sends) {
        const std::string where =
            s.file + ":" + std::to_string(s.line) + " " + s.call + "(" + s.arg + ")";
        const Found direct = Scan(s.arg);
        check(direct, where);
        if (!direct.empty() || kPassThrough.count({s.file, s.arg})) continue;
        // A name: every value it can take in this file must come from the table.
        const bool plainName = std::regex_match(s.arg, std::regex(R"(\w+)"));
        const std::string src = Read(kRoot / s.file);
        const auto sources = plainName ? Sources(src, s.at, s.arg) : std::vector<std::string>{};
        EXPECT_FALSE(sources.empty())
            << where << ": the identifier comes from neither the table nor a known pass-through";
        for (const auto& from : sources) {
            const Found f = Scan(from);
            check(f, where + " <- " + Trim(from));
            EXPECT_TRUE(!f.empty() || Trim(from) == "nullptr")
                << where << " <- " << Trim(from) << ": a value that is not from the table";
        }
    }
    // Identifier-shaped texts anywhere in the game (data tables, helpers) are the table's own.
    const std::regex shaped(R"re("([^"]* Mode (?:Launched|Level [A-Za-z]+ :) *)")re");
    for (const char* dir : {"game", "sdk"})
        for (const auto& e : fs::recursive_directory_iterator(kRoot / dir)) {
            if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
            const std::string src = Read(e.path());
            for (std::sregex_iterator it(src.begin(), src.end(), shaped), end; it != end; ++it)
                EXPECT_TRUE(ids.count((*it)[1]))
                    << fs::relative(e.path(), kRoot).string() << ": \"" << (*it)[1]
                    << "\" looks like an event but is not in the table";
        }
    EXPECT_STREQ(sdk::DailyRewards::kClaimEvent, game::events::RewardClaimed);
    for (const game::ModeInfo& m : game::ModeTable::All()) {
        if (*m.completedEvent) {
            EXPECT_TRUE(ids.count(m.completedEvent))
                << m.modeName << ": \"" << m.completedEvent << "\"";
        }
    }
}

}  // namespace
