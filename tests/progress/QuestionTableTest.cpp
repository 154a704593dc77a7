/*
 * Pins down the shipped question table and the way question texts are loaded. The first tests use
 * the fixture's game-data object, whose QuestionData is filled from the content during set-up, and
 * compare totals and single look-ups with fixed numbers. The later ones work on hand-made records
 * and JSON: QuestionTexts::Read checks the shape of a text file, then SetupQuestions matches the
 * texts with the questions and answers the game expects. Both steps add to the list of errors they
 * are given, and a change to the content usually means changing the numbers here.
 */
#include <map>
#include <set>

#include "game/progress/QuestionTexts.h"
#include "tests/progress/GameDataFixture.h"

namespace vx::test {
namespace {

using QuestionTableTest = GameDataFixture;

TEST_F(QuestionTableTest, countsOfTheTable_andTheContentFillsItWithoutErrors) {
    CreateGameData();
    // Content problems are logged and do not stop the set-up, so the log has to be checked for
    // them.
    EXPECT_TRUE(driver.GetEngine().Log().Messages().empty())
        << "content problems: "
        << (driver.GetEngine().Log().Messages().empty() ? "" : driver.GetEngine().Log().Messages()[0]);
    // An ASSERT, because the look-ups by number at the end dereference their result.
    ASSERT_EQ(questions->questions.size(), 41u);
    std::map<int, int> categories;
    std::map<std::string, int> answers, rewarding;
    std::set<std::string> texts;
    int total = 0;
    for (const Question& q : questions->questions) {
        ++categories[q.category];
        EXPECT_FALSE(q.text.empty());
        // Saved answers refer to a question by its text, so two questions with the same text could
        // not be told apart in a save.
        EXPECT_TRUE(texts.insert(q.text).second) << "a question's text is its key: " << q.text;
        for (const Question::Answer& a : q.answers) {
            ++total, ++answers[a.character];
            if (q.TrustReward(a.character)) ++rewarding[a.character];
            EXPECT_GE(a.lines.size(), 1u) << q.text << " / " << a.character;
            EXPECT_LE(a.lines.size(), 10u) << q.text << " / " << a.character;
            for (const Dialogue& line : a.lines) {
                EXPECT_FALSE(line.text.empty());
                if (a.character == "S") {
                    EXPECT_EQ(line.text.rfind("<color=red>", 0), 0u) << line.text;
                    // Strips the tags, whose own letters are lower case and would fail the check
                    // below: 11 characters in front and 8 for the closing tag, 19 together. The 22
                    // characters of "<color=red>NO.</color>" leave the 3 of "NO.".
                    std::string inner = line.text.substr(11, line.text.size() - 19);
                    for (char c : inner)
                        EXPECT_FALSE(c >= 'a' && c <= 'z') << "S speaks in upper case: " << line.text;
                }
            }
        }
    }
    // The six counts add up to the 41 questions asserted above.
    EXPECT_EQ(categories, (std::map<int, int>{{Question::VORNEX, 5},
                                              {Question::PERSONAL, 11},
                                              {Question::INCIDENTAL, 8},
                                              {Question::HELP, 5},
                                              {Question::SPECIAL, 9},
                                              {Question::INTRODUCTIONS, 3}}));
    EXPECT_EQ(total, 80);
    // These add up to the total of 80: 20 + 17 + 16 + 15 + 12.
    EXPECT_EQ(answers, (std::map<std::string, int>{{"Z", 20}, {"X", 17}, {"Q", 16}, {"Z!", 15}, {"S", 12}}));
    // A character enters this map with the first reward, so the absence of Z! and S states that
    // neither rewards trust for any question.
    EXPECT_EQ(rewarding, (std::map<std::string, int>{{"Z", 19}, {"X", 14}, {"Q", 14}}));
    EXPECT_EQ(Q(10).GetAnswer("Q")->size(), 10u);
    EXPECT_EQ(Q(1).GetAnswer("Z!")->size(), 1u);
}

TEST_F(QuestionTableTest, lookUpsOfAQuestion) {
    CreateGameData();
    std::vector<int> help;
    // The pointers lead into the questions vector itself, so the distance from its start plus one
    // is the question's number: index 18 is question 19.
    for (const Question* q : questions->GetQuestions(Question::HELP))
        help.push_back(static_cast<int>(q - questions->questions.data()) + 1);
    EXPECT_EQ(help, (std::vector<int>{19, 20, 21, 22, 23}));
    const Question& xName = Q(9);
    // A character who has no answer to the question gets neutral results, a requirement of 0 and
    // null pointers, and no error.
    EXPECT_EQ(xName.TrustReq("Z"), 0.0f);
    EXPECT_EQ(xName.GetAnswer("Z"), nullptr);
    EXPECT_EQ(xName.AskedFlag("Z"), nullptr);
    EXPECT_EQ(*xName.AskedFlag("X"), "XNameAsked");
    EXPECT_EQ(Q(7).TrustReq("Z"), 65.0f);
    EXPECT_EQ(Q(7).GetCharacters(), (std::vector<std::string>{"Z", "X", "Q", "Z!"}));
    EXPECT_FALSE(Q(11).TrustReward("X")) << "X's former name rewards no trust";
    EXPECT_EQ(*Q(41).AskedFlag("Q"), "SExperimentReady");
    EXPECT_EQ(Q(37).TrustReq("S"), 90.0f);
    // Valid numbers run from 1 to 41; these are the neighbours on either side.
    EXPECT_EQ(questions->GetQuestion(0), nullptr);
    EXPECT_EQ(questions->GetQuestion(42), nullptr);
}

TEST(QuestionRecord, aCharacterAnswersAtMostOnce_andRewardsAreNotDuplicated) {
    Question q(Question::HELP, "Why?");
    q.AddAnswer("Z", 10, true, {{"first", Dialogue::HAPPY}});
    // The second answer for Z is dropped as a whole: its lines, its requirement of 50 and its flag
    // leave no trace.
    q.AddAnswer("Z", 50, true, "Flag", {{"second", Dialogue::DEFAULT}});
    EXPECT_EQ(q.answers.size(), 1u);
    EXPECT_EQ(q.GetAnswer("Z")->front().text, "first");
    EXPECT_EQ(q.TrustReq("Z"), 10.0f);
    EXPECT_EQ(q.AskedFlag("Z"), nullptr);
    EXPECT_EQ(q.trustRewards, std::vector<std::string>{"Z"});
}

TEST(QuestionTexts, badContentIsReportedWithFileAndPlace) {
    // The rows go from the outer shape of the file inwards to a single line. Since the first error
    // alone is compared, a row may leave out members that are checked later.
    struct Row {
        const char* json;
        const char* message;
    } rows[] = {
        {R"({"kind": "scene", "version": 1})", "expected \"kind\": \"questionTexts\""},
        {R"({"kind": 7, "version": 1})", "expected \"kind\": \"questionTexts\""},
        {R"([1, 2])", "expected \"kind\": \"questionTexts\""},
        {R"({"kind": "questionTexts", "version": 2, "questions": []})", "version 2"},
        {R"({"kind": "questionTexts", "version": "1", "questions": []})", "version \"1\""},
        {R"({"kind": "questionTexts", "version": 1, "questions": {}})", "questions: expected an array"},
        {R"({"kind": "questionTexts", "version": 1, "questions": [{"number": 1, "text": "A", "answers": {"Z": 3}}]})",
         "answers.Z: expected an array of lines"},
        {R"({"kind": "questionTexts", "version": 1, "questions": [{"number": 1}]})",
         "questions[0]: expected a \"number\""},
        {R"({"kind": "questionTexts", "version": 1, "questions": [{"number": 1, "text": "A", "answers": {"Z": [{"text": "x", "expression": "GRUMPY"}]}}]})",
         "questions[0].answers.Z[0].expression"},
        {R"({"kind": "questionTexts", "version": 1, "questions": [{"number": 1, "text": "A", "answers": {}}, {"number": 1, "text": "B", "answers": {}}]})",
         "question 1 appears twice"},
    };
    for (const Row& r : rows) {
        QuestionTexts texts;
        std::vector<std::string> errors;
        texts.Read(Json::parse(r.json), "text/q.json", errors);
        ASSERT_FALSE(errors.empty()) << r.json;
        EXPECT_EQ(errors[0].rfind("text/q.json: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(r.message), std::string::npos) << errors[0];
    }
}

TEST(QuestionTexts, wrongLineCountsAndMissingQuestionsAreReported_andKeysStayUnique) {
    QuestionTexts texts;
    std::vector<std::string> errors;
    texts.Read(Json::parse(R"({"kind": "questionTexts", "version": 1, "questions": [
        {"number": 9, "text": "Is X your real name?", "answers": {"X": [{"text": "only one line"}], "Q": [{"text": "stray"}]}}]})"),
               "text/q.json", errors);
    // The text file is well formed, so Read accepts it. That its lines do not fit the game's
    // questions comes out in SetupQuestions, which needs the expected line counts.
    ASSERT_TRUE(errors.empty());
    HeadlessDriver driver{{}};
    driver.GetEngine().Log().SetEcho(false);
    // The object stays detached, and the table is set up by hand from the texts above in place of
    // the shipped content.
    auto obj = driver.GetWorld().CreateDetached("GameData");
    auto* data = obj->AddComponent<QuestionData>();
    data->SetupQuestions(texts, errors);
    auto has = [&](const std::string& part) {
        for (const auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("question 1: missing"));
    EXPECT_TRUE(has("text/q.json: question 9, answer of X: 1 lines, expected 4"));
    EXPECT_TRUE(has("Q has lines but no answer"));
    // Questions without a text must still receive distinct keys, or their saved answers would
    // collide.
    std::set<std::string> keys;
    for (const Question& q : data->questions)
        EXPECT_TRUE(keys.insert(q.text).second) << q.text;
}

} // namespace
} // namespace vx::test
