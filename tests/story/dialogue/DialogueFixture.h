#pragma once
// A headless engine with the UI and the game's content, a canvas, a sound
// manager that writes down the clips it is asked to play, and a dialogue box
// made from the shipped template.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/story/dialogue/DialogueBox.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/level/RecordingLevelSounds.h"

namespace vx::test {

class DialogueFixture : public ::testing::Test {
protected:
    DialogueFixture() {
        HeadlessDriver::Options o;
        o.contentRoot = FindContentRoot(nullptr);
        o.width = 1920, o.height = 1080;
        driver = std::make_unique<HeadlessDriver>(o);
        Engine& e = driver->GetEngine();
        e.GetInput().SetScreenSize(o.width, o.height);
        e.Provide<FontService>(std::make_unique<FakeFont>());
        InstallUi(e);
        SceneObject* manager = GetWorld().CreateObject("SoundManager");
        manager->tag = "SoundManager";
        sounds = manager->AddComponent<RecordingLevelSounds>();
        canvas = GetWorld().CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        box = MakeBox();
    }

    DialogueBox* MakeBox() {
        auto t = GetEngine().Assets().Load<Template>("prefabs/story/DialogueBox");
        SceneObject* made = t ? t->Instantiate(GetEngine(), canvas) : nullptr;
        return made ? made->GetComponent<DialogueBox>() : nullptr;
    }

    Engine& GetEngine() { return driver->GetEngine(); }
    World& GetWorld() { return driver->GetWorld(); }

    /// A tap (down in one frame, up in the next) at the middle of a control on screen.
    void TapOn(const Ref<Button>& button) {
        ASSERT_TRUE(button);
        Vec2 c[4];
        button->GetComponent<RectTransform>()->ScreenCorners(c);
        const Vec2 at = (c[0] + c[2]) * 0.5f;
        driver->SetTouches({{0, TouchPhase::BEGAN, at, {}}});
        driver->Frame();
        driver->SetTouches({{0, TouchPhase::ENDED, at, {}}});
        driver->Frame();
    }
    std::string Caption(const Ref<Button>& button) {
        return button->Object().GetComponentInChildren<Text>(true)->GetText();
    }
    /// Frames covering `seconds` of real time.
    void Wait(double seconds) { driver->Frames(static_cast<int>(seconds / driver->FrameSeconds() + 0.5)); }

    std::unique_ptr<HeadlessDriver> driver;
    RecordingLevelSounds* sounds = nullptr;
    SceneObject* canvas = nullptr;
    DialogueBox* box = nullptr;
};

} // namespace vx::test
