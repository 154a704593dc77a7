/*
 * Pins down the contents of the test catalogue and the rules for finding entries in it. The
 * fixture's CreateGameData has to run first in each test, since it provides the `tests` object
 * that is read here. The first test walks the whole list once, gathers totals per zone, kind and
 * trust code, and compares them with fixed numbers; the second checks names, single look-ups and
 * filtered groups.
 */
#include <algorithm>
#include <map>
#include <set>

#include "tests/progress/GameDataFixture.h"

namespace vx::test {
namespace {

using CatalogueTest = GameDataFixture;

TEST_F(CatalogueTest, countsThatOtherRulesRelyOn) {
    CreateGameData();
    const auto& all = tests->tests;
    // The trust counts further down split this same total: 10 + 53 + 53 + 18 + 4 = 138. Adding a
    // test to the catalogue means changing both.
    ASSERT_EQ(all.size(), 138u);
    int variants = 0, security = 0;
    std::map<std::string, int> kinds, trust, zoneSecurity, zoneVariants;
    for (const vx::Test& t : all) {
        security += t.securityReward;
        ++trust[t.trustReward];
        if (t.IsVariant()) {
            ++variants, ++kinds[t.variant], ++zoneVariants[t.SceneName()];
            EXPECT_EQ(t.securityReward, 0) << t.Name();
            EXPECT_EQ(t.trustReward, "S") << t.Name();
            // For a variant this look-up returns its base test; for a base test it returns the
            // variant.
            const vx::Test* base = tests->GetTestVariant(t);
            ASSERT_NE(base, nullptr) << t.Name();
            // Finds the base by address, not by name, and requires the very next element to be
            // this variant. Reordering the catalogue breaks this even if every name stays the
            // same.
            EXPECT_EQ(
                &*(std::find_if(all.begin(), all.end(), [&](const vx::Test& x) { return &x == base; }) + 1),
                &t)
                << t.Name() << " comes directly after its base test";
        }
        zoneSecurity[t.SceneName()] += t.securityReward;
    }
    EXPECT_EQ(variants, 18);
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"Variant", 12}, {"Spark", 3}, {"Blueprint", 3}}));
    // Made up of 10 from training and 40 from each of the six zones below: 10 + 6 * 40 = 250.
    // Variants add nothing to it.
    EXPECT_EQ(security, 250);
    EXPECT_EQ(zoneSecurity["Training_"], 10);
    for (const char* zone : {"XTests_Primary", "XTests_Aquatic", "XTests_Unstable", "QTests_Primary",
                             "QTests_Aquatic", "QTests_Unstable"}) {
        EXPECT_EQ(zoneSecurity[zone], 40) << zone;
        EXPECT_EQ(zoneVariants[zone], 3) << zone;
    }
    EXPECT_EQ(trust["Z"], 10);
    EXPECT_EQ(trust["X"], 53);
    EXPECT_EQ(trust["Q"], 53);
    EXPECT_EQ(trust["S"], 18);
    EXPECT_EQ(trust[""], 4);
    std::set<std::string> names;
    for (const vx::Test& t : all)
        EXPECT_TRUE(names.insert(t.Name()).second) << "one scene per test: " << t.Name();
}

TEST_F(CatalogueTest, namesAndLookUps) {
    CreateGameData();
    EXPECT_EQ(tests->tests.front().Name(), "Training__Basic_1");
    // The training tests have an empty zone, which leaves the doubled underscore in the name and
    // the trailing one here.
    EXPECT_EQ(tests->tests.front().SceneName(), "Training_");
    EXPECT_EQ(tests->GetTestVariant(T("XTests_Unstable_Hard_4"))->Name(), "XTests_Unstable_Hard_4_Spark");
    EXPECT_EQ(tests->tests.back().Name(), "ZSparkedTests__Experimental_4");
    EXPECT_NE(tests->GetTest("QTests_Secret_70_2"), nullptr);
    EXPECT_EQ(tests->GetTest("XTests", "Primary", "Easy", 2)->Name(), "XTests_Primary_Easy_2");
    EXPECT_EQ(tests->GetTest("XTests", "Primary", "Easy", 2, true)->Name(), "XTests_Primary_Easy_2_Variant");
    EXPECT_EQ(tests->GetTestVariant(T("XTests_Primary_Easy_1")), nullptr);
    EXPECT_EQ(tests->GetTestVariant(T("XTests_Primary_Easy_2"))->Name(), "XTests_Primary_Easy_2_Variant");
    // Compared by address: the look-up must return the entry in the catalogue itself, not an equal
    // copy.
    EXPECT_EQ(tests->GetTestVariant(T("XTests_Primary_Easy_2_Variant")), &T("XTests_Primary_Easy_2"));
    // The Easy group ends at number 5, and a number beyond it gives null.
    EXPECT_EQ(tests->GetTest("XTests", "Primary", "Easy", 6), nullptr);
    EXPECT_EQ(tests->GetTest("xtests_primary_easy_1"), nullptr) << "matching is case-sensitive";
    EXPECT_EQ(tests->GetTest("Nowhere"), nullptr);

    std::vector<std::string> group;
    for (const vx::Test* t : tests->GetTests("XTests", "Primary", "Easy"))
        group.push_back(t->Name());
    // Variants belong to the group of their base test and keep their place right after it, so five
    // numbers give seven entries.
    EXPECT_EQ(group, (std::vector<std::string>{"XTests_Primary_Easy_1", "XTests_Primary_Easy_2",
                                               "XTests_Primary_Easy_2_Variant", "XTests_Primary_Easy_3",
                                               "XTests_Primary_Easy_4", "XTests_Primary_Easy_5",
                                               "XTests_Primary_Easy_5_Variant"}));
    EXPECT_EQ(tests->GetTests("Training", "", "Hover").size(), 1u);
    EXPECT_EQ(tests->GetTests("Training", "", "Explosive").front()->number, 3);
    // 62 tests, of which the 9 are the three variants in each of the three XTests zones.
    EXPECT_EQ(tests->GetTests("XTests").size(), 15u * 3 + 9 + 8);
    EXPECT_EQ(tests->GetTests("QTests", "Secret").size(), 8u);
    EXPECT_TRUE(tests->GetTests("Nowhere").empty());
    EXPECT_EQ(T("Training__Basic_5").securityReward, 5);
    EXPECT_EQ(T("Training__Basic_4").securityReward, 0);
}

} // namespace
} // namespace vx::test
