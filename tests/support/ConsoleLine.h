#pragma once
#include <string>

#include "engine/console/Console.h"

// Runs one console line: "" when it held, else the script error's message.
inline std::string RunConsoleLine(engine::Console& console, const std::string& line) {
    try {
        console.RunLine(line);
        return "";
    } catch (const engine::ScriptError& e) {
        return e.what();
    }
}
