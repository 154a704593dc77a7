/*
 * Writes a temporary content folder whose level template has gained a canvas with the three bars,
 * then starts a headless engine on that folder and loads one level file from it. The constructor
 * sets the order: files first, then the driver that reads them, then font and UI, and the scene
 * last. After that the object only looks things up in the running world or feeds touches to the
 * driver. Whether a level came out of the load is kept in level_, and the lookups below the
 * generator give an empty answer without one.
 */
#include "tests/ui/bars/BarLevel.h"

#include <filesystem>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Generator.h"
#include "game/level/file/LevelFile.h"
#include "game/level/file/LevelSceneSource.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/level/FixtureScene.h"

namespace vx::test {

std::string BarLevel::TemplateScene() {
    std::string error;
    const auto real = FindContentRoot(nullptr) / LevelFile::TEMPLATE_SCENE;
    Json scene = *ReadJsonFile(real, real.string(), error);
    KeepLevelRulesOnly(scene);
    // This refers to the array inside the scene, so it stays good while objects are appended to
    // it. References to single elements would not, which is why the Level object is looked for
    // only after the push below.
    Json& objects = scene["objects"];
    objects.push_back({{"name", "SoundManager"},
                       {"tag", "SoundManager"},
                       {"components", {{{"type", "RecordingLevelSounds"}}}}});
    const Json canvas = ParseJson(R"({
        "name": "Canvas",
        "components": [
          { "type": "RectTransform" },
          { "type": "Canvas", "sortingOrder": 10 },
          { "type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize",
            "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5 } ],
        "children": [
          { "template": "prefabs/ui/BlueprintToggles", "name": "BlueprintToggles" },
          { "template": "prefabs/ui/BlueprintButtons", "name": "BlueprintButtons" },
          { "template": "prefabs/ui/CommandButtons", "name": "CommandButtons" } ] })",
                                  "canvas", error)
                            .value_or(Json::object());
    for (Json& o : objects) {
        if (o["name"] != "Level") continue;
        // The bar paths go into the first component listed for the Level object, so the template
        // has to list the component that takes them first. The paths resolve only because the
        // canvas is added below as a child of Level.
        Json& level = o["components"][0];
        level["canvas"] = "Level/Canvas";
        level["blueprintToggles"] = "Level/Canvas/BlueprintToggles";
        level["blueprintButtons"] = "Level/Canvas/BlueprintButtons";
        level["commandButtons"] = "Level/Canvas/CommandButtons";
        o["children"].push_back(canvas);
    }
    return scene.dump(2);
}

std::filesystem::path BarLevel::WriteContent(const TempContent& content, const std::string& levelJson) {
    content.LinkGame(FindContentRoot(nullptr));
    // Written to the same relative path as the game's template, after the game's content is linked
    // in, so that the level loads with the bars.
    content.Write(LevelFile::TEMPLATE_SCENE, TemplateScene());
    content.Write("levels/BarLevel.json", levelJson);
    return content.Root() / "levels/BarLevel.json";
}

BarLevel::BarLevel(const std::string& levelJson, int width, int height) {
    const std::filesystem::path file = WriteContent(content_, levelJson);

    HeadlessDriver::Options options;
    options.contentRoot = content_.Root();
    options.width = width, options.height = height;
    driver_ = std::make_unique<HeadlessDriver>(options);
    // GetEngine goes through driver_, so it can be used only from here on.
    Engine& engine = GetEngine();
    engine.GetInput().SetScreenSize(width, height);
    engine.Provide<FontService>(std::make_unique<FakeFont>());
    InstallUi(engine);
    LevelSceneSource::InstallFile(engine, SCENE_NAME, file);
    driver_->LoadScene(SCENE_NAME);
    // A copy taken right after loading: messages logged in later frames do not show up in
    // Problems().
    problems_ = engine.Log().Messages();
    level_ = engine.GetWorld().FindComponent<Level>();
}

Generator* BarLevel::GetGenerator() const {
    return level_ ? level_->generator.Get() : nullptr;
}

// Relies on the SoundManager object that TemplateScene adds, and on a scene that has loaded.
RecordingLevelSounds& BarLevel::Sounds() const {
    return *driver_->GetWorld().FindComponent<RecordingLevelSounds>(true);
}

std::vector<Blueprint*> BarLevel::Blueprints() const {
    std::vector<Blueprint*> out;
    if (Generator* g = GetGenerator())
        for (Blueprint* b : g->Object().GetComponentsInChildren<Blueprint>(true))
            if (!b->Object().PendingRemoval()) out.push_back(b);
    return out;
}

void BarLevel::Tap(const Component& control) {
    Vec2 c[4];
    control.GetComponent<RectTransform>()->ScreenCorners(c);
    // Corners 0 and 2 are opposite, so their mean is the middle: (100, 50) and (300, 150) give
    // (200, 100).
    const Vec2 at = (c[0] + c[2]) * 0.5f;
    driver_->SetTouches({{0, TouchPhase::BEGAN, at, {}}});
    driver_->Frame();
    // The same finger id and place as the press, in a frame of its own, so that the controls see a
    // press and then a release.
    driver_->SetTouches({{0, TouchPhase::ENDED, at, {}}});
    driver_->Frame();
}

} // namespace vx::test
