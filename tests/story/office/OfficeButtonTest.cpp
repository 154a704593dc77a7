/*
 * Checks the office button on a menu: its alert, the faces it shows for the characters, and the
 * scene a press leads to. Each case resets the save, writes its progress into it and then loads
 * the Menu scene, because the button is judged as it stands after loading. Faces are read from the
 * named controls, by whether they are found and by their colour.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/progress/UnlockData.h"
#include "game/story/office/OfficeButton.h"
#include "tests/story/office/OfficeFixture.h"

namespace vx::test {
namespace {

// The shipped office button on a menu scene of the test's own.
class OfficeButtonTest : public OfficeFixture {
protected:
    // The base constructor has already started the lobby; this scene is registered here and loaded
    // later by Visit("Menu"). The scaler's reference size equals the fixture's default screen.
    OfficeButtonTest() {
        run.AddScene("Menu", R"({"kind": "scene", "version": 1, "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
              {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
               "matchWidthOrHeight": 0.5}],
             "children": [{"template": "prefabs/story/OfficeButton"}]}]})");
    }
    /// Every open question asked of every character the office has for the player, with the trust it needs.
    void AskEverythingOpen() {
        // A question is asked when it is unlocked and the unlocked character has an answer to it;
        // a null answer skips that character.
        const UnlockData& unlocks = *run.GetWorld().FindComponent<UnlockData>();
        for (const Question& q : run.GetWorld().FindComponent<QuestionData>()->questions)
            if (unlocks.CheckUnlocked(q))
                for (const std::string& c : unlocks.GetUnlockedCharacters())
                    if (q.GetAnswer(c)) Save().AskQuestion(q, c, true);
    }
    OfficeButton& Button() { return *run.GetWorld().FindComponent<OfficeButton>(); }
    /// "shown", "black" or "hidden".
    std::string Face(const std::string& name) {
        SceneObject* o = run.Control(name);
        if (!o) return "hidden";
        // Exactly opaque black counts as the silhouette; a control with another colour is reported
        // as shown.
        return o->GetComponent<Image>()->GetColor() == Color{0, 0, 0, 1} ? "black" : "shown";
    }
};

TEST_F(OfficeButtonTest, TheAlert_showsWhileAnOpenQuestionOfSomeoneInTheOfficeIsNotAsked) {
    struct Case {
        const char* what;
        bool askAll;
        std::vector<std::string> flags;
        bool alert;
    };
    const Case cases[] = {
        {"a fresh save", false, {}, true},
        {"everything open asked", true, {}, false},
        {"then a flag opens one of X's questions", true, {"XNameAsked"}, true},
        {"then a flag opens a question of the spark, who is not there", true, {"SFirstTalked"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Save().ResetSave();
        // The questions are asked before the flags are added, so whatever a flag opens is still
        // unasked when the menu loads. XNameAsked thus brings the alert back, while SFirstTalked
        // does not, as SUnlocked is not set and the spark is not in the office.
        if (c.askAll) AskEverythingOpen();
        for (const std::string& f : c.flags)
            Save().AddFlag(f);
        Visit("Menu");
        EXPECT_EQ(Button().AlertShown(), c.alert);
    }
}

TEST_F(OfficeButtonTest, TheFaces_showWhoIsIn_andAPressGoesToTheOffice) {
    struct Case {
        std::vector<std::string> flags;
        const char *z, *zSparked, *x, *q, *s;
    };
    const Case cases[] = {
        {{}, "shown", "hidden", "shown", "black", "hidden"},
        {{"QTests1stEnter", "SUnlocked"}, "shown", "hidden", "shown", "shown", "shown"},
        {{"ZExperimentAgreed"}, "hidden", "hidden", "shown", "black", "hidden"},
        {{"ZExperimentAgreed", "ZSparked"}, "hidden", "shown", "shown", "black", "hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.flags));
        Save().ResetSave();
        for (const std::string& f : c.flags)
            Save().AddFlag(f);
        Visit("Menu");
        EXPECT_EQ(Face("Z"), c.z);
        EXPECT_EQ(Face("ZSparked"), c.zSparked);
        EXPECT_EQ(Face("X"), c.x);
        EXPECT_EQ(Face("Q"), c.q);
        EXPECT_EQ(Face("S"), c.s);
    }
    // The menu of the last case is still loaded, so no further Visit is needed.
    ASSERT_TRUE(Tap("OfficeButton"));
    EXPECT_GE(run.FramesUntil([&] { return run.Scene() == "Office"; }, 300), 0);
}

} // namespace
} // namespace vx::test
