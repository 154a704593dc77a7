#pragma once
// The authored words of the question table: each question's text and each
// answering character's lines, read from content files by question number
// ({"kind": "questionTexts", "version": 1, "questions": [{"number", "text",
// "answers": {"Z": [{"text", "expression"}, ...]}}]}). The structure they fill
// (categories, requirements, rewards, flags, line counts) is fixed in code.

#include <map>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "game/progress/Dialogue.h"

namespace vx {

class QuestionTexts {
public:
    /// The content files, together holding every question once.
    static constexpr const char* FILES[] = {"text/questions-office.json", "text/questions-story.json"};
    static constexpr const char* KIND = "questionTexts";
    static constexpr int VERSION = 1;

    struct Entry {
        std::string file; // where it was read, for messages
        std::string text;
        std::map<std::string, std::vector<Dialogue>> answers;
    };

    /// Reads the file's JSON; each problem is added to `errors` as "file: place: reason".
    void Read(const Json& document, const std::string& file, std::vector<std::string>& errors);

    const Entry* Find(int number) const;
    std::size_t Size() const { return entries_.size(); }

private:
    std::map<int, Entry> entries_;
};

} // namespace vx
