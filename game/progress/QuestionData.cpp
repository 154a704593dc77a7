/*
 * Builds the question table from the content files and serves lookups by category or by number.
 * Problems from reading and from building gather in one list that is reported at the end, so a bad
 * file does not stop the rest from loading.
 */
#include "game/progress/QuestionData.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "game/progress/QuestionTexts.h"
#include "game/progress/SaveData.h"

namespace vx {

VX_REGISTER_COMPONENT(QuestionData)

void QuestionData::Setup() {
    // The created flag is still down while the first object awakes, so only a later duplicate
    // stops on it.
    if (setUp_ || SaveData::Created(GetEngine())) return;
    setUp_ = true;
    Engine& engine = GetEngine();
    std::vector<std::string> errors;
    QuestionTexts texts;
    for (const char* file : QuestionTexts::FILES) {
        std::string readError;
        if (auto json = engine.Assets().ReadJson(file, readError))
            texts.Read(*json, file, errors);
        else
            errors.push_back(readError.empty() ? std::string(file) + ": cannot be read" : readError);
    }
    questions.clear();
    SetupQuestions(texts, errors);
    for (std::string& e : errors)
        engine.Log().Report(std::move(e));
}

std::vector<const Question*> QuestionData::GetQuestions(int category) const {
    std::vector<const Question*> out;
    for (const Question& q : questions)
        if (q.category == category) out.push_back(&q);
    return out;
}

const Question* QuestionData::GetQuestion(int number) const {
    // Numbers start at 1, so question 1 is element 0; testing for less than 1 first keeps the cast
    // from wrapping.
    if (number < 1 || static_cast<std::size_t>(number) > questions.size()) return nullptr;
    return &questions[static_cast<std::size_t>(number) - 1];
}

} // namespace vx
