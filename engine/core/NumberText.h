#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Numbers typed by people and tools (console lines, command-line options), read strictly: the
// whole text must be the number, and it must lie in [lo, hi]. No silent wrap, no rounding of
// "2.5" to a count, no "nan" or "inf".
//
// A whole number is an optional sign and decimal digits ("12", "-3", "+7").
std::optional<long long> ParseWhole(std::string_view text, long long lo, long long hi);
// A decimal may have a fraction and an exponent ("0.5", "-2", "1e-3"), and must be finite.
std::optional<double> ParseDecimal(std::string_view text, double lo, double hi);

}  // namespace engine
