/*
 * Checks the table of unlock rules and how it is evaluated. A rule is looked up by type, name and
 * optionally scene, then compared with the security level, a character's trust or a flag in the
 * save; where no rule exists, the thing is open. The tests either write the level and trust
 * straight into temp, to stand exactly on a threshold, or go through the save to have them
 * derived.
 */
#include <map>

#include "tests/progress/GameDataFixture.h"

namespace vx::test {
namespace {

struct UnlockTest : GameDataFixture {
    UnlockTest() { CreateGameData(); }
    void SetSecurity(int level) { temp->securityLevel = level; }
    void SetTrust(const std::string& c, float value) {
        // The reference binding writes into the table itself. A name that is not listed changes
        // nothing.
        for (auto& [name, v] : temp->trust)
            if (name == c) v = value;
    }
    void Complete(const std::string& name) { save->CompleteTest(T(name)); }
};

TEST_F(UnlockTest, tableCounts_andQuestionRulesUseTheQuestionTexts) {
    ASSERT_EQ(unlocks->unlockables.size(), 67u);
    std::map<int, int> types;
    for (const Unlockable& u : unlocks->unlockables) {
        ++types[u.type];
        EXPECT_TRUE(u.flagRequirement.empty() || u.hiddenUnlock) << u.name << ": flag rules are hidden";
        // This relies on the order of the enum: MODE, ZONE and DIFFICULTY must not be numbered
        // above DIFFICULTY, and the other types must be. So 2 + 6 + 23 = 31 rules name a scene and
        // the other 36 do not.
        EXPECT_EQ(u.scene.has_value(), u.type <= Unlockable::DIFFICULTY) << u.name;
    }
    EXPECT_EQ(types, (std::map<int, int>{{Unlockable::MODE, 2},
                                         {Unlockable::ZONE, 6},
                                         {Unlockable::DIFFICULTY, 23},
                                         {Unlockable::QUESTION, 30},
                                         {Unlockable::CHARACTER, 3},
                                         {Unlockable::VARIANT, 3}}));
    // Row 33 is question 14, row 61 question 38 (trust of S), row 64 question 39.
    EXPECT_EQ(unlocks->unlockables[32].name, Q(14).text);
    // Rows are counted from 1 and the vector from 0, so row 61 is index 60.
    EXPECT_EQ(unlocks->unlockables[60].name, Q(38).text);
    EXPECT_TRUE(unlocks->unlockables[60].trustUnlock);
    EXPECT_EQ(unlocks->unlockables[63].name, Q(39).text);
    EXPECT_TRUE(unlocks->unlockables[18].hiddenUnlock) << "the last mode is announced by nobody";
    EXPECT_FALSE(unlocks->unlockables[35].hiddenUnlock);
    EXPECT_TRUE(unlocks->unlockables[36].hiddenUnlock);
    // These questions have no rule. The lookup gives null, which CheckUnlocked treats as open.
    for (int open : {1, 2, 3, 6, 7, 19, 21, 22, 23, 27, 29})
        EXPECT_EQ(unlocks->GetUnlockable(Unlockable::QUESTION, Q(open).text), nullptr) << "question " << open;
}

TEST_F(UnlockTest, securityThresholdAndLookUpsByScene) {
    const Unlockable* aquatic = unlocks->GetUnlockable(Unlockable::ZONE, "Aquatic");
    ASSERT_NE(aquatic, nullptr);
    // Several scenes have a zone of this name. Without a scene argument the lookup returns the
    // XTests one; with an unknown scene it returns null and does not fall back.
    EXPECT_EQ(*aquatic->scene, "XTests_Aquatic");
    EXPECT_EQ(*unlocks->GetUnlockable(Unlockable::ZONE, "Aquatic", "QTests_Aquatic")->scene,
              "QTests_Aquatic");
    EXPECT_EQ(unlocks->GetUnlockable(Unlockable::ZONE, "Aquatic", "Nowhere"), nullptr);
    SetSecurity(9);
    EXPECT_FALSE(unlocks->CheckUnlocked(aquatic));
    EXPECT_TRUE(unlocks->CheckUnlocked(T("XTests_Aquatic_Easy_1")))
        << "no rule for Easy: open while the zone is locked";
    EXPECT_FALSE(unlocks->CheckUnlocked(T("XTests_Primary_Medium_1")));
    // The threshold is inclusive: 9 is refused and 10 opens the zone.
    SetSecurity(10);
    EXPECT_TRUE(unlocks->CheckUnlocked(aquatic));
    EXPECT_TRUE(unlocks->CheckUnlocked(nullptr));
    SetSecurity(250);
    EXPECT_FALSE(unlocks->CheckUnlocked(T("Training__Hover_1"))) << "a flag rule ignores security";
    save->AddFlag("HoverTraining");
    EXPECT_TRUE(unlocks->CheckUnlocked(T("Training__Hover_1")));
}

TEST_F(UnlockTest, variantsNeedTheirKindAndTheirCompletedBaseTest) {
    const vx::Test& variant = T("XTests_Primary_Easy_2_Variant");
    EXPECT_FALSE(unlocks->CheckUnlocked(variant));
    save->AddFlag("VariantsUnlocked");
    EXPECT_FALSE(unlocks->CheckUnlocked(variant)) << "the flag alone";
    // Clearing the flags isolates the second condition, so the completed base test is tried
    // without the flag.
    save->flags.clear();
    Complete("XTests_Primary_Easy_2");
    EXPECT_FALSE(unlocks->CheckUnlocked(variant)) << "the base test alone";
    save->AddFlag("VariantsUnlocked");
    EXPECT_TRUE(unlocks->CheckUnlocked(variant));

    // The assignment replaces the whole list and so drops VariantsUnlocked. The base test of the
    // first variant is still complete, which leaves the flag as the only reason for the refusal at
    // the end.
    save->flags = {"ExtraVariantsUnlocked"};
    Complete("XTests_Primary_Hard_4");
    Complete("QTests_Primary_Easy_4");
    EXPECT_TRUE(unlocks->CheckUnlocked(T("XTests_Primary_Hard_4_Spark")));
    EXPECT_TRUE(unlocks->CheckUnlocked(T("QTests_Primary_Easy_4_Blueprint")));
    EXPECT_FALSE(unlocks->CheckUnlocked(variant)) << "Variant kinds still need VariantsUnlocked";
}

TEST_F(UnlockTest, trustRulesCompareThePercentage) {
    const Unlockable* sixty = unlocks->GetUnlockable(Unlockable::DIFFICULTY, "60", "XTests_Secret");
    SetTrust("X", 59.9f);
    EXPECT_FALSE(unlocks->CheckUnlocked(sixty));
    EXPECT_FALSE(unlocks->CheckUnlocked(T("XTests_Secret_60_1")));
    SetTrust("X", 60.0f);
    EXPECT_TRUE(unlocks->CheckUnlocked(sixty));
    // X's trust does not open the rule of the same name in the other scene.
    EXPECT_FALSE(
        unlocks->CheckUnlocked(unlocks->GetUnlockable(Unlockable::DIFFICULTY, "60", "QTests_Secret")));
}

TEST_F(UnlockTest, variantsOfSTrust_openQuestion38AfterSixOfEighteen) {
    std::vector<const vx::Test*> variants;
    for (const vx::Test& t : tests->tests)
        if (t.IsVariant()) variants.push_back(&t);
    // Five of eighteen variants give S 27.8 percent, which is too little for question 38. The
    // sixth brings 33.3 percent and opens it.
    for (int i = 0; i < 5; ++i)
        save->CompleteTest(*variants[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(unlocks->CheckUnlocked(Q(38)));
    save->CompleteTest(*variants[5]);
    EXPECT_NEAR(temp->Trust("S"), 100.0f / 3, 0.01);
    EXPECT_TRUE(unlocks->CheckUnlocked(Q(38)));
}

TEST_F(UnlockTest, unlockedCharactersAndQuestions) {
    EXPECT_EQ(unlocks->GetUnlockedCharacters(), (std::vector<std::string>{"Z", "X"}));
    save->AddFlag("SUnlocked");
    EXPECT_EQ(unlocks->GetUnlockedCharacters(), (std::vector<std::string>{"Z", "X", "S"}));
    std::vector<const Question*> vornex = questions->GetQuestions(Question::VORNEX);
    SetSecurity(15);
    EXPECT_EQ(unlocks->GetUnlockedQuestions(vornex).size(), 3u) << "4 needs 16, 5 needs 82";
    // 82 meets both remaining thresholds, 16 and 82, so two more questions open at once.
    SetSecurity(82);
    EXPECT_EQ(unlocks->GetUnlockedQuestions(vornex).size(), 5u);
}

} // namespace
} // namespace vx::test
