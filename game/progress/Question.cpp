/*
 * Stores and looks up the answers that characters give to one question. Both AddAnswer forms
 * append to one vector after FindAnswer has ruled out a duplicate, and the getters scan that
 * vector in the order of adding. Trust rewards sit apart, in a list of character names. Returned
 * pointers lead into the answers vector, so adding another answer can invalidate them.
 */
#include "game/progress/Question.h"

#include <algorithm>

namespace vx {

void Question::AddAnswer(const std::string& character, float trustReq, bool trustReward,
                         std::vector<Dialogue> lines) {
    if (FindAnswer(character)) return;
    answers.push_back({character, std::move(lines), trustReq, std::nullopt});
    if (trustReward && std::find(trustRewards.begin(), trustRewards.end(), character) == trustRewards.end())
        trustRewards.push_back(character);
}

void Question::AddAnswer(const std::string& character, float trustReq, bool trustReward,
                         std::string flagOnAsk, std::vector<Dialogue> lines) {
    // Tested here as well as in the shorter overload: that one ignores a duplicate silently, and
    // the flag below would then land on whichever answer is last.
    if (FindAnswer(character)) return;
    AddAnswer(character, trustReq, trustReward, std::move(lines));
    answers.back().askedFlag = std::move(flagOnAsk);
}

const Question::Answer* Question::FindAnswer(std::string_view character) const {
    for (const Answer& a : answers)
        if (a.character == character) return &a;
    return nullptr;
}

Question::Answer* Question::FindAnswer(std::string_view character) {
    for (Answer& a : answers)
        if (a.character == character) return &a;
    return nullptr;
}

const std::vector<Dialogue>* Question::GetAnswer(std::string_view character) const {
    const Answer* a = FindAnswer(character);
    return a ? &a->lines : nullptr;
}

std::vector<std::string> Question::GetCharacters() const {
    std::vector<std::string> out;
    for (const Answer& a : answers)
        out.push_back(a.character);
    return out;
}

float Question::TrustReq(std::string_view character) const {
    const Answer* a = FindAnswer(character);
    return a ? a->trustReq : 0;
}

bool Question::TrustReward(std::string_view character) const {
    return std::find(trustRewards.begin(), trustRewards.end(), character) != trustRewards.end();
}

const std::string* Question::AskedFlag(std::string_view character) const {
    const Answer* a = FindAnswer(character);
    // Null both for a character without an answer and for an answer without a flag.
    return a && a->askedFlag ? &*a->askedFlag : nullptr;
}

} // namespace vx
