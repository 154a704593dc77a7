#pragma once
// One test of the catalogue: where it belongs (mode, zone, difficulty group,
// number), what completing it is worth, and its variant kind ("" for a base
// test). Its name is its scene's name and the key of its save record.

#include <string>

namespace vx {

struct Test {
    std::string mode;
    std::string zone;
    std::string difficulty;
    int number = 0;
    int securityReward = 0;
    std::string trustReward;
    std::string variant;

    /// A base test.
    Test(std::string testMode, std::string testZone, std::string testDifficulty, int testNumber,
         int securityBonus, std::string trustCharacter)
        : mode(std::move(testMode)), zone(std::move(testZone)), difficulty(std::move(testDifficulty)),
          number(testNumber), securityReward(securityBonus), trustReward(std::move(trustCharacter)) {}
    /// A variant test: no security, and it counts toward the trust of "S".
    Test(std::string testMode, std::string testZone, std::string testDifficulty, int testNumber,
         std::string variantKind)
        : Test(std::move(testMode), std::move(testZone), std::move(testDifficulty), testNumber, 0, "S") {
        variant = std::move(variantKind);
    }

    bool IsVariant() const { return !variant.empty(); }
    /// mode_zone_difficulty_number, plus _variant for a variant test ("Training__Basic_1").
    std::string Name() const {
        std::string name = SceneName() + "_" + difficulty + "_" + std::to_string(number);
        return variant.empty() ? name : name + "_" + variant;
    }
    /// The selection scene that lists the test, mode_zone ("XTests_Aquatic", "Training_").
    std::string SceneName() const { return mode + "_" + zone; }
};

} // namespace vx
