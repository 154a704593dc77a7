#pragma once
// One line of dialogue: what is said and the speaker's expression while saying it.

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

    /// The expression constant of a name ("HAPPY"), or -1 for a name that is none.
    static int ExpressionByName(std::string_view name) {
        constexpr std::string_view NAMES[] = {"DEFAULT", "HAPPY",      "UNHAPPY",
                                              "AWKWARD", "THOUGHTFUL", "SURPRISED"};
        for (int i = 0; i < 6; ++i)
            if (NAMES[i] == name) return i;
        return -1;
    }
};

} // namespace vx
