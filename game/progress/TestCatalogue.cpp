// The catalogue, group by group in catalogue order. Within a group the base
// tests follow each other by number, and a variant test comes directly after
// the base test of the same number.

#include <initializer_list>
#include <utility>

#include "game/progress/TestData.h"

namespace vx {
namespace {

// One table row, which SetupTests expands into a base test for each number plus the variants
// attached to those numbers. The rewards apply to base tests only.
struct Group {
    const char* mode;
    const char* zone;
    const char* difficulty;
    std::initializer_list<int> numbers;
    int securityReward;
    // Character whose trust the base tests raise; with "" they count for nobody, since UpdateTrust
    // ignores an empty name.
    const char* trust;
    // Pairs of base number and variant kind. A pair yields a test only if its number is also in
    // `numbers`.
    std::initializer_list<std::pair<int, const char*>> variants;
};

// Row order becomes catalogue order. The first XTests row expands to seven tests: 1, 2, 2 Variant,
// 3, 4, 5, 5 Variant. No number has more than one variant in its row, which GetTestVariant relies
// on because it returns the first match.
const Group GROUPS[] = {
    // Training ("Basic" 5 rewards 5 security; 1 to 4 reward none: set below).
    {"Training", "", "Basic", {1, 2, 3, 4, 5}, 0, "Z", {}},
    {"Training", "", "Hover", {1}, 1, "Z", {}},
    {"Training", "", "Turbo", {2}, 1, "Z", {}},
    {"Training", "", "Explosive", {3}, 1, "Z", {}},
    {"Training", "", "Water", {1}, 1, "Z", {}},
    {"Training", "", "Spark", {2}, 1, "Z", {}},
    // XTests
    {"XTests", "Primary", "Easy", {1, 2, 3, 4, 5}, 1, "X", {{2, "Variant"}, {5, "Variant"}}},
    {"XTests", "Primary", "Medium", {1, 2, 3, 4, 5}, 2, "X", {}},
    {"XTests", "Primary", "Hard", {1, 2, 3, 4, 5}, 5, "X", {{4, "Spark"}}},
    {"XTests", "Aquatic", "Easy", {1, 2, 3, 4, 5}, 1, "X", {{5, "Variant"}}},
    {"XTests", "Aquatic", "Medium", {1, 2, 3, 4, 5}, 2, "X", {{4, "Spark"}}},
    {"XTests", "Aquatic", "Hard", {1, 2, 3, 4, 5}, 5, "X", {{4, "Variant"}}},
    {"XTests", "Unstable", "Easy", {1, 2, 3, 4, 5}, 1, "X", {{2, "Variant"}}},
    {"XTests", "Unstable", "Medium", {1, 2, 3, 4, 5}, 2, "X", {}},
    {"XTests", "Unstable", "Hard", {1, 2, 3, 4, 5}, 5, "X", {{3, "Variant"}, {4, "Spark"}}},
    {"XTests", "Secret", "60", {1, 2}, 0, "X", {}},
    {"XTests", "Secret", "70", {1, 2}, 0, "X", {}},
    {"XTests", "Secret", "80", {1, 2}, 0, "X", {}},
    {"XTests", "Secret", "90", {1, 2}, 0, "X", {}},
    // QTests
    {"QTests", "Primary", "Easy", {1, 2, 3, 4, 5}, 1, "Q", {{4, "Blueprint"}}},
    {"QTests", "Primary", "Medium", {1, 2, 3, 4, 5}, 2, "Q", {{4, "Variant"}}},
    {"QTests", "Primary", "Hard", {1, 2, 3, 4, 5}, 5, "Q", {{2, "Variant"}}},
    {"QTests", "Aquatic", "Easy", {1, 2, 3, 4, 5}, 1, "Q", {{5, "Variant"}}},
    {"QTests", "Aquatic", "Medium", {1, 2, 3, 4, 5}, 2, "Q", {{1, "Variant"}, {5, "Blueprint"}}},
    {"QTests", "Aquatic", "Hard", {1, 2, 3, 4, 5}, 5, "Q", {}},
    {"QTests", "Unstable", "Easy", {1, 2, 3, 4, 5}, 1, "Q", {{3, "Variant"}}},
    {"QTests", "Unstable", "Medium", {1, 2, 3, 4, 5}, 2, "Q", {{1, "Variant"}}},
    {"QTests", "Unstable", "Hard", {1, 2, 3, 4, 5}, 5, "Q", {{2, "Blueprint"}}},
    {"QTests", "Secret", "60", {1, 2}, 0, "Q", {}},
    {"QTests", "Secret", "70", {1, 2}, 0, "Q", {}},
    {"QTests", "Secret", "80", {1, 2}, 0, "Q", {}},
    {"QTests", "Secret", "90", {1, 2}, 0, "Q", {}},
    // The last mode: no zones, no rewards.
    {"ZSparkedTests", "", "Experimental", {1, 2, 3, 4}, 0, "", {}},
};

} // namespace

// Only appends, so a caller must clear `tests` beforehand, as Setup does; a second run would
// double every entry.
void TestData::SetupTests() {
    for (const Group& g : GROUPS) {
        for (int number : g.numbers) {
            // The string_view makes this a comparison of text; comparing the two const char
            // pointers would compare addresses.
            bool lastBasic = std::string_view(g.difficulty) == "Basic" && number == 5;
            // For "Basic" the row's own reward is ignored: numbers 1 to 4 give 0 and number 5
            // gives 5.
            int reward = std::string_view(g.difficulty) == "Basic" ? (lastBasic ? 5 : 0) : g.securityReward;
            tests.emplace_back(g.mode, g.zone, g.difficulty, number, reward, g.trust);
            // Leaving out the trust argument selects the variant constructor, so the test gets no
            // security reward and counts toward "S". Number 2 of the first XTests row becomes
            // "XTests_Primary_Easy_2_Variant".
            for (const auto& [variantNumber, kind] : g.variants)
                if (variantNumber == number) tests.emplace_back(g.mode, g.zone, g.difficulty, number, kind);
        }
    }
}

} // namespace vx
