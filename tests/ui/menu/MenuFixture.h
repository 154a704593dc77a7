#pragma once
// A small level scene with the shipped menu overlay: the level with a canvas of
// controls (one canvas group) and the MenuCanvas template below it, a sound
// manager with the interface clips, the shipped transition overlay and options
// panel, and the save data in a throw-away folder. Taps go through the headless
// driver to the real controls, whose pictures' alpha decides what they hit.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/platform/sdl/SdlSpriteAlpha.h"
#include "engine/serial/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/level/controller/Level.h"
#include "game/progress/SaveData.h"
#include "game/services/OptionsCanvas.h"
#include "game/services/SoundManager.h"
#include "game/services/TransitionCanvas.h"
#include "game/ui/menu/CancelButton.h"
#include "game/ui/menu/ExitTestButton.h"
#include "game/ui/menu/Gear.h"
#include "game/ui/menu/MenuCanvas.h"
#include "game/ui/menu/ResetButton.h"
#include "game/ui/menu/TestOptionsButton.h"
#include "tests/engine/ui/UiFixture.h"

namespace vx::test {

inline const char* MENU_LEVEL_SCENE = R"({"kind": "scene", "version": 1, "objects": [
  {"name": "SoundManager", "tag": "SoundManager", "components": [
    {"type": "SoundManager", "musicPlayer": "SoundManager/Music", "soundPlayer": "SoundManager/Sound",
     "menuSoundPlayer": "SoundManager/Menu", "menuGearTurn": "audio/menuGearTurn",
     "menuGearPress": "audio/menuGearPress", "menuOpen": "audio/menuOpen", "menuCancel": "audio/menuCancel",
     "testFailReset": "audio/testFailReset"}],
   "children": [{"name": "Music", "components": [{"type": "AudioSource", "loop": true}]},
                {"name": "Sound", "components": [{"type": "AudioSource"}]},
                {"name": "Menu", "components": [{"type": "AudioSource"}]}]},
  {"template": "prefabs/persistent/TransitionCanvas", "name": "TransitionCanvas"},
  {"template": "prefabs/persistent/OptionsCanvas", "name": "OptionsCanvas"},
  {"name": "GameData", "tag": "GameData", "components": [{"type": "SaveData"}]},
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"name": "Level", "components": [{"type": "Level"}], "children": [
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 10},
       {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
        "matchWidthOrHeight": 0.5}],
     "children": [{"name": "Controls", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]}]},
    {"template": "prefabs/ui/MenuCanvas", "name": "MenuCanvas"}]}]})";

class MenuFixture : public ::testing::Test {
protected:
    explicit MenuFixture(int width = 1920, int height = 1080) {
        HeadlessDriver::Options o;
        o.contentRoot = FindContentRoot(nullptr);
        o.width = width, o.height = height;
        driver = std::make_unique<HeadlessDriver>(o);
        Engine& e = driver->GetEngine();
        e.Log().SetEcho(false);
        e.GetInput().SetScreenSize(width, height);
        e.Provide<FontService>(std::make_unique<FakeFont>());
        InstallUi(e);
        InstallSdlSpriteAlpha(e); // the rim buttons' pictures decide where they take touches
        InstallAudio(e, nullptr);
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("vornex-menu-" + std::to_string(rd()) + std::to_string(rd()));
        e.Provide<DataFolder>(std::make_unique<DataFolder>(dir));
        e.Scenes().AddSource([](const std::string& name, std::string& file, std::string& error) {
            std::optional<Json> none;
            if (name != "MenuLevel") return none;
            file = name;
            return ParseJson(MENU_LEVEL_SCENE, name, error);
        });
    }
    ~MenuFixture() override {
        driver.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    /// Loads the scene; with `trainingDone`, the save already holds "BasicTrainingDone".
    void Load(bool trainingDone = true) {
        ASSERT_TRUE(driver->LoadScene("MenuLevel"));
        World& w = driver->GetWorld();
        level = w.FindComponent<Level>();
        ASSERT_NE(level, nullptr);
        menu = level->Object().FindPath("MenuCanvas")->GetComponent<MenuCanvas>();
        sounds = w.FindWithTag("SoundManager")->GetComponent<SoundManager>();
        save = w.FindWithTag("GameData")->GetComponent<SaveData>();
        overlay = w.FindWithTag("TransitionCanvas")->GetComponent<TransitionCanvas>();
        options = w.FindWithTag("OptionsCanvas")->GetComponent<OptionsCanvas>();
        controls = level->Object().FindPath("Canvas/Controls")->GetComponent<CanvasGroup>();
        ASSERT_TRUE(level && menu && sounds && save && overlay && options && controls);
        gear = menu->gear.Get();
        ASSERT_NE(gear, nullptr);
        if (trainingDone) save->AddFlag(MenuCanvas::BASIC_TRAINING_FLAG);
        driver->Frame();
    }

    /// Opens the menu as the toolbar's menu button does (by the operation's name)
    /// and waits until the gear has rolled in.
    void OpenAndWait() {
        menu->Object().SendMessage("Open");
        RunWhile([&] { return gear->Rotating(); });
    }
    template <class Pred> void RunWhile(Pred pred, double maxSeconds = 3) {
        for (double t = 0; t < maxSeconds && pred(); t += driver->FrameSeconds())
            driver->Frame();
    }

    /// An object below the menu overlay, by its path there.
    SceneObject& Find(const std::string& path) { return *menu->Object().FindPath(path); }
    RectTransform& RectOf(const std::string& path) { return *Find(path).GetComponent<RectTransform>(); }
    /// Screen point of `at` (0..1 across each side) of the object's rectangle, rotation included.
    Vec2 PointOn(const std::string& path, Vec2 at = {0.5f, 0.5f}) {
        const UiRect r = RectOf(path).Rect();
        return RectOf(path).LocalToScreen().Apply({r.x + r.width * at.x, r.y + r.height * at.y});
    }
    /// A tap: down in one frame, up in the next.
    void Tap(Vec2 at) {
        driver->SetTouches({{0, TouchPhase::BEGAN, at, {}}});
        driver->Frame();
        driver->SetTouches({{0, TouchPhase::ENDED, at, {}}});
        driver->Frame();
    }
    void Tap(const std::string& path) { Tap(PointOn(path)); }

    float GearAngle() const { return gear->rectTransform->LocalRotation(); }
    const AudioClipRef& MenuClip() const { return sounds->menuSoundPlayer->Clip(); }
    float CanvasWidth() const { return menu->GetComponent<Canvas>()->Size().x; }

    std::unique_ptr<HeadlessDriver> driver;
    std::filesystem::path dir;
    Level* level = nullptr;
    MenuCanvas* menu = nullptr;
    Gear* gear = nullptr;
    SoundManager* sounds = nullptr;
    SaveData* save = nullptr;
    TransitionCanvas* overlay = nullptr;
    OptionsCanvas* options = nullptr;
    CanvasGroup* controls = nullptr;
};

/// `a` and `b` as the same angle, within `tolerance` degrees.
inline ::testing::AssertionResult SameAngle(float a, float b, float tolerance = 0.5f) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    if (std::fabs(d) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b << " differ by " << d << " degrees";
}

} // namespace vx::test
