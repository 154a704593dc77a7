// The answer records of SaveData: which questions were asked of whom, and
// whether the trust they need was met.

#include "game/progress/Question.h"
#include "game/progress/SaveData.h"
#include "game/progress/TempData.h"

namespace vx {

// Records are keyed by the question's text, so a question whose text changes no longer finds its
// earlier record.
const AnswerSave* SaveData::GetAnswer(const Question& question, std::string_view character) const {
    return GetAnswer(question.text, character);
}

// A linear search that compares both texts exactly; null means this character was never asked the
// question.
const AnswerSave* SaveData::GetAnswer(std::string_view questionText, std::string_view character) const {
    for (const AnswerSave& a : answers)
        if (a.question == questionText && a.character == character) return &a;
    return nullptr;
}

// A record's trustMet only goes from false to true here, and the reward is paid on the call that
// stores true, so asking again pays nothing.
void SaveData::AskQuestion(const Question& question, const std::string& character, bool trustReqMet) {
    AnswerSave* record = nullptr;
    for (AnswerSave& a : answers)
        if (a.question == question.text && a.character == character) {
            record = &a;
            break;
        }
    TempData* temp = tempData.Get();
    if (record) {
        // Nothing would change, so the file is not rewritten either.
        if (record->trustMet || !trustReqMet) return;
        record->trustMet = true;
        if (temp && question.TrustReward(character)) temp->UpdateTrust(character);
    } else {
        answers.emplace_back(question.text, character, trustReqMet);
        if (temp && question.TrustReward(character) && trustReqMet) temp->UpdateTrust(character);
    }
    Save();
}

bool SaveData::CheckQuestionAsked(const Question& question,
                                  const std::vector<std::string>& characters) const {
    const TempData* temp = tempData.Get();
    for (const std::string& c : characters) {
        if (!question.GetAnswer(c)) continue;
        const AnswerSave* a = GetAnswer(question, c);
        if (!a) return false;
        // Asked without enough trust, and the trust is there now: it can be asked again.
        if (!a->trustMet && question.TrustReq(c) <= (temp ? temp->Trust(c) : 0.0f)) return false;
    }
    return true;
}

// Null questions are skipped, and an empty list gives true.
bool SaveData::CheckQuestionsAsked(const std::vector<const Question*>& questions,
                                   const std::vector<std::string>& characters) const {
    for (const Question* q : questions)
        if (q && !CheckQuestionAsked(*q, characters)) return false;
    return true;
}

// Stricter than CheckQuestionAsked: a record whose trust was not met fails here whatever the trust
// is now.
bool SaveData::CheckQuestionCompleted(const Question& question,
                                      const std::vector<std::string>& characters) const {
    for (const std::string& c : characters) {
        if (!question.GetAnswer(c)) continue;
        const AnswerSave* a = GetAnswer(question, c);
        if (!a || !a->trustMet) return false;
    }
    return true;
}

bool SaveData::CheckQuestionsCompleted(const std::vector<const Question*>& questions,
                                       const std::vector<std::string>& characters) const {
    for (const Question* q : questions)
        if (q && !CheckQuestionCompleted(*q, characters)) return false;
    return true;
}

} // namespace vx
