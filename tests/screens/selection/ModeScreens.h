#pragma once
// What the tests of the mode selection, the mode scenes and the title's play
// button share: a menu scene entered with a save prepared first, taps on a
// control found by object rather than by name (the zone cards share theirs),
// and the dialogue box's buttons pressed once their lock has run out.

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "game/progress/SaveData.h"
#include "game/progress/TestData.h"
#include "game/services/SoundManager.h"
#include "game/services/TransitionCanvas.h"
#include "game/story/dialogue/DialogueBox.h"
#include "tests/support/ScreenRun.h"

namespace vx::test {

/// Boots into an empty scene, lets `prepare` set up the save, then loads `scene` and runs until it shows.
inline bool EnterWith(ScreenRun& run, const std::string& scene, const std::function<void(SaveData&)>& prepare) {
    run.AddScene("Empty", R"({ "kind": "scene", "version": 1, "objects": [] })");
    if (!run.Start("Empty") || !run.Save()) return false;
    if (prepare) prepare(*run.Save());
    if (!run.Driver().LoadScene(scene)) return false;
    run.Frames(3);
    return run.Scene() == scene;
}

/// Completes the named catalogue tests in the save.
inline void Complete(SaveData& save, const TestData& tests, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (const Test* test = tests.GetTest(name)) save.CompleteTest(*test);
}

/// Completes every test of a group.
inline void CompleteGroup(SaveData& save, const TestData& tests, const std::string& mode, const std::string& zone,
                          const std::string& difficulty) {
    for (const Test* test : tests.GetTests(mode, zone, difficulty))
        save.CompleteTest(*test);
}

/// A tap in the middle of `control`; false when it is not on screen.
inline bool TapObject(ScreenRun& run, const SceneObject* control) {
    Vec2 at;
    if (!control || !SimFingers::ScreenCentre(*control, at)) return false;
    run.TapAt(at);
    return true;
}

/// Waits for the box's button to take presses, then taps it.
inline bool PressWhenReady(ScreenRun& run, const Ref<Button>& button) {
    if (run.FramesUntil([&] { return button && button->Object().ActiveInHierarchy() && button->IsInteractable(); },
                        200) < 0)
        return false;
    return TapObject(run, &button->Object());
}

inline SoundManager& Sounds(ScreenRun& run) { return *run.GetWorld().FindComponent<SoundManager>(); }
inline bool LastMenuSound(ScreenRun& run, const AudioClipRef& clip) {
    return Sounds(run).menuSoundPlayer && Sounds(run).menuSoundPlayer->clip == clip;
}
inline float TimeScale(ScreenRun& run) { return run.GetEngine().GetTime().TimeScale(); }
inline bool Open(const Ref<DialogueBox>& box) { return box && box->Object().ActiveInHierarchy() && box->IsOpen(); }

} // namespace vx::test
