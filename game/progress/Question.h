#pragma once
// A question the player can ask in the office: its category, its text (also
// its key in save records and unlock rules), and per answering character the
// answer lines, the trust needed, whether it counts toward trust, and the story
// flag set the first time it is answered with enough trust. Characters keep
// the order in which their answers were added.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/Dialogue.h"

namespace vx {

class Question {
public:
    static constexpr int VORNEX = 0;
    static constexpr int PERSONAL = 1;
    static constexpr int INCIDENTAL = 2;
    static constexpr int HELP = 3;
    static constexpr int SPECIAL = 4;
    static constexpr int INTRODUCTIONS = 5;

    /// One character's answer: its lines, requirement (trust percent) and flag.
    struct Answer {
        std::string character;
        std::vector<Dialogue> lines;
        float trustReq = 0;
        std::optional<std::string> askedFlag;
    };

    int category = VORNEX;
    std::string text;
    std::vector<Answer> answers;
    std::vector<std::string> trustRewards;

    Question(int questionCategory, std::string questionText)
        : category(questionCategory), text(std::move(questionText)) {}

    /// Adds a character's answer; a character answers a question at most once (a second call is ignored).
    void AddAnswer(const std::string& character, float trustReq, bool trustReward,
                   std::vector<Dialogue> lines);
    void AddAnswer(const std::string& character, float trustReq, bool trustReward, std::string flagOnAsk,
                   std::vector<Dialogue> lines);

    /// The character's lines, or nullptr when the character cannot answer.
    const std::vector<Dialogue>* GetAnswer(std::string_view character) const;
    std::vector<std::string> GetCharacters() const;
    /// The trust the character's answer needs; 0 without an answer.
    float TrustReq(std::string_view character) const;
    bool TrustReward(std::string_view character) const;
    /// The flag the character's answer sets, or nullptr.
    const std::string* AskedFlag(std::string_view character) const;

    const Answer* FindAnswer(std::string_view character) const;
    Answer* FindAnswer(std::string_view character);
};

} // namespace vx
