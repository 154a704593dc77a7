#pragma once
// One line of dialogue: what is said and the speaker's expression while saying it.

#include <iterator>
#include <string>
#include <string_view>

namespace vx {

struct Dialogue {
    static constexpr int DEFAULT = 0;
    static constexpr int HAPPY = 1;
    static constexpr int UNHAPPY = 2;
    static constexpr int AWKWARD = 3;
    static constexpr int THOUGHTFUL = 4;
    static constexpr int SURPRISED = 5;

    std::string text;
    int expression = DEFAULT;

    /// The expressions' names, by constant.
    static constexpr std::string_view NAMES[] = {"DEFAULT", "HAPPY", "UNHAPPY", "AWKWARD", "THOUGHTFUL", "SURPRISED"};
    static constexpr int COUNT = static_cast<int>(std::size(NAMES));

    /// The expression constant of a name ("HAPPY"), or -1 for a name that is none.
    static int ExpressionByName(std::string_view name) {
        for (int i = 0; i < COUNT; ++i)
            if (NAMES[i] == name) return i;
        return -1;
    }
    /// The name of an expression constant; "DEFAULT" for a number that is none.
    static std::string_view ExpressionName(int expression) {
        return expression >= 0 && expression < COUNT ? NAMES[expression] : NAMES[DEFAULT];
    }
};

} // namespace vx
