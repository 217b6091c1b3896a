#include "engine/core/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace engine {

std::optional<long long> ParseWhole(std::string_view text, long long lo, long long hi) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() ||
        !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '-'))
        return std::nullopt;
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 10);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi)
        return std::nullopt;
    return v;
}

std::optional<double> ParseDecimal(std::string_view text, double lo, double hi) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars reads "inf" and "nan" too; neither is a number anyone means (and nan would
    // slip through the range check, every comparison with it being false).
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < lo ||
        v > hi)
        return std::nullopt;
    return v;
}

}  // namespace engine
