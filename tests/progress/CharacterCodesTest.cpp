// Every character code the game's tables write is one of the story's
// characters: a misspelt code in a table would give trust to nobody, or an
// unlock message without a speaker.

#include "game/progress/Characters.h"
#include "tests/progress/GameDataFixture.h"

namespace vx::test {
namespace {

using CharacterCodesTest = GameDataFixture;

TEST_F(CharacterCodesTest, theCatalogueTheUnlocksAndTheQuestions_nameOnlyKnownCharacters) {
    CreateGameData();
    ASSERT_FALSE(tests->tests.empty());
    for (const vx::Test& t : tests->tests)
        EXPECT_TRUE(t.trustReward.empty() || Characters::Known(t.trustReward))
            << t.Name() << ": " << t.trustReward;
    ASSERT_FALSE(unlocks->unlockables.empty());
    for (const Unlockable& u : unlocks->unlockables)
        EXPECT_TRUE(Characters::Known(u.character)) << u.name << ": " << u.character;
    ASSERT_FALSE(questions->questions.empty());
    for (const Question& q : questions->questions) {
        for (const std::string& c : q.GetCharacters())
            EXPECT_TRUE(Characters::Known(c)) << q.text << ": " << c;
        for (const std::string& c : q.trustRewards)
            EXPECT_TRUE(Characters::Known(c)) << q.text << ": " << c;
    }
    EXPECT_EQ(temp->allCharacters.size(), Characters::ALL.size());
    for (const std::string& c : temp->allCharacters)
        EXPECT_TRUE(Characters::Known(c)) << c;
}

} // namespace
} // namespace vx::test
