#pragma once
// Menu scenes as the game starts them, headless: the real content, the boot
// scene with the objects that live for the whole run, then a start scene (or a
// scene of the test's own, AddScene); touches go on the real controls by name,
// where they are drawn, found as a replay's "press" finds them. One frame is 0.02 s of
// real time. Text is measured by a stand-in font, so layouts need no fonts.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/ui/UiSystem.h"
#include "game/level/file/LevelSceneSource.h"
#include "game/progress/SaveData.h"
#include "game/sim/SimFingers.h"
#include "tests/engine/ui/UiFixture.h"

namespace vx::test {

class ScreenRun {
public:
    explicit ScreenRun(int width = 1920, int height = 1080) {
        HeadlessDriver::Options o;
        o.contentRoot = FindContentRoot(nullptr);
        o.width = width, o.height = height;
        driver_ = std::make_unique<HeadlessDriver>(o);
        Engine& e = GetEngine();
        e.GetInput().SetScreenSize(width, height);
        e.Provide<FontService>(std::make_unique<FakeFont>());
        InstallUi(e);
    }

    /// A scene of the test's own, by name, from JSON text (it wins over content/scenes/).
    void AddScene(const std::string& name, const std::string& text) {
        GetEngine().Scenes().AddSource([name, text](const std::string& wanted, std::string& file,
                                                    std::string& error) -> std::optional<Json> {
            if (wanted != name) return std::nullopt;
            file = name + ".json";
            return ParseJson(text, file, error);
        });
    }

    /// Boots and loads `scene` as the game does at start-up; false when either does not load.
    bool Start(const std::string& scene) { return LevelSceneSource::StartScene(GetEngine(), scene); }

    HeadlessDriver& Driver() { return *driver_; }
    Engine& GetEngine() { return driver_->GetEngine(); }
    World& GetWorld() { return driver_->GetWorld(); }
    const std::string& Scene() { return GetEngine().Scenes().ActiveSceneName(); }
    SaveData* Save() { return GetWorld().FindComponent<SaveData>(); }
    std::vector<std::string> Log() { return GetEngine().Log().Messages(); }

    void Frames(int n) { driver_->Frames(n); }
    void Seconds(double s) { driver_->RunSeconds(s); }
    /// Frames until `done` holds; the number run, or -1 after `limit`.
    template <class F> int FramesUntil(F&& done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            driver_->Frame();
        }
        return done() ? limit : -1;
    }
    /// The screen turned: width and height swap places.
    void Rotate() {
        Input& input = GetEngine().GetInput();
        input.SetScreenSize(input.ScreenHeight(), input.ScreenWidth());
    }

    /// The control of that name on screen, as a replay's "press" finds it; nullptr when none.
    SceneObject* Control(const std::string& name) { return SimFingers::FindControl(GetWorld(), name); }
    /// A tap (down, then up a frame later) at the centre of the named control; false when it is not on
    /// screen.
    bool Press(const std::string& name) {
        Vec2 at;
        SceneObject* control = Control(name);
        if (!control || !SimFingers::ScreenCentre(*control, at)) return false;
        TapAt(at);
        return true;
    }
    void TapAt(Vec2 at) {
        driver_->SetTouches({{7, TouchPhase::BEGAN, at, {}}});
        driver_->Frame();
        driver_->SetTouches({{7, TouchPhase::ENDED, at, {}}});
        driver_->Frame();
    }

private:
    std::unique_ptr<HeadlessDriver> driver_;
};

} // namespace vx::test
