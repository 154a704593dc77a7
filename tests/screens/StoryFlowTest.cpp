// The story can be played through: every flag that the unlock rules, the
// scenes or the game's code wait for is set somewhere — by an object placed in
// a scene or a level (a trigger, a prompt, a zone card, a cutscene, a win), by
// an answer in the office, or by the game's code itself. docs/STORY.md tells
// the same story in words.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/assets/Json.h"
#include "game/progress/Question.h"
#include "game/progress/QuestionData.h"
#include "game/progress/UnlockData.h"
#include "tests/screens/selection/ModeScreens.h"
#include "tests/support/ScreenRun.h"

namespace vx::test {
namespace {

// Fields of content that record a flag, and fields that wait for one.
const std::set<std::string> SETTING_FIELDS = {"saveFlag", "trainingFlag", "flagOnClick", "flagOnWin"};
const std::set<std::string> WAITING_FIELDS = {"requiredFlag", "cancelFlag",  "hideFlag",      "flagShowAlert",
                                              "flagCancelAlert", "flagShowSpark", "blueprintSeenFlags",
                                              "flagHide",     "flagShowAgain", "flagShowTrust", "sparkFlags",
                                              "blueprintFlag"};
// Flags the game's code waits for, with no field naming them.
const std::set<std::string> WAITED_FOR_IN_CODE = {"BasicTrainingDone",    "XTestsSecret1stEnter",
                                                  "QTestsSecret1stEnter", "XExperimentAsked",
                                                  "ZExperimentAgreed",    "ZSparked"};
// Flags the game's code records itself: the finale's credits, and the win screen's notes.
const std::set<std::string> SET_IN_CODE = {"VitalFlare", "QNoticeZSparked", "XSecretZoneSeen", "QSecretZoneSeen"};

void Walk(const Json& j, const std::string& where, std::map<std::string, std::string>& set,
          std::map<std::string, std::string>& waited) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const bool sets = SETTING_FIELDS.count(it.key()), waits = WAITING_FIELDS.count(it.key());
            auto note = [&](const Json& v) {
                if (!v.is_string() || v.get<std::string>().empty()) return;
                (sets ? set : waited).emplace(v.get<std::string>(), where + " (" + it.key() + ")");
            };
            if (sets || waits) {
                if (it->is_array())
                    for (const Json& v : *it) note(v);
                else
                    note(*it);
            } else {
                Walk(*it, where, set, waited);
            }
        }
    } else if (j.is_array()) {
        for (const Json& v : j) Walk(v, where, set, waited);
    }
}

struct Flags {
    std::map<std::string, std::string> set, waited; // flag -> where
};

Flags FromContent() {
    Flags f;
    const std::filesystem::path root = FindContentRoot(nullptr);
    for (const char* folder : {"scenes", "levels", "prefabs"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            std::string error;
            const std::string name = std::filesystem::relative(entry.path(), root).string();
            const std::optional<Json> j = ParseJson(text.str(), name, error);
            EXPECT_TRUE(j.has_value()) << error;
            if (j) Walk(*j, name, f.set, f.waited);
        }
    return f;
}

TEST(StoryFlow, everyFlagThatIsWaitedFor_isSetBySomething) {
    ScreenRun run;
    ASSERT_TRUE(run.Start("Title")) << ::testing::PrintToString(run.Log());
    const auto* unlocks = run.GetWorld().FindComponent<UnlockData>();
    const auto* questions = run.GetWorld().FindComponent<QuestionData>();
    ASSERT_TRUE(unlocks && questions);

    Flags f = FromContent();
    for (const Question& q : questions->questions)
        for (const std::string& character : q.GetCharacters())
            if (const std::string* flag = q.AskedFlag(character); flag && !flag->empty())
                f.set.emplace(*flag, "the answer of " + character + " to \"" + q.text + "\"");
    for (const std::string& flag : SET_IN_CODE) f.set.emplace(flag, "the game's code");

    std::map<std::string, std::string> waited = f.waited;
    for (const Unlockable& rule : unlocks->unlockables)
        if (!rule.flagRequirement.empty()) waited.emplace(rule.flagRequirement, "the unlock rule of " + rule.name);
    for (const std::string& flag : WAITED_FOR_IN_CODE) waited.emplace(flag, "the game's code");
    ASSERT_GT(waited.size(), 20u);

    for (const auto& [flag, where] : waited)
        EXPECT_TRUE(f.set.count(flag)) << "\"" << flag << "\", waited for by " << where << ", is never set";
}

} // namespace
} // namespace vx::test

namespace vx::test {
namespace {

/// The dialogue box open on screen, or nullptr.
DialogueBox* OpenBox(ScreenRun& run) {
    for (DialogueBox* box : run.GetWorld().FindComponents<DialogueBox>())
        if (box->IsOpen()) return box;
    return nullptr;
}

// Each story trigger placed in a menu scene speaks where and when the story needs
// it, and records its flag: Z's training prompts by the difficulty opened in the
// zone, the first-visit talks once, S's first words after Q's, X's request after
// the first visit to his workshop.
TEST(StoryFlow, thePromptsAndTalksOfTheMenuScenes_speakWhenTheirTimeHasCome_andRecordTheirFlags) {
    struct Case {
        const char* scene;
        std::vector<std::string> flags;
        int security; // points of X's tests completed first
        const char* speaker; // nullptr: nothing is said
        const char* flag;    // recorded once the talk or the question is over
    };
    const Case cases[] = {
        {"XTests_Primary", {}, 0, "Z", "HoverTraining"},
        {"XTests_Primary", {"HoverTraining"}, 13, nullptr, "TurboTraining"},
        {"XTests_Primary", {"HoverTraining"}, 14, "Z", "TurboTraining"},
        {"XTests_Primary", {"HoverTraining", "TurboTraining"}, 49, "Z", "ExplosiveTraining"},
        {"XTests_Aquatic", {}, 10, "Z", "WaterTraining"},
        {"QTests_Primary", {}, 0, "Z", "SparkTraining"},
        {"QTests", {}, 0, "Q", "QTests1stEnter"},
        {"QTests", {"QTests1stEnter"}, 0, "S", "SUnlocked"}, // a spark speaks up on a later visit
        {"XTests_Secret", {}, 0, "X", "XTestsSecret1stEnter"},
        {"QTests_Secret", {}, 0, "Q", "QTestsSecret1stEnter"},
        {"XTests", {}, 0, nullptr, "XExperimentAsked"},
        {"XTests", {"XTestsSecret1stEnter"}, 0, "X", "XExperimentAsked"},
        {"ModeSelect", {"ZExperimentAgreed"}, 0, "X", "XExperimentCalled"}, // the experiment is on the gear
        {"ModeSelect", {"ZExperimentAgreed", "ZSparked"}, 0, nullptr, "XExperimentCalled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + ::testing::PrintToString(c.flags) + " " + std::to_string(c.security));
        ScreenRun run;
        ASSERT_TRUE(EnterWith(run, c.scene, [&](SaveData& save) {
            for (const std::string& flag : c.flags) save.AddFlag(flag);
            int points = 0;
            for (const vx::Test* t : run.GetWorld().FindComponent<TestData>()->GetTests("XTests"))
                if (t->variant.empty() && t->securityReward > 0 && points + t->securityReward <= c.security) {
                    save.CompleteTest(*t);
                    points += t->securityReward;
                }
            ASSERT_EQ(points, c.security);
        })) << ::testing::PrintToString(run.Log());
        run.Seconds(1);
        DialogueBox* box = OpenBox(run);
        if (!c.speaker) {
            EXPECT_EQ(box, nullptr);
            EXPECT_FALSE(run.Save()->CheckFlag(c.flag));
            continue;
        }
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->speaker, c.speaker);
        const Ref<DialogueBox> talk(box);
        for (int line = 0; line < 10 && talk && talk->middleButton->Object().ActiveSelf(); ++line) {
            run.FramesUntil([&] { return !talk || !talk->IsOpen() || talk->middleButton->IsInteractable(); }, 200);
            if (!talk || !talk->IsOpen()) break;
            ASSERT_TRUE(TapObject(run, &talk->middleButton->Object()));
        }
        run.Frames(30);
        EXPECT_TRUE(run.Save()->CheckFlag(c.flag));
    }
}

} // namespace
} // namespace vx::test

namespace vx::test {
namespace {

/// Every component of that type in the shipped scenes, with the scene it stands in.
void FindComponents(const Json& j, const std::string& type, const std::string& scene,
                    std::vector<std::pair<std::string, Json>>& out) {
    if (j.is_object()) {
        if (auto t = j.find("type"); t != j.end() && t->is_string() && *t == type) out.emplace_back(scene, j);
        for (const auto& [key, value] : j.items()) FindComponents(value, type, scene, out);
    } else if (j.is_array()) {
        for (const Json& v : j) FindComponents(v, type, scene, out);
    }
}

// An experiment door opens once every test of its group is complete, variants
// included; a variant needs S, who comes from an experiment: a door whose group
// held a variant could never open.
TEST(StoryFlow, everyExperimentDoor_asksForAGroupOfBaseTestsOnly) {
    ScreenRun run;
    ASSERT_TRUE(run.Start("Title"));
    const TestData* tests = run.GetWorld().FindComponent<TestData>();
    ASSERT_NE(tests, nullptr);
    std::vector<std::pair<std::string, Json>> doors;
    const std::filesystem::path root = FindContentRoot(nullptr);
    for (const auto& entry : std::filesystem::directory_iterator(root / "scenes")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (const std::optional<Json> j = ParseJson(text.str(), entry.path().string(), error))
            FindComponents(*j, "ExperimentButton", entry.path().stem().string(), doors);
    }
    ASSERT_GE(doors.size(), 2u); // the infusion chamber and the lab's last door
    for (const auto& [scene, door] : doors) {
        const auto group = tests->GetTests(door.value("reqTestsMode", ""), door.value("reqTestsZone", ""),
                                           door.value("reqTestsDifficulty", ""));
        EXPECT_FALSE(group.empty()) << scene << ": a door that asks for no test is always open";
        for (const vx::Test* t : group) EXPECT_TRUE(t->variant.empty()) << scene << " asks for " << t->Name();
    }
}

} // namespace
} // namespace vx::test
