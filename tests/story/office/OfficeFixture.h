#pragma once
// The office as the game shows it, headless: the boot scene with the lasting
// objects, an empty lobby where the test writes the player's progress into the
// save, then the shipped "Office" scene entered through the transition overlay,
// as a button would. Touches go on the real controls by name, once they can be
// pressed and have stopped moving (panels grow when they open).

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/Question.h"
#include "game/progress/QuestionData.h"
#include "game/progress/SaveData.h"
#include "game/progress/TempData.h"
#include "game/progress/TestData.h"
#include "game/services/TransitionCanvas.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/story/office/OfficeCharacter.h"
#include "game/story/office/TrustDisplay.h"
#include "tests/support/ScreenRun.h"

namespace vx::test {

class OfficeFixture : public ::testing::Test {
protected:
    static constexpr const char* LOBBY = "OfficeLobby";

    explicit OfficeFixture(int width = 1920, int height = 1080) : run(width, height) {
        run.AddScene(LOBBY, R"({"kind": "scene", "version": 1, "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
        run.GetEngine().Log().SetEcho(false);
        started = run.Start(LOBBY);
        if (SaveData* save = run.Save()) save->ResetSave();
    }

    SaveData& Save() { return *run.Save(); }
    TempData& Temp() { return *run.GetWorld().FindComponent<TempData>(); }
    const Question& Q(int number) {
        return *run.GetWorld().FindComponent<QuestionData>()->GetQuestion(number);
    }
    TransitionCanvas& Overlay() { return *run.GetWorld().FindComponent<TransitionCanvas>(); }

    /// Completes `count` tests that reward `character`'s trust, as winning them would.
    void CompleteTestsOf(const std::string& character, int count) {
        for (const vx::Test& t : run.GetWorld().FindComponent<TestData>()->tests)
            if (count > 0 && t.trustReward == character && !Save().CheckTestComplete(t)) {
                Save().levels.emplace_back(t.Name(), true);
                --count;
            }
        Temp().UpdateProgress();
    }
    /// Completes tests in catalogue order until the security level is at least `level`.
    void ReachSecurity(int level) {
        for (const vx::Test& t : run.GetWorld().FindComponent<TestData>()->tests) {
            if (Temp().SecurityLevel() >= level) return;
            if (t.securityReward > 0 && !Save().CheckTestComplete(t))
                Save().levels.emplace_back(t.Name(), true);
            Temp().UpdateProgress();
        }
    }
    /// Sets a character's trust as the rest of the game would leave it (until it is recomputed).
    void SetTrust(const std::string& character, float value) {
        for (auto& [name, v] : Temp().trust)
            if (name == character) v = value;
    }

    /// Goes to the office (again), or another scene, and waits until its doors are open.
    void Visit(const std::string& scene = "Office") {
        ASSERT_TRUE(started) << ::testing::PrintToString(run.Log());
        Overlay().SceneTransition(scene);
        ASSERT_GE(run.FramesUntil([&] { return run.Scene() == scene && !Overlay().Transitioning(); }, 600), 0)
            << ::testing::PrintToString(run.Log());
        run.Frames(2);
    }

    /// The figure of that object name ("Z", "ZSparked", "X", "Q", "S"), shown or not.
    OfficeCharacter* Figure(const std::string& name) {
        for (OfficeCharacter* c : run.GetWorld().FindComponents<OfficeCharacter>(true))
            if (c->Object().name == name) return c;
        return nullptr;
    }
    bool Shown(const std::string& name) {
        OfficeCharacter* c = Figure(name);
        return c && c->Object().ActiveInHierarchy();
    }
    TrustDisplay* Gauge(const std::string& name) {
        OfficeCharacter* c = Figure(name);
        return c ? c->trustDisplay.Get() : nullptr;
    }

    /// Taps the named control once it is shown, can be pressed and rests; false when it never does.
    bool Tap(const std::string& name) {
        auto ready = [&] {
            SceneObject* o = run.Control(name);
            const Selectable* s = o ? o->GetComponent<Selectable>() : nullptr;
            return s && s->IsInteractable();
        };
        if (run.FramesUntil(ready, 300) < 0) return false;
        Vec2 before{-1, -1};
        for (int i = 0; i < 100; ++i) {
            Vec2 now;
            SimFingers::ScreenCentre(*run.Control(name), now);
            if (now == before) break;
            before = now;
            run.Frames(1);
        }
        if (!ready()) return false;
        return run.Press(name);
    }
    /// Taps through the lines of the answer box until it offers another question.
    int ReadAnswer(OfficeCharacter& figure) {
        int taps = 0;
        while (taps < 20 && figure.answerBox && figure.answerBox->Object().ActiveSelf() &&
               figure.answerBox->middleButton->Object().ActiveSelf()) {
            if (!Tap("Middle")) break;
            ++taps;
        }
        return taps;
    }
    std::string AnswerText(OfficeCharacter& figure) {
        return figure.answerBox ? figure.answerBox->dialogueText->GetText() : std::string();
    }
    /// Clicks the figure, says "Yes", opens the category and asks the question of that number.
    bool Ask(const std::string& figure, const std::string& category, int question) {
        return Tap(figure) && Tap("Left") && Tap(category) && Tap("Question" + std::to_string(question));
    }
    int FlagCount(const std::string& flag) {
        int n = 0;
        for (const std::string& f : Save().flags)
            n += f == flag;
        return n;
    }

    ScreenRun run;
    bool started = false;
};

} // namespace vx::test
