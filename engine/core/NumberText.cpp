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
    // Only digits, one sign, a point and an exponent: from_chars would take "inf" and "nan".
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-' && c != '.' && c != 'e' &&
            c != 'E' && c != '+')
            return std::nullopt;
    if (text.empty()) return std::nullopt;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < lo ||
        v > hi)
        return std::nullopt;
    return v;
}

}  // namespace engine
