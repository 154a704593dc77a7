/*
 * Checks that a tap on a panel's bare background acts as its plain way onward when the player's
 * "BgAdvance" option is on. The dialogue box should continue but not answer a choice; the question
 * menu should cancel or go back a level. Each round sets the option, builds a panel from its
 * template, taps near its corner and removes it again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/OptionsCanvas.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/story/dialogue/DialogueSequence.h"
#include "game/story/office/QuestionMenu.h"
#include "game/story/panels/AdvancePanel.h"
#include "tests/support/ScreenRun.h"

namespace vx::test {
namespace {

// A dialogue panel in a menu scene with the lasting objects: the shipped box
// and question menu templates, the player's "BgAdvance" option set as the
// options panel sets it (stored, then the listeners told).
class AdvancePanelTest : public ::testing::Test {
protected:
    AdvancePanelTest() {
        run.AddScene("Panels", R"({"kind": "scene", "version": 1, "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
              {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
               "matchWidthOrHeight": 0.5}]}]})");
        run.GetEngine().Log().SetEcho(false);
        started = run.Start("Panels");
        if (started) run.Save()->ResetSave();
    }
    // The value is stored before the listeners are called, so a listener that reads the option
    // then finds the new one.
    void SetOption(bool on) {
        run.Save()->SetOption(AdvancePanel::OPTION, on, true);
        run.GetWorld().FindComponent<OptionsCanvas>()->CallListeners();
    }
    // Gives null when the template does not load, when it yields no object, or when the made
    // object has no T itself. The panel lives in the world under the canvas; the caller takes it
    // away with RemoveNow.
    template <class T> T* Make(const std::string& templ) {
        auto t = run.GetEngine().Assets().Load<Template>(templ);
        SceneObject* made = t ? t->Instantiate(run.GetEngine(), run.Control("Canvas")) : nullptr;
        return made ? made->GetComponent<T>() : nullptr;
    }
    /// A tap on the panel's own background, inside its padding, away from every button.
    void TapBackground(Component& panel) {
        Vec2 c[4];
        panel.GetComponent<RectTransform>()->ScreenCorners(c);
        // Corner 0 is the one from which both axes run into the panel, so 16 pixels on each lands
        // just inside.
        run.TapAt(c[0] + Vec2{16, 16});
    }

    ScreenRun run;
    bool started = false;
};

TEST_F(AdvancePanelTest, ADialogueBoxBackground_pressesTheContinueButtonOnlyWithTheOption_andNeverAChoice) {
    ASSERT_TRUE(started) << ::testing::PrintToString(run.Log());
    struct Case {
        const char* what;
        bool option;
        bool choice;      // the line offers "Yes" / "No" rather than continuing
        bool waitForLock; // the button lock after a line has run out
        bool pressed;
    };
    const Case cases[] = {
        {"option off", false, false, true, false},
        {"option on", true, false, true, true},
        {"option on, the button still locked", true, false, false, false},
        {"option on, a choice", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the box is made: the new panel has to pick the stored option up by itself, as
        // the check on bgAdvance shows.
        SetOption(c.option);
        DialogueBox* box = Make<DialogueBox>("prefabs/story/DialogueBox");
        ASSERT_NE(box, nullptr);
        AdvancePanel* panel = box->GetComponent<AdvancePanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->bgAdvance, c.option);
        int yes = 0, done = 0;
        if (c.choice) {
            box->SetupText("Z", Dialogue{"Shall we?", Dialogue::DEFAULT});
            box->SetupButtons(
                "Yes", [&] { ++yes; }, "No", [] {});
            // No sequence drives the box in the choice case, so the test shows it by hand.
            box->Object().SetActive(true);
            box->DelayAdvance();
        } else {
            DialogueSequence::Create(*box, "Z", {{"One.", 0}, {"Two.", 0}}, [&] { ++done; });
        }
        // Twenty frames outlast the button lock, two do not; the third case relies on tapping
        // within it.
        run.Frames(c.waitForLock ? 20 : 2);
        TapBackground(*box);
        // "Two." can only appear if the tap pressed Continue on "One."; in the choice case it is
        // not among the texts, so the yes counter tells whether the choice was answered.
        const bool advanced = box->dialogueText->GetText() == "Two.";
        EXPECT_EQ(advanced, c.pressed);
        EXPECT_EQ(yes, 0) << "a tap never answers a choice";
        // The callbacks refer to this round's counters, so the box goes before they do, and the
        // next tap cannot meet an old box.
        run.GetWorld().RemoveNow(&box->Object());
    }
}

TEST_F(AdvancePanelTest, TheQuestionMenusBackground_backsOutWithTheOption) {
    ASSERT_TRUE(started) << ::testing::PrintToString(run.Log());
    for (const bool option : {false, true}) {
        SCOPED_TRACE(option);
        SetOption(option);
        QuestionMenu* menu = Make<QuestionMenu>("prefabs/story/QuestionMenu");
        ASSERT_NE(menu, nullptr);
        int cancelled = 0;
        menu->SetupQuestions(
            "Z", [](const Question&) {}, [&] { ++cancelled; });
        // Puts the menu on its list of categories, where backing out means cancelling.
        menu->CancelCategory();
        run.Frames(5);
        TapBackground(*menu);
        EXPECT_EQ(cancelled, option ? 1 : 0) << "\"Never mind\"";
        // The cancel callback merely counts, so the same menu can go on to the second level. Its
        // category buttons are hidden there; the first one being active again after the tap means
        // the menu went back.
        menu->ChooseCategory(menu->categoryButtons.front()->category);
        run.Frames(2);
        TapBackground(*menu);
        EXPECT_EQ(menu->categoryButtons.front()->Object().ActiveSelf(), option) << "\"(Another topic)\"";
        run.GetWorld().RemoveNow(&menu->Object());
    }
}

} // namespace
} // namespace vx::test
