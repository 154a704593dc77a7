#pragma once
// Reading content JSON: comments are allowed; errors come back as
// "file:line:column: reason" instead of exceptions. A document nests at most
// MAX_JSON_DEPTH arrays and objects, and every number fits a double, so what
// reads can be copied, walked and converted without surprises.

#include <concepts>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/TypeInfo.h"

namespace vx {

/// Arrays and objects inside one another, at most (the game's own content needs about 20).
inline constexpr int MAX_JSON_DEPTH = 256;

/// Parses text; on failure returns nothing and sets `error` (with line and column).
std::optional<Json> ParseJson(std::string_view text, std::string_view fileForErrors, std::string& error);
/// Reads and parses a file.
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string_view fileForErrors,
                                 std::string& error);
/// Checks the "kind" and "version" every content file carries.
bool CheckKind(const Json& doc, std::string_view kind, int maxVersion, std::string_view file,
               std::string& error);
/// The value as a T, when it is a whole number that T holds; nothing otherwise
/// (another type, or a number out of T's range: 4294967297 is no int).
template <std::integral T> std::optional<T> JsonInteger(const Json& j) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(v);
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max()) return std::nullopt;
        } else if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
            return std::nullopt;
        }
        return static_cast<T>(v);
    }
    return std::nullopt;
}

/// The JSON type of a value in words, for error messages ("a string", "an array").
std::string DescribeJson(const Json& value);

} // namespace vx
