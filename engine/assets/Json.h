#pragma once
// Reading content JSON: comments are allowed; errors come back as
// "file:line:column: reason" instead of exceptions.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/TypeInfo.h"

namespace vx {

/// Parses text; on failure returns nothing and sets `error` (with line and column).
std::optional<Json> ParseJson(std::string_view text, std::string_view fileForErrors, std::string& error);
/// Reads and parses a file.
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string_view fileForErrors,
                                 std::string& error);
/// Checks the "kind" and "version" every content file carries.
bool CheckKind(const Json& doc, std::string_view kind, int maxVersion, std::string_view file,
               std::string& error);
/// The JSON type of a value in words, for error messages ("a string", "an array").
std::string DescribeJson(const Json& value);

} // namespace vx
