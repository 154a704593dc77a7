/*
 * Turns level files into scenes that the engine's scene manager can load by name. A request runs
 * from the callback registered in Install to Find, which picks the file, then to BuildScene, which
 * reads the JSON, and Compose, which merges it into the template scene. StartScene uses the same
 * path for a start by name, after trying a given level file once up front. The files_ map, filled
 * by InstallFile, is the shared state: a name found there is settled by that entry alone, in Find
 * as in SceneAvailable.
 */
#include "game/level/file/LevelSceneSource.h"

#include <cctype>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "game/level/file/LevelFile.h"
#include "game/progress/TempData.h"
#include "game/progress/TestData.h"

namespace vx {

// Leaving out '/' and '.' keeps a name joined into "levels/<name>.json" a single file name. An
// empty name and one above 128 bytes fail too.
bool LevelSceneSource::IsLevelName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

std::optional<Json> LevelSceneSource::BuildScene(AssetLibrary& assets, const std::filesystem::path& file,
                                                 const std::string& shown, std::string& error) {
    try {
        auto doc = ReadJsonFile(file, shown, error);
        if (!doc) return std::nullopt;
        return Compose(assets, *doc, shown, error);
    } catch (const std::exception& e) {
        // The reader checks every value it looks at; this only keeps a slip in it
        // from taking the game down with a level file.
        error = shown + ": cannot be read: " + e.what();
        return std::nullopt;
    }
}

std::optional<Json> LevelSceneSource::Compose(AssetLibrary& assets, const Json& doc, const std::string& shown,
                                              std::string& error) {
    std::vector<std::string> errors;
    auto level = LevelFile::Read(doc, shown, errors);
    if (!level) {
        error.clear();
        // One string carries all the reasons, split by line breaks: errors "a" and "b" become
        // "a\nb", with no break in front.
        for (const std::string& e : errors)
            error += (error.empty() ? "" : "\n") + e;
        return std::nullopt;
    }
    auto templateScene = assets.ReadJson(LevelFile::TEMPLATE_SCENE, error);
    if (!templateScene) return std::nullopt;
    Json scene = level->ComposeScene(*templateScene, error);
    // ComposeScene signals failure through error, so error has to be empty on entry to Compose:
    // text left from an earlier call would discard a good scene.
    if (!error.empty()) return std::nullopt;
    return scene;
}

LevelSceneSource& LevelSceneSource::Install(Engine& engine) {
    // A repeated call must not add a second source to the scene manager, so an existing service is
    // returned before anything is registered.
    if (LevelSceneSource* existing = engine.Get<LevelSceneSource>()) return *existing;
    LevelSceneSource* source = engine.Provide(std::make_unique<LevelSceneSource>());
    engine.Scenes().AddSource(
        [&engine, source](const std::string& name, std::string& file, std::string& error) {
            return source->Find(engine, name, file, error);
        });
    return *source;
}

bool LevelSceneSource::StartScene(Engine& engine, std::string sceneName, const std::string& levelFile,
                                  std::string asTest) {
    Install(engine);
    if (!levelFile.empty()) {
        if (asTest.empty()) asTest = "XTests_Primary_Easy_1";
        // Checked before the boot scene: a wrong file or test name is told at once.
        std::string error;
        TestData catalogue;
        catalogue.SetupTests();
        if (!catalogue.GetTest(asTest))
            error = "no test named \"" + asTest + "\" in the catalogue for the level file to stand in for";
        else if (!std::filesystem::is_regular_file(levelFile))
            error = levelFile + ": no such level file";
        else
            BuildScene(engine.Assets(), levelFile, levelFile, error);
        // The scene that BuildScene returned is dropped, as only error matters here. The file is
        // read again when the scene is loaded through Find.
        if (!error.empty()) {
            engine.Log().Report(error);
            return false;
        }
        InstallFile(engine, asTest, levelFile);
        sceneName = asTest;
    }
    // The boot scene brings the objects that live for the whole run; their set-up
    // finishes on the first frame. Then the start scene comes as if a test button
    // had chosen it.
    if (!engine.Scenes().LoadScene(BOOT_SCENE)) return false;
    engine.Frame(0);
    auto* temp = engine.GetWorld().FindComponent<TempData>();
    auto* tests = engine.GetWorld().FindComponent<TestData>();
    // A currentTest that is already set stays as it is, and a name outside the catalogue skips
    // this block and is loaded as a plain scene.
    if (const Test* test = tests ? tests->GetTest(sceneName) : nullptr; temp && test && !temp->currentTest) {
        temp->currentTest = test;
        if (temp->parentScene.empty()) temp->parentScene = TITLE_SCENE;
    }
    return engine.Scenes().LoadScene(sceneName);
}

void LevelSceneSource::InstallFile(Engine& engine, const std::string& sceneName, std::filesystem::path path) {
    Install(engine).files_[sceneName] = std::move(path);
}

bool LevelSceneSource::SceneAvailable(Engine& engine, const std::string& name) {
    if (name.empty()) return false;
    if (const LevelSceneSource* source = engine.Get<LevelSceneSource>())
        if (auto installed = source->files_.find(name); installed != source->files_.end())
            return std::filesystem::is_regular_file(installed->second);
    AssetLibrary& assets = engine.Assets();
    // The scene file is looked for before the name check, so a scene with other characters in its
    // name, such as a space, still counts; the check limits level files only.
    if (auto sceneFile = assets.Resolve("scenes/" + name + ".json"); sceneFile && std::filesystem::exists(*sceneFile))
        return true;
    if (!IsLevelName(name)) return false;
    auto levelFile = assets.Resolve("levels/" + name + ".json");
    return levelFile && std::filesystem::is_regular_file(*levelFile);
}

// Nothing returned with error untouched means the name does not stand for a level file here;
// nothing with error set means that its level file failed.
std::optional<Json> LevelSceneSource::Find(Engine& engine, const std::string& name, std::string& file,
                                           std::string& error) const {
    AssetLibrary& assets = engine.Assets();
    if (auto installed = files_.find(name); installed != files_.end()) {
        file = installed->second.string();
        if (!std::filesystem::is_regular_file(installed->second)) {
            error = file + ": no such level file";
            return std::nullopt;
        }
        return BuildScene(assets, installed->second, file, error);
    }
    if (!IsLevelName(name)) return std::nullopt;
    auto sceneFile = assets.Resolve("scenes/" + name + ".json");
    if (sceneFile && std::filesystem::exists(*sceneFile)) return std::nullopt;
    auto levelFile = assets.Resolve("levels/" + name + ".json");
    if (!levelFile || !std::filesystem::is_regular_file(*levelFile)) return std::nullopt;
    file = "content/levels/" + name + ".json";
    return BuildScene(assets, *levelFile, file, error);
}

} // namespace vx
