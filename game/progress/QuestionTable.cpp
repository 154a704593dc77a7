// The question table in table order: per question its category, and per
// answering character the trust requirement, whether the answer rewards trust,
// the flag set on the first answer with enough trust, and its number of lines.
// The words come from the content file, by question number.

#include <initializer_list>

#include "game/progress/QuestionData.h"
#include "game/progress/QuestionTexts.h"

namespace vx {
namespace {

struct AnswerRow {
    const char* character;
    float trustReq;
    bool reward;
    const char* flag; // nullptr: none
    int lines;
};

struct QuestionRow {
    int category;
    std::initializer_list<AnswerRow> answers;
};

constexpr bool R = true, NO = false;

const QuestionRow TABLE[] = {
    /* 1 facility name */ {Question::VORNEX,
                           {{"Z", 0, R, nullptr, 2},
                            {"X", 0, R, nullptr, 4},
                            {"Q", 0, R, nullptr, 2},
                            {"Z!", 0, NO, nullptr, 1}}},
    /* 2 sparks */
    {Question::VORNEX,
     {{"Z", 0, R, nullptr, 4}, {"X", 0, R, nullptr, 5}, {"Q", 0, R, nullptr, 5}, {"Z!", 0, NO, nullptr, 1}}},
    /* 3 blueprints */
    {Question::VORNEX,
     {{"Z", 0, R, nullptr, 4}, {"X", 0, R, nullptr, 4}, {"Q", 0, R, nullptr, 4}, {"Z!", 0, NO, nullptr, 1}}},
    /* 4 company aim */
    {Question::VORNEX,
     {{"Z", 0, R, nullptr, 4}, {"X", 0, R, nullptr, 4}, {"Q", 0, R, nullptr, 4}, {"Z!", 0, NO, nullptr, 2}}},
    /* 5 sparks alive */
    {Question::VORNEX,
     {{"Z", 0, R, nullptr, 4}, {"X", 0, R, nullptr, 5}, {"Q", 0, R, nullptr, 3}, {"Z!", 0, NO, nullptr, 1}}},
    /* 6 job */
    {Question::PERSONAL,
     {{"Z", 0, R, nullptr, 4}, {"X", 0, R, nullptr, 3}, {"Q", 0, R, nullptr, 3}, {"Z!", 0, NO, nullptr, 1}}},
    /* 7 coworkers */
    {Question::PERSONAL,
     {{"Z", 65, R, nullptr, 5},
      {"X", 40, R, nullptr, 5},
      {"Q", 15, R, nullptr, 5},
      {"Z!", 0, NO, nullptr, 3}}},
    /* 8 Z's name */ {Question::PERSONAL, {{"Z", 0, R, nullptr, 4}, {"Z!", 0, NO, nullptr, 1}}},
    /* 9 X's name */ {Question::PERSONAL, {{"X", 0, R, "XNameAsked", 4}}},
    /* 10 Q's name */ {Question::PERSONAL, {{"Q", 75, R, nullptr, 10}}},
    /* 11 X's former name */ {Question::PERSONAL, {{"X", 100, NO, nullptr, 8}}},
    /* 12 why here */
    {Question::PERSONAL, {{"Z", 0, R, nullptr, 4}, {"X", 75, R, nullptr, 5}, {"Z!", 0, NO, nullptr, 1}}},
    /* 13 why founded */ {Question::PERSONAL, {{"Q", 0, R, nullptr, 4}}},
    /* 14 jokes */
    {Question::INCIDENTAL, {{"Z", 0, R, nullptr, 6}, {"X", 0, R, nullptr, 3}, {"Q", 0, R, nullptr, 3}}},
    /* 15 pets */
    {Question::INCIDENTAL, {{"Z", 0, R, nullptr, 4}, {"X", 50, R, nullptr, 3}, {"Q", 0, R, nullptr, 3}}},
    /* 16 embarrassing */
    {Question::INCIDENTAL, {{"Z", 85, R, nullptr, 4}, {"X", 60, R, nullptr, 4}, {"Q", 40, R, nullptr, 5}}},
    /* 17 favourite blueprint */
    {Question::INCIDENTAL, {{"Z", 0, R, nullptr, 4}, {"X", 0, R, nullptr, 4}, {"Q", 0, R, nullptr, 3}}},
    /* 18 meaning of life */
    {Question::INCIDENTAL, {{"Z", 0, R, nullptr, 5}, {"X", 0, R, nullptr, 4}, {"Q", 0, R, nullptr, 3}}},
    /* 19 blueprint tests */ {Question::HELP, {{"Z", 0, R, nullptr, 2}, {"Z!", 0, NO, nullptr, 1}}},
    /* 20 spark tests */ {Question::HELP, {{"Z", 0, R, nullptr, 2}, {"Z!", 0, NO, nullptr, 1}}},
    /* 21 stuck */ {Question::HELP, {{"Z", 0, R, nullptr, 3}, {"Z!", 0, NO, nullptr, 1}}},
    /* 22 security level */ {Question::HELP, {{"Z", 0, R, nullptr, 4}, {"Z!", 0, NO, nullptr, 1}}},
    /* 23 trust */ {Question::HELP, {{"Z", 0, R, nullptr, 5}, {"Z!", 0, NO, nullptr, 2}}},
    /* 24 Z's experiment */ {Question::SPECIAL, {{"Z", 100, NO, "ZExperimentAgreed", 6}}},
    /* 25 X's secret zone */ {Question::SPECIAL, {{"X", 50, NO, "XSecretZoneUnlocked", 3}}},
    /* 26 Q's secret zone */ {Question::SPECIAL, {{"Q", 50, NO, "QSecretZoneUnlocked", 3}}},
    /* 27 how Z feels */ {Question::SPECIAL, {{"Z!", 0, NO, nullptr, 3}}},
    /* 28 what X did */ {Question::SPECIAL, {{"X", 0, NO, nullptr, 7}}},
    /* 29 S understands */ {Question::INTRODUCTIONS, {{"S", 0, NO, "SFirstTalked", 2}}},
    /* 30 what S is */ {Question::INTRODUCTIONS, {{"S", 0, NO, "SNameRevealed", 2}}},
    /* 31 S answers */ {Question::INTRODUCTIONS, {{"S", 0, NO, "SQuestionsReady", 2}}},
    /* 32 S and trust */ {Question::PERSONAL, {{"S", 0, NO, nullptr, 3}}},
    /* 33 S creates areas */ {Question::PERSONAL, {{"S", 0, NO, "VariantsUnlocked", 4}}},
    /* 34 inside a blueprint */ {Question::PERSONAL, {{"S", 0, NO, nullptr, 4}}},
    /* 35 S and humour */ {Question::INCIDENTAL, {{"S", 20, NO, nullptr, 6}}},
    /* 36 S's expression */ {Question::INCIDENTAL, {{"S", 0, NO, nullptr, 3}}},
    /* 37 S's desires */ {Question::INCIDENTAL, {{"S", 90, NO, "SExperimentAsked", 4}}},
    /* 38 more variants */ {Question::SPECIAL, {{"S", 50, NO, "ExtraVariantsUnlocked", 3}}},
    /* 39 S and Z */ {Question::SPECIAL, {{"S", 0, NO, nullptr, 3}}},
    /* 40 brainwaves */ {Question::SPECIAL, {{"S", 0, NO, nullptr, 4}}},
    /* 41 smarter S */ {Question::SPECIAL, {{"Q", 100, NO, "SExperimentReady", 5}}},
};

} // namespace

void QuestionData::SetupQuestions(const QuestionTexts& texts, std::vector<std::string>& errors) {
    int number = 0;
    for (const QuestionRow& row : TABLE) {
        ++number;
        const QuestionTexts::Entry* words = texts.Find(number);
        std::string place =
            (words ? words->file : std::string("question texts")) + ": question " + std::to_string(number);
        if (!words) errors.push_back(place + ": missing");
        // Without its words a question still needs a key of its own.
        questions.emplace_back(row.category, words ? words->text : "Question " + std::to_string(number));
        Question& q = questions.back();
        for (const AnswerRow& a : row.answers) {
            std::vector<Dialogue> lines;
            if (words) {
                auto it = words->answers.find(a.character);
                if (it != words->answers.end()) lines = it->second;
                if (lines.size() != static_cast<std::size_t>(a.lines))
                    errors.push_back(place + ", answer of " + a.character + ": " +
                                     std::to_string(lines.size()) + " lines, expected " +
                                     std::to_string(a.lines));
            }
            if (a.flag)
                q.AddAnswer(a.character, a.trustReq, a.reward, a.flag, std::move(lines));
            else
                q.AddAnswer(a.character, a.trustReq, a.reward, std::move(lines));
        }
        if (words)
            for (const auto& [character, lines] : words->answers)
                if (!q.FindAnswer(character))
                    errors.push_back(place + ": " + character + " has lines but no answer to this question");
    }
}

} // namespace vx
