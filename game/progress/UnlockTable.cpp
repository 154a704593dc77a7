// The unlock rules in table order: modes, zones, difficulty groups, office
// characters and variant kinds, with the question rules (keyed by the
// questions' texts, named here by their table numbers) and two zone rules
// among them.

#include "game/progress/QuestionData.h"
#include "game/progress/UnlockData.h"

namespace vx {

// Appends to `unlockables` without clearing it, which Awake does first. Order matters because
// look-ups return the first match, so a second rule with the same type, name and scene would never
// be found.
void UnlockData::SetupUnlockables(const QuestionData* questions) {
    constexpr int MODE = Unlockable::MODE, ZONE = Unlockable::ZONE, DIFFICULTY = Unlockable::DIFFICULTY,
                  QUESTION = Unlockable::QUESTION, CHARACTER = Unlockable::CHARACTER,
                  VARIANT = Unlockable::VARIANT;
    // Names for the bare bool arguments below, so that a row shows which kind of progress it
    // measures.
    constexpr bool SECURITY = false, TRUST = true, HIDDEN = true;
    // Question rules are found by the question's exact text. If a number has no question, a
    // placeholder such as "Question 14" keeps the row in its place in the table.
    auto text = [questions](int number) {
        const Question* q = questions ? questions->GetQuestion(number) : nullptr;
        return q ? q->text : "Question " + std::to_string(number);
    };
    auto& u = unlockables;
    // A string as first argument selects the flag constructor, a number the one for security or
    // trust.
    u.emplace_back("QTests1stEnter", CHARACTER, "Q", "Q");
    u.emplace_back("ZSparked", CHARACTER, "Z!", "Z!");
    u.emplace_back("SUnlocked", CHARACTER, "S", "S");
    u.emplace_back(10, SECURITY, ZONE, "X", "Aquatic", "XTests_Aquatic");
    // The scene is part of the key because group names repeat: "Medium" opens at security 14 in
    // XTests_Primary but at 22 in XTests_Aquatic. "Medium" in the two Unstable zones has no rule
    // and is therefore open.
    u.emplace_back(14, SECURITY, DIFFICULTY, "X", "Medium", "XTests_Primary");
    u.emplace_back(22, SECURITY, DIFFICULTY, "X", "Medium", "XTests_Aquatic");
    // Mode rules use the mode name alone as their scene, without the underscore that
    // Test::SceneName adds.
    u.emplace_back(28, SECURITY, MODE, "Q", "QTests", "QTests");
    u.emplace_back(35, SECURITY, ZONE, "Q", "Aquatic", "QTests_Aquatic");
    u.emplace_back(42, SECURITY, DIFFICULTY, "Q", "Medium", "QTests_Primary");
    u.emplace_back(49, SECURITY, DIFFICULTY, "X", "Hard", "XTests_Primary");
    u.emplace_back(60, SECURITY, DIFFICULTY, "Q", "Medium", "QTests_Aquatic");
    u.emplace_back(72, SECURITY, ZONE, "X", "Unstable", "XTests_Unstable");
    u.emplace_back(88, SECURITY, DIFFICULTY, "Q", "Hard", "QTests_Primary");
    u.emplace_back(105, SECURITY, ZONE, "Q", "Unstable", "QTests_Unstable");
    u.emplace_back(128, SECURITY, DIFFICULTY, "X", "Hard", "XTests_Aquatic");
    u.emplace_back(144, SECURITY, DIFFICULTY, "Q", "Hard", "QTests_Aquatic");
    u.emplace_back(160, SECURITY, DIFFICULTY, "X", "Hard", "XTests_Unstable");
    u.emplace_back(200, SECURITY, DIFFICULTY, "Q", "Hard", "QTests_Unstable");
    u.emplace_back(250, SECURITY, MODE, "Z!", "ZSparkedTests", "ZSparkedTests", HIDDEN);
    // The trailing underscore is needed: SceneName joins "Training" and an empty zone to
    // "Training_". Any other spelling would find no rule, and the group would count as open.
    u.emplace_back("HoverTraining", DIFFICULTY, "Z", "Hover", "Training_");
    u.emplace_back("TurboTraining", DIFFICULTY, "Z", "Turbo", "Training_");
    u.emplace_back("ExplosiveTraining", DIFFICULTY, "Z", "Explosive", "Training_");
    u.emplace_back("WaterTraining", DIFFICULTY, "Z", "Water", "Training_");
    u.emplace_back("SparkTraining", DIFFICULTY, "Z", "Spark", "Training_");
    for (const char* secret : {"XTests_Secret", "QTests_Secret"}) {
        const char* who = secret[0] == 'X' ? "X" : "Q";
        // The number is both threshold and group name: group "60" of XTests_Secret opens once
        // trust of "X" reaches 60. This makes four rules per zone.
        for (int percent : {60, 70, 80, 90})
            u.emplace_back(percent, TRUST, DIFFICULTY, who, std::to_string(percent), secret);
    }
    // Questions, with the two secret zones among them.
    u.emplace_back(8, SECURITY, QUESTION, "Z", text(14));
    u.emplace_back(16, SECURITY, QUESTION, "Z", text(4));
    u.emplace_back(24, SECURITY, QUESTION, "Z", text(15));
    u.emplace_back(32, SECURITY, QUESTION, "Z", text(8));
    // Questions 8, 9 and 10 open together at 32, but only the first is not hidden. The nullopt
    // fills the scene parameter so that the hidden flag can follow.
    u.emplace_back(32, SECURITY, QUESTION, "Z", text(9), std::nullopt, HIDDEN);
    u.emplace_back(32, SECURITY, QUESTION, "Z", text(10), std::nullopt, HIDDEN);
    u.emplace_back(54, SECURITY, QUESTION, "Z", text(16));
    u.emplace_back(82, SECURITY, QUESTION, "Z", text(5));
    u.emplace_back(111, SECURITY, QUESTION, "Z", text(12));
    u.emplace_back(111, SECURITY, QUESTION, "Z", text(13), std::nullopt, HIDDEN);
    u.emplace_back(138, SECURITY, QUESTION, "Z", text(17));
    u.emplace_back(170, SECURITY, QUESTION, "Z", text(18));
    u.emplace_back("QTests1stEnter", QUESTION, "Z", text(20));
    u.emplace_back("XNameAsked", QUESTION, "X", text(11));
    u.emplace_back("XSecretZoneSeen", QUESTION, "X", text(25));
    // This flag governs the zone itself; the groups inside it still depend on the trust rules
    // above.
    u.emplace_back("XSecretZoneUnlocked", ZONE, "X", "Secret", "XTests_Secret");
    u.emplace_back("QSecretZoneSeen", QUESTION, "Q", text(26));
    u.emplace_back("QSecretZoneUnlocked", ZONE, "Q", "Secret", "QTests_Secret");
    u.emplace_back("XExperimentAsked", QUESTION, "Z", text(24));
    // The same flag also opens character "Z!" and question 39, so setting it once affects all
    // three rules.
    u.emplace_back("ZSparked", QUESTION, "X", text(28));
    u.emplace_back("SFirstTalked", QUESTION, "S", text(30));
    u.emplace_back("SNameRevealed", QUESTION, "S", text(31));
    // Six questions share one flag and open together.
    for (int number : {32, 33, 34, 35, 36, 37})
        u.emplace_back("SQuestionsReady", QUESTION, "S", text(number));
    // For a trust rule the character argument also says whose trust is measured. One success out
    // of three gives 33.3 percent, just enough here.
    u.emplace_back(33, TRUST, QUESTION, "S", text(38));
    u.emplace_back("SExperimentAsked", QUESTION, "Q", text(41));
    u.emplace_back("SInfused", QUESTION, "S", text(40));
    u.emplace_back("ZSparked", QUESTION, "S", text(39));
    // Variant kinds.
    u.emplace_back("VariantsUnlocked", VARIANT, "S", "Variant");
    // The type keeps this apart from the "Spark" difficulty rule above. No scene is given, because
    // variant kinds are looked up by type and name alone.
    u.emplace_back("ExtraVariantsUnlocked", VARIANT, "S", "Spark");
    u.emplace_back("ExtraVariantsUnlocked", VARIANT, "S", "Blueprint");
}

} // namespace vx
