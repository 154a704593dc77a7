#pragma once
// The whole game as the executable starts it, in the headless driver: the
// shipped content, the boot scene, then the start scene as a test button would
// choose it; the UI with its text laid out as on screen, pictures whose alpha
// decides what a touch hits, and the save in a throw-away folder. Taps go where
// a control is drawn, keys through the engine's keyboard.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/platform/sdl/SdlSpriteAlpha.h"
#include "engine/platform/sdl/SdlText.h"
#include "engine/serial/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/level/controller/Level.h"
#include "game/level/file/LevelSceneSource.h"
#include "game/progress/SaveData.h"
#include "game/progress/TempData.h"
#include "game/services/TransitionCanvas.h"
#include "game/story/triggers/DialogueTrigger.h"

namespace vx::test {

class GameRun {
public:
    /// A game on a screen of that size; `folder` replaces the throw-away data folder.
    explicit GameRun(int width = 1920, int height = 1080, std::unique_ptr<DataFolder> folder = nullptr) {
        HeadlessDriver::Options o;
        o.contentRoot = FindContentRoot(nullptr);
        o.width = width, o.height = height;
        driver_ = std::make_unique<HeadlessDriver>(o);
        Engine& e = driver_->GetEngine();
        e.Log().SetEcho(false);
        e.GetInput().SetScreenSize(width, height);
        InstallSdlText(e);
        InstallUi(e);
        InstallSdlSpriteAlpha(e);
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("vornex-game-" + std::to_string(rd()) + std::to_string(rd()));
        e.Provide<DataFolder>(folder ? std::move(folder) : std::make_unique<DataFolder>(dir_));
    }
    ~GameRun() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// Boots and starts `scene`, as `vornex --scene` does; then runs until its level plays.
    bool Start(const std::string& scene) {
        return LevelSceneSource::StartScene(GetEngine(), scene) && Settle();
    }

    /// Boots and plays a level file standing in for the test `asTest`, as `vornex --level FILE --as TEST` does.
    bool StartLevelFile(const std::filesystem::path& file, const std::string& asTest) {
        return LevelSceneSource::StartScene(GetEngine(), "", file.string(), asTest) && Settle();
    }

    Engine& GetEngine() { return driver_->GetEngine(); }
    World& GetWorld() { return driver_->GetWorld(); }
    HeadlessDriver& Driver() { return *driver_; }
    const std::filesystem::path& DataDir() const { return dir_; }
    template <class T> T* Find() { return GetWorld().FindComponent<T>(true); }
    std::string Scene() { return GetEngine().Scenes().ActiveSceneName(); }
    const Test* CurrentTest() {
        const TempData* temp = Find<TempData>();
        return temp ? temp->currentTest : nullptr;
    }

    /// Runs frames until `done` holds, at most `seconds` of real time; false if it never did.
    template <class F> bool RunUntil(F done, double seconds = 10) {
        for (int i = 0; i < static_cast<int>(seconds / driver_->FrameSeconds()) && !done(); ++i)
            driver_->Frame();
        return done();
    }
    /// Until no scene change runs and the scene has its level.
    /// A lesson that opens a test is taken as read, as by a player who has heard
    /// it before: these runs are about what follows it.
    bool Settle() {
        const bool settled = RunUntil([this] {
            const TransitionCanvas* overlay = Find<TransitionCanvas>();
            return overlay && !overlay->Transitioning() && Find<Level>();
        });
        for (DialogueTrigger* trigger : GetWorld().FindComponents<DialogueTrigger>(true))
            GetWorld().RemoveNow(&trigger->Object());
        return settled;
    }
    /// Until the scene on screen is another than `scene` and its level plays.
    bool SettleAfter(const std::string& scene) {
        return RunUntil([&] { return Scene() != scene; }) && Settle();
    }
    /// Goes to `scene` as the game's own scene changes go, and runs until its level plays.
    bool Enter(const std::string& scene) {
        const Ref<Level> before(Find<Level>());
        TransitionCanvas* overlay = Find<TransitionCanvas>();
        if (!overlay) return false;
        overlay->SceneTransition(scene);
        return RunUntil([&] { return !before; }) && Settle();
    }
    /// A tap (down in one frame, up in the next) in the middle of a control, once it can be pressed.
    bool Tap(SceneObject* control) {
        if (!control) return false;
        const Ref<SceneObject> ref(control);
        if (!RunUntil([&] {
                const Selectable* s = ref ? ref->GetComponent<Selectable>() : nullptr;
                return s && ref->ActiveInHierarchy() && s->IsInteractable();
            }))
            return false;
        // A control that slides or turns into place (the gear's) is pressed once it rests.
        Vec2 c[4], before[4];
        ref->GetComponent<RectTransform>()->ScreenCorners(c);
        for (int frame = 0; frame < 500; ++frame) {
            std::copy(c, c + 4, before);
            driver_->Frame();
            if (!ref) return false;
            ref->GetComponent<RectTransform>()->ScreenCorners(c);
            if (std::equal(c, c + 4, before)) break;
        }
        const Vec2 at = (c[0] + c[2]) * 0.5f;
        driver_->SetTouches({{0, TouchPhase::BEGAN, at, {}}});
        driver_->Frame();
        driver_->SetTouches({{0, TouchPhase::ENDED, at, {}}});
        driver_->Frame();
        return true;
    }
    /// A key pressed for one frame.
    void Press(Key key) {
        driver_->Keys().Press(key);
        driver_->Frame();
        driver_->Keys().Release(key);
        driver_->Frame();
    }

private:
    std::unique_ptr<HeadlessDriver> driver_;
    std::filesystem::path dir_;
};

} // namespace vx::test
