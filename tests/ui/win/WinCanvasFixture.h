#pragma once
// The win screen in a small level scene: a boot scene brings a sound manager
// that writes down every clip it is asked to play (with the real time), the
// shipped transition overlay and the game data; then a level scene named after
// a catalogue test holds a Level with its canvas and the shipped WinCanvas
// template below it, as the level template places them. Any other scene name
// loads an empty scene, so the screen's scene changes can run to the end.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/level/controller/Level.h"
#include "game/level/interfaces/LevelSounds.h"
#include "game/progress/SaveData.h"
#include "game/progress/TempData.h"
#include "game/progress/TestData.h"
#include "game/progress/UnlockData.h"
#include "game/services/TransitionCanvas.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/story/panels/MenuSounds.h"
#include "game/ui/win/WinCanvas.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/progress/GameDataFixture.h"
#include "tests/support/level/RecordingLevelSounds.h"

namespace vx::test {

class WinCanvasFixture : public ::testing::Test {
protected:
    WinCanvasFixture() {
        HeadlessDriver::Options o;
        o.contentRoot = FindContentRoot(nullptr);
        o.width = 1920, o.height = 1080;
        driver = std::make_unique<HeadlessDriver>(o);
        Engine& e = driver->GetEngine();
        e.Log().SetEcho(false);
        e.GetInput().SetScreenSize(o.width, o.height);
        e.Provide<FontService>(std::make_unique<FakeFont>());
        InstallUi(e);
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() /
              ("vornex-win-" + std::to_string(rd()) + std::to_string(rd()));
        folder = static_cast<CountingFolder*>(e.Provide<DataFolder>(std::make_unique<CountingFolder>(dir)));
        e.Scenes().AddSource([this](const std::string& name, std::string& file, std::string& error) {
            file = name;
            return ParseJson(SceneFor(name), name, error);
        });
        Boot();
    }
    ~WinCanvasFixture() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    static bool IsTestName(const std::string& name) {
        return name.starts_with("Training_") || name.starts_with("XTests_") || name.starts_with("QTests_") ||
               name.starts_with("ZSparkedTests_");
    }
    std::string SceneFor(const std::string& name) const {
        if (name == "Boot")
            return R"({"kind": "scene", "version": 1, "objects": [
                {"name": "SoundManager", "tag": "SoundManager", "components": [{"type": "RecordingLevelSounds"}]},
                {"template": "prefabs/persistent/TransitionCanvas"},
                {"name": "GameData", "tag": "GameData", "components": [{"type": "SaveData"},
                  {"type": "TempData", "allCharacters": ["Z", "X", "Q", "S", "Z!"]}, {"type": "TestData"},
                  {"type": "UnlockData"}, {"type": "QuestionData"}]}]})";
        if (!IsTestName(name)) return R"({"kind": "scene", "version": 1, "objects": []})";
        Json level = {{"type", "Level"},
                      {"canvas", "Level/Canvas"},
                      {"winCanvas", "Level/Canvas/WinCanvas"},
                      {"testCharacter", testCharacter}};
        if (!winMessage.is_null()) level["winMessage"] = winMessage;
        Json canvas = {{"name", "Canvas"},
                       {"components", Json::parse(R"([{"type": "RectTransform"},
                           {"type": "Canvas", "sortingOrder": 10},
                           {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize",
                            "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}])")},
                       {"children", Json::parse(R"([{"template": "prefabs/ui/WinCanvas", "name": "WinCanvas"}])")}};
        Json camera = Json::parse(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#161C2A"}]})");
        Json scene = {{"kind", "scene"},
                      {"version", 1},
                      {"objects", Json::array({camera, {{"name", "Level"},
                                                        {"components", Json::array({level})},
                                                        {"children", Json::array({canvas})}}})}};
        return scene.dump();
    }

    void Boot() {
        ASSERT_TRUE(driver->LoadScene("Boot"));
        driver->Frame();
        World& w = driver->GetWorld();
        sounds = w.FindComponent<RecordingLevelSounds>();
        overlay = w.FindComponent<TransitionCanvas>();
        save = w.FindComponent<SaveData>();
        temp = w.FindComponent<TempData>();
        tests = w.FindComponent<TestData>();
        unlocks = w.FindComponent<UnlockData>();
        ASSERT_TRUE(sounds && overlay && save && temp && tests && unlocks);
        w.KeepAcrossLoads(&sounds->Object());
    }

    /// Records a test as completed earlier (no scene involved).
    void CompleteBefore(const std::string& name) {
        save->CompleteTest(T(name));
        temp->UpdateProgress();
    }
    /// Enters a test's level scene as its test button would.
    void Enter(const std::string& name) {
        temp->currentTest = &T(name);
        temp->parentScene = "Parent";
        ASSERT_TRUE(driver->LoadScene(name));
        level = driver->GetWorld().FindComponent<Level>(true);
        win = driver->GetWorld().FindComponent<WinCanvas>(true);
        ASSERT_TRUE(level && win);
        driver->Frame();
    }
    /// What the level does before it hands over: records the test, then Win().
    void Win() {
        save->CompleteTest(*temp->currentTest);
        winAt = Now();
        win->Win();
    }

    vx::Test& T(const std::string& name) {
        const vx::Test* t = tests->GetTest(name);
        EXPECT_NE(t, nullptr) << name;
        return *const_cast<vx::Test*>(t);
    }
    double Now() { return driver->GetEngine().GetTime().UnscaledTimeSinceStart(); }
    std::string Title() const { return win->winText->GetText(); }
    std::string Count() const { return win->securityText->GetText(); }
    DialogueBox* Box() const { return win->dialogueBox.Get(); }
    std::string BoxText() const { return Box() ? Box()->dialogueText->GetText() : ""; }
    bool Shown(const Ref<Button>& b) const { return b && b->Object().ActiveInHierarchy(); }

    /// Runs frames until `done` holds (at most `seconds` of real time); false if it never did.
    template <class F> bool RunUntil(F done, double seconds = 5) {
        for (int i = 0; i < static_cast<int>(seconds / driver->FrameSeconds()) && !done(); ++i)
            driver->Frame();
        return done();
    }
    /// A tap (down in one frame, up in the next) in the middle of a control, once it can be pressed.
    void Tap(const Ref<Button>& button) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(RunUntil([&] { return button->Object().ActiveInHierarchy() && button->IsInteractable(); }))
            << button->Object().PathName();
        Vec2 c[4];
        button->GetComponent<RectTransform>()->ScreenCorners(c);
        const Vec2 at = (c[0] + c[2]) * 0.5f;
        driver->SetTouches({{0, TouchPhase::BEGAN, at, {}}});
        driver->Frame();
        driver->SetTouches({{0, TouchPhase::ENDED, at, {}}});
        driver->Frame();
    }
    /// Waits for the win dialogue, then presses on through its lines up to the
    /// first unlock message or, once the box has closed, the buttons.
    void ReadWinLines() {
        ASSERT_TRUE(RunUntil([&] { return Box() && Box()->IsOpen(); }, 4)) << "no win dialogue";
        while (!win->ButtonsShown() && win->announcedUnlocks.empty()) {
            Tap(Box()->middleButton);
            if (HasFailure()) return;
        }
        if (win->ButtonsShown()) {
            ASSERT_TRUE(RunUntil([&] { return !Box()->Object().ActiveSelf(); }));
        }
    }

    std::unique_ptr<HeadlessDriver> driver;
    std::filesystem::path dir;
    CountingFolder* folder = nullptr;
    RecordingLevelSounds* sounds = nullptr;
    TransitionCanvas* overlay = nullptr;
    SaveData* save = nullptr;
    TempData* temp = nullptr;
    TestData* tests = nullptr;
    UnlockData* unlocks = nullptr;
    Level* level = nullptr;
    WinCanvas* win = nullptr;
    double winAt = 0;
    // The next level scene's values.
    std::string testCharacter = "Z";
    Json winMessage;
};

} // namespace vx::test
