/*
 * Checks when SaveData writes, what its queries answer and how a run starts: without a file, with
 * a good one, with an unreadable one and as a second copy of the object. A test builds the
 * game-data object through the fixture, acts on it through save, and then looks at the number of
 * writes, the log or the decoded file. The first frame loads or resets the save, so whatever that
 * step should find, such as an options panel or a damaged file, has to be in place before
 * CreateGameData.
 */
#include <fstream>
#include <functional>

#include "engine/assets/Reflect.h"
#include "tests/progress/GameDataFixture.h"

namespace vx::test {

// Stands in for the options panel: stores the defaults and saves once.
class FakeOptionsPanel : public Component {
    VX_COMPONENT(FakeOptionsPanel, Component)
public:
    int resets = 0;
    void ResetToDefault(bool save) {
        ++resets;
        // Goes through the world by tag, so the game-data object must already be there when the
        // reset is called.
        auto* data = Object().GetWorld().FindWithTag("GameData")->GetComponent<SaveData>();
        // Stored without saving, so that the three options cost one write together, in the Save
        // below.
        data->SetOption("musicVolume", 0.8f, false);
        data->SetOption("soundVolume", 1.0f, false);
        data->SetOption("InertialScroll", true, false);
        if (save) data->Save();
    }
    static void Describe(TypeBuilder<FakeOptionsPanel>& t) {
        // The game cannot know a class defined in this file, so it can reach the method through
        // its registered name alone.
        t.Method("ResetToDefault", &FakeOptionsPanel::ResetToDefault);
    }
};
VX_REGISTER_COMPONENT(FakeOptionsPanel)

namespace {

struct SaveDataTest : GameDataFixture {
    FakeOptionsPanel* panel = nullptr;
    // To be called before CreateGameData, whose first frame performs the reset that needs the
    // panel.
    void AddPanel() {
        SceneObject* o = driver.GetWorld().CreateObject("OptionsCanvas");
        o->tag = "OptionsCanvas";
        panel = o->AddComponent<FakeOptionsPanel>();
    }
};

TEST_F(SaveDataTest, noFile_startsFromAResetSave_holdingOnlyTheDefaultOptions) {
    AddPanel();
    CreateGameData();
    EXPECT_EQ(panel->resets, 1);
    EXPECT_EQ(folder->writes, 1);
    SaveObject s = ReadBack();
    EXPECT_TRUE(s.levels.empty() && s.answers.empty() && s.flags.empty());
    // The options come back in the order in which the panel set them, which the indices below rely
    // on.
    ASSERT_EQ(s.options.size(), 3u);
    EXPECT_EQ(s.options[0].name, "musicVolume");
    EXPECT_FLOAT_EQ(s.options[0].floatValue, 0.8f);
    EXPECT_TRUE(s.options[2].boolValue);
    EXPECT_TRUE(SaveData::Created(driver.GetEngine()));
}

TEST_F(SaveDataTest, everyOperation_writesExactlyWhenItChangesSomething) {
    CreateGameData();
    // The rows share one save and run in order, so a count depends on the rows before it. Winning
    // a test never entered costs 2 writes, as many as entering one and then winning it. Asking
    // with the trust writes once more after asking without it, because the stored answer changes.
    struct Row {
        const char* what;
        std::function<void()> act;
        int writes;
    };
    const vx::Test& hard = T("XTests_Primary_Hard_1");
    Row rows[] = {
        {"entering a test", [&] { save->InitLevel(hard.Name()); }, 1},
        {"entering it again", [&] { save->InitLevel(hard.Name()); }, 0},
        {"winning it", [&] { save->CompleteTest(hard); }, 1},
        {"winning it again", [&] { save->CompleteTest(hard); }, 0},
        {"winning a test never entered", [&] { save->CompleteTest(T("XTests_Primary_Hard_2")); }, 2},
        {"a new flag", [&] { save->AddFlag("Met"); }, 1},
        {"the same flag", [&] { save->AddFlag("Met"); }, 0},
        {"an empty flag", [&] { save->AddFlag(""); }, 0},
        {"asking without the trust", [&] { save->AskQuestion(Q(7), "Z", false); }, 1},
        {"asking again without it", [&] { save->AskQuestion(Q(7), "Z", false); }, 0},
        {"asking with the trust", [&] { save->AskQuestion(Q(7), "Z"); }, 1},
        {"asking again with it", [&] { save->AskQuestion(Q(7), "Z"); }, 0},
        {"a new option, saved", [&] { save->SetOption("ViewGrid", false, true); }, 1},
        {"the same value, saved", [&] { save->SetOption("ViewGrid", false, true); }, 0},
        {"a changed value, not saved", [&] { save->SetOption("ViewGrid", true, false); }, 0},
        {"a float option, saved", [&] { save->SetOption("musicVolume", 0.5f, true); }, 1},
        {"queries",
         [&] {
             // The queries must leave the file alone even where they find nothing, as for the
             // option "x".
             save->CheckFlag("Met"), save->GetLevel(hard), save->CheckTestNew(hard), save->GetBoolOption("x");
             save->CheckQuestionAsked(Q(1), {"Z"});
         },
         0},
        {"a scene change", [&] { driver.Frame(); }, 0},
        {"resetting without an options panel", [&] { save->ResetSave(); }, 1},
    };
    for (const Row& r : rows) {
        // A difference is taken because the set-up has already written the fresh save.
        int before = folder->writes;
        r.act();
        EXPECT_EQ(folder->writes - before, r.writes) << r.what;
    }
}

TEST_F(SaveDataTest, flagsAndOptions) {
    CreateGameData();
    // An empty flag name stands for no condition: it counts as set and is never stored.
    EXPECT_TRUE(save->CheckFlag(""));
    save->AddFlag("");
    EXPECT_TRUE(save->flags.empty());
    save->SetOption("musicVolume", 0.25f, false);
    save->SetOption("ViewGrid", true, false);
    // Reading an option as the other type gives that type's default and no conversion: 0.25 does
    // not become true.
    EXPECT_FALSE(save->GetBoolOption("musicVolume")) << "stored as a float";
    EXPECT_EQ(save->GetFloatOption("ViewGrid"), 0.0f) << "stored as a boolean";
    EXPECT_FLOAT_EQ(save->GetFloatOption("musicVolume"), 0.25f);
    EXPECT_FALSE(save->GetBoolOption("missing"));
    // A new option is stored even when its value is false, the same answer a missing option would
    // give.
    save->SetOption("LeftHandToolbar", false, true);
    ASSERT_EQ(save->options.size(), 3u);
    EXPECT_FALSE(save->options[2].boolValue);
}

TEST_F(SaveDataTest, testAndQuestionQueries) {
    CreateGameData();
    // For an empty list, completeness holds and newness does not.
    EXPECT_TRUE(save->CheckTestsComplete({}));
    EXPECT_FALSE(save->CheckTestsNew({}));
    EXPECT_TRUE(save->CheckTestNew(T("XTests_Primary_Easy_1")));
    EXPECT_FALSE(save->CheckTestNew(T("XTests_Primary_Medium_1"))) << "locked";
    save->InitLevel("XTests_Primary_Easy_1");
    // Entering a test ends its being new, although it is not complete yet.
    EXPECT_FALSE(save->CheckTestNew(T("XTests_Primary_Easy_1")));
    EXPECT_FALSE(save->CheckTestComplete(T("XTests_Primary_Easy_1")));

    // Question 9 has no answer from Z or Q, and characters who cannot answer are passed over.
    EXPECT_TRUE(save->CheckQuestionAsked(Q(9), {"Z", "Q"})) << "nobody listed can answer it";
    EXPECT_FALSE(save->CheckQuestionAsked(Q(7), {"Z", "X"}));
    // Z is asked without the trust and X with it, so that one of the two answers can still be
    // improved.
    save->AskQuestion(Q(7), "Z", false);
    save->AskQuestion(Q(7), "X");
    EXPECT_TRUE(save->CheckQuestionAsked(Q(7), {"Z", "X"})) << "Z's trust is below 65";
    EXPECT_FALSE(save->CheckQuestionCompleted(Q(7), {"Z", "X"}));
    // The first entry belongs to Z. The requirement of question 7 is exactly 65, so this also
    // shows that reaching it is enough.
    temp->trust[0].second = 65.0f;
    EXPECT_FALSE(save->CheckQuestionAsked(Q(7), {"Z", "X"})) << "it can be asked again, now with the trust";
    save->AskQuestion(Q(7), "Z");
    EXPECT_TRUE(save->GetAnswer(Q(7), "Z")->trustMet);
    EXPECT_TRUE(save->CheckQuestionsCompleted({&Q(7)}, {"Z", "X"}));
    EXPECT_TRUE(save->CheckQuestionsAsked({}, {"Z"}));
    // Q can answer question 7 but has not been asked, so there is no record to return.
    EXPECT_EQ(save->GetAnswer(Q(7).text, "Q"), nullptr);
}

TEST_F(SaveDataTest, theFileReadsBackToTheSameRecordsInTheSameOrder_andLoadsInANewRun) {
    CreateGameData();
    save->InitLevel("QTests_Aquatic_Medium_5_Blueprint");
    save->CompleteTest(T("Training__Basic_1"));
    // Question 30 is asked before question 1, so a file sorted by question would fail the order
    // check below.
    save->AskQuestion(Q(30), "S", false);
    save->AskQuestion(Q(1), "Z");
    // Not saved by itself; this value reaches the disk with the write of the next option.
    save->SetOption("soundVolume", 0.3f, false);
    save->SetOption("DisableFlickering", true, true);
    save->AddFlag("Ünïcödé ✓");
    SaveObject s = ReadBack();
    ASSERT_EQ(s.levels.size(), 2u);
    EXPECT_EQ(s.levels[0].name, "QTests_Aquatic_Medium_5_Blueprint");
    EXPECT_FALSE(s.levels[0].Complete());
    EXPECT_TRUE(s.levels[1].Complete());
    ASSERT_EQ(s.answers.size(), 2u);
    EXPECT_EQ(s.answers[0].question, Q(30).text);
    EXPECT_FALSE(s.answers[0].trustMet);
    EXPECT_EQ(s.answers[1].character, "Z");
    ASSERT_EQ(s.options.size(), 2u);
    EXPECT_FLOAT_EQ(s.options[0].floatValue, 0.3f);
    EXPECT_TRUE(s.options[1].boolValue);
    EXPECT_EQ(s.flags, std::vector<std::string>{"Ünïcödé ✓"});

    // The next run loads it instead of resetting.
    HeadlessDriver next{{ContentRoot()}};
    // Opens the same folder as the first run; the fixture removes it only in its destructor.
    next.GetEngine().Provide<DataFolder>(std::make_unique<DataFolder>(dir));
    auto obj = next.GetWorld().CreateDetached("GameData");
    auto* loaded = obj->AddComponent<SaveData>();
    obj->AddComponent<TestData>();
    // QuestionData and UnlockData are left out, so loading is shown to work without them.
    obj->AddComponent<TempData>()->allCharacters = {"Z"};
    next.GetWorld().Adopt(std::move(obj));
    next.Frame();
    EXPECT_EQ(loaded->levels.size(), 2u);
    EXPECT_EQ(loaded->flags, s.flags);
    EXPECT_EQ(loaded->GetComponent<TempData>()->SecurityLevel(), 0);
}

TEST_F(SaveDataTest, anUnreadableSave_isKeptAside_reported_andTheGameStartsFresh) {
    // Nothing has been written yet and a file stream does not create folders.
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the game looks for them.
    std::ofstream(dir / SaveFile::FILE_NAME, std::ios::binary) << "not a save at all";
    CreateGameData();
    EXPECT_TRUE(std::filesystem::exists(dir / "saveData.dat.bad-1"));
    std::ifstream kept(dir / "saveData.dat.bad-1", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a save at all");
    const auto& messages = driver.GetEngine().Log().Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages[0].find("saveData.dat: cannot be read (offset 0:"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("kept as saveData.dat.bad-1"), std::string::npos) << messages[0];
    EXPECT_TRUE(save->levels.empty());
    EXPECT_TRUE(ReadBack().levels.empty()) << "a fresh save was written";
}

TEST_F(SaveDataTest, aSaveThatCannotBeWritten_isReported_andTheGameGoesOn) {
    CreateGameData();
    // Switched on after the set-up, whose own write has to succeed.
    folder->failWrites = true;
    // Clearing the log makes the single message below the one from this failed write.
    driver.GetEngine().Log().Clear();
    save->AddFlag("StillCounts");
    EXPECT_TRUE(save->CheckFlag("StillCounts"));
    ASSERT_EQ(driver.GetEngine().Log().Messages().size(), 1u);
    EXPECT_NE(driver.GetEngine().Log().Messages()[0].find("progress not saved: the disk is full"),
              std::string::npos);
    folder->failWrites = false;
    save->AddFlag("Later");
    // A write contains the whole save, so the flag whose own write failed is made up for by the
    // next one.
    EXPECT_EQ(ReadBack().flags, (std::vector<std::string>{"StillCounts", "Later"}))
        << "the next write has everything";
}

TEST_F(SaveDataTest, aLaterCopyOfTheGameDataObject_removesItselfAndSkipsItsSetUp) {
    CreateGameData();
    save->AddFlag("First");
    int writes = folder->writes;
    // The fixture's pointers are about to move to the copy, and a Ref also shows whether its
    // object still exists.
    Ref<SaveData> first(save);
    // No frame is run yet, so that the copy can be examined before it removes itself.
    Ref<SceneObject> copy(CreateGameData(true, false));
    Ref<TestData> copyCatalogue(tests);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copyCatalogue->tests.empty()) << "the copy's components skip their set-up";
    driver.Frame();
    EXPECT_FALSE(copy) << "removed at the end of its first frame";
    EXPECT_EQ(folder->writes, writes) << "the copy neither loads nor resets";
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->Object().Persistent());
    EXPECT_TRUE(first->CheckFlag("First"));
}

TEST_F(SaveDataTest, siblingsSetUpBeforeTheLoad_whateverTheirOrderOnTheObject) {
    save = nullptr;
    CreateGameData(false);
    save->CompleteTest(T("XTests_Primary_Hard_1"));
    // The level can be computed only if the catalogue was there for TempData, even though SaveData
    // comes last on this object.
    EXPECT_EQ(temp->SecurityLevel(), 5);
    // Setting the catalogue up a second time would show as 276 tests.
    EXPECT_EQ(tests->tests.size(), 138u) << "the catalogue is built once";
    EXPECT_EQ(questions->questions.size(), 41u);
    EXPECT_EQ(unlocks->unlockables.size(), 67u);
}

} // namespace
} // namespace vx::test
