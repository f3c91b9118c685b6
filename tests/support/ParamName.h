#pragma once
// Pieces for the names of parameterised cases, so a case reads as what it checks. Test names
// hold only letters, digits and underscores.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::testing {

// "a loop keeps its last gap" -> "ALoopKeepsItsLastGap".
inline std::string CamelName(std::string_view text) {
    std::string out;
    bool upper = true;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) {
            out += upper ? static_cast<char>(std::toupper(u)) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return out;
}

// 2 -> "2", -0.5 -> "Minus0_5", 1e-45 -> "1eMinus45".
template <class T>
std::string NumberName(T v) {
    if constexpr (std::is_integral_v<T>) {
        const std::string digits = std::to_string(v);
        return digits[0] == '-' ? "Minus" + digits.substr(1) : digits;
    } else {
        if (std::isinf(v)) return v < 0 ? "MinusInfinity" : "Infinity";
        if (std::isnan(v)) return "NaN";
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
        std::string out;
        for (const char* c = text; *c; ++c) {
            if (*c == '-')
                out += "Minus";
            else if (*c == '.')
                out += '_';
            else if (std::isalnum(static_cast<unsigned char>(*c)))
                out += *c;
        }
        return out;
    }
}

}  // namespace engine::testing
