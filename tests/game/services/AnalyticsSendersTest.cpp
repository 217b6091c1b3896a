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
};

// The first argument of the call whose "(" is at `open`, up to a top-level comma or ")".
std::string FirstArg(const std::string& src, size_t open) {
    int depth = 0;
    bool quoted = false;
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
        else if ((c == ')' || c == ']' || c == '}') && depth-- == 0)
            return src.substr(open + 1, i - open - 1);
        else if (c == ',' && depth == 0)
            return src.substr(open + 1, i - open - 1);
    }
    return src.substr(open + 1);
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
                std::string arg = Trim(FirstArg(src, open));
                // Declarations and definitions of the door and the SDK are not sends.
                if (arg.rfind("const ", 0) == 0 || arg.empty()) continue;
                name = std::regex_replace(name, std::regex(R"(^[^A-Za-z]+)"), "");
                const int line =
                    1 + static_cast<int>(std::count(src.begin(), src.begin() + open, '\n'));
                out.push_back({rel, line, name, arg});
            }
        }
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
    std::regex literal(R"re("((?:[^"\\]|\\.)*)")re"), constant(R"(events::(\w+))");
    for (const Send& s : sends) {
        const std::string where =
            s.file + ":" + std::to_string(s.line) + " " + s.call + "(" + s.arg + ")";
        std::vector<std::string> literals, constants;
        for (std::sregex_iterator it(s.arg.begin(), s.arg.end(), literal), end; it != end; ++it)
            literals.push_back((*it)[1]);
        for (std::sregex_iterator it(s.arg.begin(), s.arg.end(), constant), end; it != end; ++it)
            if ((*it)[1] != "Level") constants.push_back((*it)[1]);
        for (const auto& l : literals)
            EXPECT_TRUE(ids.count(l))
                << where << ": \"" << l << "\" is not an identifier of the event table";
        for (const auto& c : constants)
            EXPECT_TRUE(table.count(c)) << where << ": events::" << c << " is not in the table";
        if (literals.empty() && constants.empty())
            EXPECT_TRUE(kPassThrough.count({s.file, s.arg}))
                << where
                << ": the identifier comes from neither the table nor a known pass-through";
    }
    EXPECT_STREQ(sdk::DailyRewards::kClaimEvent, game::events::RewardClaimed);
    for (const game::ModeInfo& m : game::ModeTable::All())
        if (*m.completedEvent)
            EXPECT_TRUE(ids.count(m.completedEvent))
                << m.modeName << ": \"" << m.completedEvent << "\"";
}

}  // namespace
