#pragma once
#include <glm/glm.hpp>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/console/ConsoleExpr.h"
#include "engine/console/ConsoleHost.h"

namespace engine {

// The automation console: one command a line, `#` starts a comment. Its grammar is a contract
// used by tools outside this repository, so commands are only ever added.
class Console {
public:
    Console(ConsoleHost& host, std::ostream& out) : host_(host), out_(out) {}

    // Runs a whole script; prints `N passed, N failed` last. Returns the exit status:
    // 0 when every expect held, 1 when one failed, 2 on a script error.
    int RunScript(std::istream& in, const std::string& name);
    // One command; throws ScriptError on bad input.
    void RunLine(const std::string& line);

    int passed() const { return passed_; }
    int failed() const { return failed_; }
    void set_lineNumber(int n) { line_ = n; }

    static std::vector<std::string> Tokenize(const std::string& line);

private:
    void Pointer(const std::vector<std::string>& t);
    glm::vec2 CanvasToScreen(float x, float y) const;
    void Frames(int n);
    void Set(const std::string& target, const std::string& value);
    void BotPlay(double seconds);
    ConsoleHost& host_;
    std::ostream& out_;
    ConsoleExpr expr_;
    int passed_ = 0, failed_ = 0, line_ = 0;
};

}  // namespace engine
