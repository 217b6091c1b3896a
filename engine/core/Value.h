#pragma once
#include <stdexcept>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace engine {

class Object;

// Scene data, console values and reflected field values are JSON values.
using Value = nlohmann::json;

// Bad data where a file or a caller names it: a message that says what was expected.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The one argument an operation may take.
using OpArg = std::variant<std::monostate, bool, double, std::string, Object*>;

std::string DescribeArg(const OpArg& arg);

}  // namespace engine
