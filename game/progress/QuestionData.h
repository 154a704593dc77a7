#pragma once
// The question table, on the persistent game-data object: all 41 questions in
// table order, built once by the first game-data object (structure in code,
// words from the content file of QuestionTexts) and never changed afterwards.

#include <vector>

#include "engine/assets/Reflect.h"
#include "game/progress/Question.h"

namespace vx {

class QuestionTexts;

class QuestionData : public Component {
    VX_COMPONENT(QuestionData, Component)
public:
    std::vector<Question> questions;

    /// On creation: builds the table, unless this object is a duplicate.
    void Awake() override { Setup(); }
    /// The creation step; runs once (the save data and unlock rules may ask for it first).
    void Setup();
    /// Appends the 41 questions in table order (QuestionTable.cpp), with the words of `texts`.
    void SetupQuestions(const QuestionTexts& texts, std::vector<std::string>& errors);

    /// A new list of the questions of that category, in table order.
    std::vector<const Question*> GetQuestions(int category) const;
    /// The question of that table number (1 to 41), or nullptr.
    const Question* GetQuestion(int number) const;

private:
    bool setUp_ = false;
};

} // namespace vx
