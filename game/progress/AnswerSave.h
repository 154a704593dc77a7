#pragma once
// The save record of a question asked of one character: the question's full
// text (its key), the character, and whether the character's trust requirement
// was met when it was asked (or later; it only ever goes from false to true).

#include <string>

namespace vx {

struct AnswerSave {
    std::string question;
    std::string character;
    bool trustMet = true;

    AnswerSave(std::string questionText, std::string answeringCharacter, bool met = true)
        : question(std::move(questionText)), character(std::move(answeringCharacter)), trustMet(met) {}
};

} // namespace vx
