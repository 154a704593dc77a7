#include "tests/ui/scroll/ScrollFixture.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "engine/core/World.h"
#include "engine/world/Camera.h"
#include "game/level/controller/Level.h"
#include "game/level/file/LevelFile.h"
#include "game/level/file/LevelSceneSource.h"
#include "game/progress/SaveData.h"
#include "game/progress/TempData.h"
#include "game/progress/TestData.h"
#include "game/ui/scroll/ScrollPanel.h"

namespace vx::test {

namespace {

/// The game's level template with the panel as the level's only control: the
/// objects for the whole run other than the game data and the options panel go,
/// and so do the level's children other than its tile maps.
std::string PanelTemplateScene(bool panelBeforeTiles) {
    std::string error;
    const auto real = FindContentRoot(nullptr) / LevelFile::TEMPLATE_SCENE;
    Json scene = *ReadJsonFile(real, real.string(), error);
    Json kept = Json::array();
    bool options = false;
    for (Json& o : scene["objects"]) {
        const std::string name = o.value("name", "");
        if (name == "SoundManager" || name == "TransitionCanvas") continue;
        options = options || name == "OptionsCanvas";
        if (name == "Level") {
            Json children = Json::array();
            for (Json& c : o["children"])
                if (c.value("name", "") == "Tiles") children.push_back(c);
            const Json panel = {{"template", "prefabs/ui/ScrollPanel"}, {"name", "ScrollPanel"}};
            if (panelBeforeTiles)
                children.insert(children.begin(), panel);
            else
                children.push_back(panel);
            o["children"] = children;
            Json& level = o["components"][0];
            for (auto it = level.begin(); it != level.end();) {
                const bool intoRemoved = it->is_string() && it->get<std::string>().starts_with("Level/") &&
                                         !it->get<std::string>().starts_with("Level/Tiles");
                it = intoRemoved ? level.erase(it) : std::next(it);
            }
            level["scrollPanel"] = "Level/ScrollPanel";
        }
        kept.push_back(o);
    }
    if (!options)
        kept.insert(kept.begin(),
                    {{"template", "prefabs/persistent/OptionsCanvas"}, {"name", "OptionsCanvas"}});
    scene["objects"] = kept;
    return scene.dump(2);
}

// The view is the map itself: the panel's rules are checked on the tile bounds.
std::string LevelFileText(const std::vector<std::string>& tiles) {
    Json level = {{"kind", "level"},
                  {"version", 1},
                  {"controls", "upgrade"},
                  {"firstBlueprintDelay", 1e6},
                  {"tiles", tiles},
                  {"view", {0, 0, tiles.empty() ? 1 : tiles.front().size(), std::max<std::size_t>(tiles.size(), 1)}}};
    return level.dump(2);
}

} // namespace

std::vector<std::string> WalledRows(int width, int height) {
    const auto w = static_cast<std::size_t>(width);
    std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(w, '#'));
    for (std::size_t y = 1; y + 1 < rows.size(); ++y)
        rows[y].replace(1, w - 2, w - 2, '.');
    rows[rows.size() - 2][2] = 'G'; // on the floor, near the lower left
    return rows;
}

void WriteScrollContent(const TempContent& content, const std::string& levelJson, bool panelBeforeTiles) {
    content.LinkGame(FindContentRoot(nullptr), {"scenes", "prefabs"});
    content.Write(LevelFile::TEMPLATE_SCENE, PanelTemplateScene(panelBeforeTiles));
    content.Write(SCROLL_LEVEL_FILE, levelJson);
}

ScrollFixture::ScrollFixture(const ScrollLevel& wanted) {
    WriteScrollContent(content_, LevelFileText(wanted.tiles), wanted.panelBeforeTiles);
    HeadlessDriver::Options options;
    options.contentRoot = content_.Root();
    options.width = wanted.screenWidth, options.height = wanted.screenHeight;
    driver_ = std::make_unique<HeadlessDriver>(options);
    Engine& engine = GetEngine();
    LevelSceneSource::InstallFile(engine, wanted.test, content_.Root() / SCROLL_LEVEL_FILE);
    // The first load brings the game data, which stays; then the test is made
    // current and the options set before the level starts for real.
    if (!driver_->LoadScene(wanted.test)) {
        problems_ = engine.Log().Messages();
        return;
    }
    driver_->Frame();
    World& world = engine.GetWorld();
    save_ = world.FindComponent<SaveData>();
    auto* temp = world.FindComponent<TempData>();
    auto* tests = world.FindComponent<TestData>();
    if (!save_ || !temp || !tests) {
        problems_ = {"the level template has no game data"};
        return;
    }
    temp->currentTest = tests->GetTest(wanted.test);
    save_->SetOption("InertialScroll", wanted.inertialScroll, false);
    save_->SetOption("ViewGrid", wanted.viewGrid, false);
    driver_->LoadScene(wanted.test);
    problems_ = engine.Log().Messages();
    level_ = world.FindComponent<Level>();
    camera_ = Camera::Main(world);
    panel_ = level_ && camera_ ? world.FindComponent<ScrollPanel>() : nullptr;
}

std::string ScrollFixture::Report() const {
    std::string out;
    for (const std::string& p : problems_)
        out += p + "\n";
    return out;
}

Vec2 ScrollFixture::CameraXY() const {
    return camera_->Object().transform.Position().XY();
}

Vec2 ScrollFixture::ScreenOf(Vec2 world) const {
    return camera_->WorldToScreenPoint({world, 0}).XY();
}

Vec2 ScrollFixture::WorldAt(Vec2 screen) const {
    return camera_->ScreenToWorldPoint({screen, 10}).XY();
}

void ScrollFixture::Finger(int finger, TouchPhase phase, Vec2 screen) {
    Touch t;
    t.fingerId = finger;
    t.phase = phase;
    t.position = screen;
    Touches({t});
}

void ScrollFixture::Touches(std::vector<Touch> touches) {
    driver_->SetTouches(std::move(touches));
    driver_->Frame();
}

void ScrollFixture::Drag(Vec2 from, Vec2 to, int steps) {
    Finger(0, TouchPhase::BEGAN, from);
    for (int i = 1; i <= steps; ++i)
        Finger(0, TouchPhase::MOVED,
               from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Finger(0, TouchPhase::ENDED, to);
}

} // namespace vx::test
