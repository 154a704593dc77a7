#pragma once
// What the executables' command lines share.

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>
#include <string>

namespace vx {

/// For number options: a finite number of 0 or more. "nan", "inf" and "-1" are
/// refused at once instead of running forever or wrapping round.
inline const CLI::Validator NonNegativeNumber(
    [](std::string& text) -> std::string {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0' || !std::isfinite(v) || v < 0)
            return "expected a finite number of 0 or more, not \"" + text + "\"";
        return {};
    },
    "NUMBER >= 0", "non-negative number");

} // namespace vx
