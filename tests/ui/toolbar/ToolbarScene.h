#pragma once
// A level scene built for the toolbar tests: the sound manager, game data and a
// stand-in options panel; a camera; a level whose tile map spans the given
// number of cells from (0, 0), with the camera panel, and a canvas (scaled as
// the level template scales it) holding the upgrade bar and the toolbar, the
// level's fields pointing at the toolbar's parts as the level scene points them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/TileBase.h"
#include "engine/world/Tilemap.h"
#include "game/level/controller/Level.h"
#include "game/level/interfaces/OptionsListeners.h"
#include "game/progress/SaveData.h"
#include "game/services/SoundManager.h"
#include "game/ui/scroll/ScrollPanel.h"
#include "game/ui/toolbar/HelpButton.h"
#include "game/ui/toolbar/MenuButton.h"
#include "game/ui/toolbar/PauseButton.h"
#include "game/ui/toolbar/SpeedUpButton.h"
#include "game/ui/toolbar/ToolbarLayout.h"
#include "game/ui/toolbar/ZoomButton.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/level/RecordingOptionsListeners.h"

namespace vx::test {

/// Stands in for the menu overlay: counts the requests to open.
class FakeMenuOverlay : public Component {
    VX_COMPONENT(FakeMenuOverlay, Component)
public:
    int opened = 0;
    void Open() { ++opened; }
    static void Describe(TypeBuilder<FakeMenuOverlay>& t) { t.Method("Open", &FakeMenuOverlay::Open); }
};

struct ToolbarSceneOptions {
    int width = 1920, height = 1080;
    int cellsWide = 30, cellsHigh = 14;
    bool leftHanded = false;
    std::vector<int> upgradeCounts{2, 1, 0, 0, 0, 0};
    std::string testCharacter = "Z";
};

class ToolbarScene {
public:
    explicit ToolbarScene(const ToolbarSceneOptions& o = {}) {
        HeadlessDriver::Options d;
        d.contentRoot = FindContentRoot(nullptr);
        d.width = o.width, d.height = o.height;
        driver_ = std::make_unique<HeadlessDriver>(d);
        Engine& e = GetEngine();
        e.GetInput().SetScreenSize(o.width, o.height);
        e.Provide<FontService>(std::make_unique<FakeFont>());
        InstallUi(e);
        InstallAudio(e, nullptr);
        World& world = GetWorld();

        SceneObject* data = world.CreateObject("GameData");
        data->SetActive(false);
        data->tag = "GameData";
        save = data->AddComponent<SaveData>();
        data->SetActive(true);
        save->SetOption(ToolbarLayout::LEFT_HAND_OPTION, o.leftHanded, false);
        SceneObject* panel = world.CreateObject("OptionsCanvas");
        panel->tag = "OptionsCanvas";
        options = panel->AddComponent<RecordingOptionsListeners>();
        sounds = Make("prefabs/persistent/SoundManager", nullptr)->GetComponent<SoundManager>();
        SceneObject* cameraObject = world.CreateObject("Main Camera");
        cameraObject->tag = Camera::MAIN_CAMERA_TAG;
        cameraObject->transform.localPosition = {0, 0, -10};
        camera = cameraObject->AddComponent<Camera>();

        // The level, inactive until every part is in place and referenced.
        SceneObject* root = world.CreateObject("Level");
        root->SetActive(false);
        level = root->AddComponent<Level>();
        level->upgradeCounts = o.upgradeCounts;
        level->testCharacter = o.testCharacter;
        level->helpMessage = {{"First hint.", Dialogue::DEFAULT}, {"Second hint.", Dialogue::HAPPY}};
        SceneObject* tileObject = world.CreateObject("Tiles", root);
        tiles = tileObject->AddComponent<Tilemap>();
        level->tiles = tiles;
        SceneObject* menuObject = world.CreateObject("MenuCanvas", root);
        menu = menuObject->AddComponent<FakeMenuOverlay>();
        SceneObject* scroll = Make("prefabs/ui/ScrollPanel", root);
        level->scrollPanel = scroll;
        SceneObject* canvasObject = world.CreateObject("Canvas", root);
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>()->SetSortingOrder(10);
        auto* scaler = canvasObject->AddComponent<CanvasScaler>();
        scaler->scaleMode = CanvasScaler::ScaleMode::SCALE_WITH_SCREEN_SIZE;
        scaler->referenceResolution = {1920, 1080};
        scaler->matchWidthOrHeight = 0.5f;
        level->canvas = canvasObject;
        bar = Make("prefabs/ui/BlueprintToggles", canvasObject);
        level->blueprintToggles = bar;
        toolbarObject = Make("prefabs/ui/Toolbar", canvasObject);
        level->toolbar = toolbarObject;
        level->pauseButton = toolbarObject->FindChild("PauseButton");
        level->speedUpButton = toolbarObject->FindChild("SpeedUpButton");
        level->zoomButton = toolbarObject->FindChild("ZoomButton");
        level->menuButton = toolbarObject->FindChild("MenuButton");
        level->pauseIcon = toolbarObject->FindChild("PauseIcon");
        level->speedUpIcon = toolbarObject->FindChild("SpeedUpIcon");
        layout = toolbarObject->GetComponent<ToolbarLayout>();
        layout->controlsStrips = {Ref<RectTransform>(bar->GetComponent<RectTransform>())};
        menuButton = level->menuButton->GetComponent<MenuButton>();
        menuButton->menuCanvas = menuObject;
        pause = level->pauseButton->GetComponent<PauseButton>();
        speedUp = level->speedUpButton->GetComponent<SpeedUpButton>();
        zoom = level->zoomButton->GetComponent<ZoomButton>();
        help = toolbarObject->FindChild("HelpButton")->GetComponent<HelpButton>();
        // Tiles at two corners of the play area make the tile map's bounds.
        auto corner = std::make_shared<TileBase>();
        tiles->SetTile({0, 0}, corner);
        tiles->SetTile({o.cellsWide - 1, o.cellsHigh - 1}, corner);
        root->SetActive(true);
        driver_->Frames(2);
    }

    HeadlessDriver& Driver() { return *driver_; }
    Engine& GetEngine() { return driver_->GetEngine(); }
    World& GetWorld() { return driver_->GetWorld(); }
    Time& GetTime() { return GetEngine().GetTime(); }

    /// The centre of an object's rectangle on the screen.
    static Vec2 Centre(const SceneObject& o) {
        Vec2 c[4];
        o.GetComponent<RectTransform>()->ScreenCorners(c);
        return (c[0] + c[2]) * 0.5f;
    }
    /// The object's rectangle on the screen.
    static UiRect ScreenRect(const SceneObject& o) {
        Vec2 c[4];
        o.GetComponent<RectTransform>()->ScreenCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    /// A finger goes down on the object in one frame and lifts in the next.
    void Tap(const SceneObject& o, int finger = 0) {
        const Vec2 at = Centre(o);
        driver_->SetTouches({{finger, TouchPhase::BEGAN, at, {}}});
        driver_->Frame();
        driver_->SetTouches({{finger, TouchPhase::ENDED, at, {}}});
        driver_->Frame();
    }
    void Hold(const SceneObject& o, TouchPhase phase) {
        driver_->SetTouches({{0, phase, Centre(o), {}}});
        driver_->Frame();
    }
    /// The clip the menu sound player holds (the last one it was told to play).
    std::shared_ptr<const AudioClip> MenuClip() const { return sounds->menuSoundPlayer->Clip(); }

    SaveData* save = nullptr;
    RecordingOptionsListeners* options = nullptr;
    SoundManager* sounds = nullptr;
    Camera* camera = nullptr;
    Level* level = nullptr;
    Tilemap* tiles = nullptr;
    FakeMenuOverlay* menu = nullptr;
    SceneObject* bar = nullptr;
    SceneObject* toolbarObject = nullptr;
    ToolbarLayout* layout = nullptr;
    PauseButton* pause = nullptr;
    SpeedUpButton* speedUp = nullptr;
    ZoomButton* zoom = nullptr;
    HelpButton* help = nullptr;
    MenuButton* menuButton = nullptr;

private:
    SceneObject* Make(const char* path, SceneObject* parent) {
        auto t = GetEngine().Assets().Load<Template>(path);
        return t ? t->Instantiate(GetEngine(), parent) : nullptr;
    }
    std::unique_ptr<HeadlessDriver> driver_;
};

} // namespace vx::test
