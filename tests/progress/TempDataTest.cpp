/*
 * Checks the numbers derived from a save. Completing a test or asking a question through the save
 * refreshes temp's security level and trust at once, while a record pushed straight into the
 * save's lists is followed by an explicit UpdateProgress. Trust is a percentage: points earned
 * divided by points obtainable, times 100.
 */
#include "tests/progress/GameDataFixture.h"

namespace vx::test {
namespace {

struct TempDataTest : GameDataFixture {
    TempDataTest() { CreateGameData(); }
    int Rewarding(const std::string& c) const {
        int n = 0;
        for (const Question& q : questions->questions)
            n += q.TrustReward(c);
        return n;
    }
};

TEST_F(TempDataTest, freshSave_zeroEverywhere) {
    EXPECT_EQ(temp->SecurityLevel(), 0);
    for (const char* c : {"Z", "X", "Q", "S", "Z!"})
        EXPECT_EQ(temp->Trust(c), 0.0f) << c;
    EXPECT_EQ(temp->Trust("nobody"), 0.0f);
}

TEST_F(TempDataTest, completingATest_raisesSecurityAndItsCharactersTrust) {
    save->CompleteTest(T("XTests_Primary_Hard_1"));
    EXPECT_EQ(temp->SecurityLevel(), 5);
    // The divisor is everything X can earn: 53 points outside the questions plus the sum of the
    // question rewards. One completed test earns 1 of those p points.
    float p = 53.0f + static_cast<float>(Rewarding("X"));
    EXPECT_FLOAT_EQ(temp->Trust("X"), (1.0f / p) * 100.0f);
    EXPECT_EQ(temp->Trust("Z"), 0.0f);

    save->CompleteTest(T("XTests_Primary_Easy_2_Variant"));
    EXPECT_EQ(temp->SecurityLevel(), 5) << "a variant adds no security";
    // S gains one point of 18 for a variant, about 5.56 percent, while X's share stays as it was.
    EXPECT_FLOAT_EQ(temp->Trust("S"), 100.0f / 18);
    EXPECT_FLOAT_EQ(temp->Trust("X"), (1.0f / p) * 100.0f);
}

TEST_F(TempDataTest, enteredButUnfinished_andUnknownRecords_countForNothing) {
    save->InitLevel("XTests_Primary_Hard_1");
    // Marked complete, yet its name matches no test, so it must add nothing.
    save->levels.emplace_back("NotATest_Anywhere", true);
    temp->UpdateProgress();
    EXPECT_EQ(temp->SecurityLevel(), 0);
    EXPECT_EQ(temp->Trust("X"), 0.0f);
}

TEST_F(TempDataTest, answersWithoutTheirTrust_countOnlyTowardThePossible) {
    float p = 10.0f + static_cast<float>(Rewarding("Z"));
    // The false argument records the answer as given without enough trust. Asking again with the
    // default then earns the point.
    save->AskQuestion(Q(7), "Z", false);
    EXPECT_EQ(temp->Trust("Z"), 0.0f);
    save->AskQuestion(Q(7), "Z");
    EXPECT_FLOAT_EQ(temp->Trust("Z"), (1.0f / p) * 100.0f);
}

TEST_F(TempDataTest, characterWithoutOpportunities_keepsZero_andGetsAKey) {
    temp->UpdateTrust("Z!");
    EXPECT_EQ(temp->Trust("Z!"), 0.0f);
    temp->UpdateTrust("W");
    EXPECT_EQ(temp->trust.back().first, "W");
    // An empty name must not append an entry, so W stays last.
    temp->UpdateTrust("");
    EXPECT_EQ(temp->trust.back().first, "W");
}

TEST_F(TempDataTest, everythingComplete_securityIs250_andStaffTrustIs100) {
    for (const vx::Test& t : tests->tests)
        save->CompleteTest(t);
    for (const Question& q : questions->questions)
        for (const auto& a : q.answers)
            save->AskQuestion(q, a.character);
    EXPECT_EQ(temp->SecurityLevel(), 250);
    for (const char* c : {"Z", "X", "Q", "S"})
        EXPECT_FLOAT_EQ(temp->Trust(c), 100.0f) << c;
    EXPECT_TRUE(unlocks->CheckUnlocked(unlocks->GetUnlockable(Unlockable::MODE, "ZSparkedTests")));
}

TEST(TempDataCharacters, aDuplicateCharacterIsReportedAndSkipped) {
    HeadlessDriver driver{{ContentRoot()}};
    driver.GetEngine().Log().SetEcho(false);
    auto obj = driver.GetWorld().CreateDetached("GameData");
    auto* t = obj->AddComponent<TempData>();
    // The list has to be filled while the object is detached, because Adopt is what gets the trust
    // table built from it.
    t->allCharacters = {"Z", "X", "Z"};
    driver.GetWorld().Adopt(std::move(obj));
    EXPECT_EQ(t->trust.size(), 2u);
    ASSERT_EQ(driver.GetEngine().Log().Messages().size(), 1u);
    EXPECT_NE(driver.GetEngine().Log().Messages()[0].find("\"Z\" is listed twice"), std::string::npos);
}

} // namespace
} // namespace vx::test
