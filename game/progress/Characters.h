#pragma once
// The codes of the story's characters, as level files ("testCharacter"), the
// catalogue, the unlock and question tables, dialogue boxes and the save (trust
// by character) write them. Code compares against these constants, never a
// literal, so a misspelt code fails to compile instead of matching nothing.
// (Plain C strings, so that they compare with and make std::string directly.)

#include <array>
#include <string_view>

namespace vx::Characters {

inline constexpr const char* Z = "Z";
inline constexpr const char* X = "X";
inline constexpr const char* Q = "Q";
inline constexpr const char* S = "S";         // the spark
inline constexpr const char* Z_SPARKED = "Z!"; // Z after the spark experiment

inline constexpr std::array<const char*, 5> ALL = {Z, X, Q, S, Z_SPARKED};

/// Whether a code names one of the characters.
constexpr bool Known(std::string_view code) {
    for (const char* c : ALL)
        if (std::string_view(c) == code) return true;
    return false;
}

} // namespace vx::Characters
