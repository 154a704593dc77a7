#pragma once
// A test-selection scene as the player reaches it: the game booted, the save
// shaped as the test needs (tests complete or entered, story flags), then the
// scene entered through the transition overlay, as a zone button enters it.

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/progress/SaveData.h"
#include "game/progress/TempData.h"
#include "game/progress/TestData.h"
#include "game/screens/selection/TestButton.h"
#include "game/services/SoundManager.h"
#include "game/services/TransitionCanvas.h"
#include "tests/support/ScreenRun.h"

namespace vx::test {

struct Progress {
    std::vector<std::string> complete{}; // test names
    std::vector<std::string> entered{};  // test names, entered but not won
    std::vector<std::string> flags{};
};

class SelectionRun {
public:
    ScreenRun run;

    explicit SelectionRun(int width = 1920, int height = 1080) : run(width, height) {
        run.AddScene("Start", R"({ "kind": "scene", "version": 1, "objects": [] })");
    }

    /// Boots, shapes the save and enters `scene`; false when any of it fails.
    bool Open(const std::string& scene, const Progress& progress = {}) {
        if (!run.Start("Start")) return false;
        SaveData* save = run.Save();
        const TestData* tests = run.GetWorld().FindComponent<TestData>();
        if (!save || !tests) return false;
        for (const std::string& name : progress.complete)
            if (const Test* t = tests->GetTest(name)) save->CompleteTest(*t);
        for (const std::string& name : progress.entered)
            save->InitLevel(name);
        for (const std::string& flag : progress.flags)
            save->AddFlag(flag);
        return Enter(scene);
    }
    /// Changes to `scene` through the overlay and waits until its doors are open.
    bool Enter(const std::string& scene) {
        Transition()->SceneTransition(scene);
        return Settled(scene);
    }
    /// Waits until `scene` is on screen with no scene change running.
    bool Settled(const std::string& scene) {
        return run.FramesUntil([&] { return run.Scene() == scene && !Transition()->Transitioning(); }, 1500) >= 0;
    }

    TransitionCanvas* Transition() { return run.GetWorld().FindComponent<TransitionCanvas>(); }
    SoundManager& Sounds() { return *run.GetWorld().FindComponent<SoundManager>(); }
    TempData& Temp() { return *run.GetWorld().FindComponent<TempData>(); }
    /// The button of that test on screen; nullptr when none.
    TestButton* Button(const std::string& test) {
        SceneObject* o = run.Control(test);
        return o ? o->GetComponent<TestButton>() : nullptr;
    }
    /// Whether the menu sound player's clip is that one.
    bool MenuSoundIs(AudioClipRef SoundManager::*clip) {
        return Sounds().menuSoundPlayer && Sounds().menuSoundPlayer->Clip() == Sounds().*clip;
    }
};

inline bool Shown(const Ref<Image>& image) {
    return image && image->Object().ActiveInHierarchy();
}

} // namespace vx::test
