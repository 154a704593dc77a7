/*
 * Builds a small walled level as level-file text, loads it through the harness and drives the
 * camera panel with synthetic touches. The constructor looks up the camera, panel and save data
 * once; the other methods use those pointers unchecked, so Loaded() must hold first. Each touch
 * call sets the touch list and then runs one frame, so a gesture is a sequence of calls.
 */
#include "tests/ui/scroll/ScrollFixture.h"

#include <algorithm>

#include "engine/assets/Json.h"
#include "engine/core/World.h"
#include "engine/world/Camera.h"
#include "game/level/controller/Level.h"
#include "game/progress/SaveData.h"
#include "game/ui/scroll/ScrollPanel.h"

namespace vx::test {

namespace {

// The view is the map itself: the panel's rules are checked on the tile bounds.
std::string LevelFileText(const std::vector<std::string>& tiles) {
    // The view starts at 0,0 and spans the rows' width and count, at least 1 by 1 when there are
    // no rows.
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
    // Needs at least 4 columns and 3 rows to land on floor: 14 × 5 puts it in row 3, column 2.
    rows[rows.size() - 2][2] = 'G'; // on the floor, near the lower left
    return rows;
}

ScrollFixture::ScrollFixture(const ScrollLevel& wanted)
    : harness_(RealScroll{wanted.screenWidth, wanted.screenHeight, wanted.inertialScroll, wanted.viewGrid,
                          wanted.panelBeforeTiles},
               LevelFileText(wanted.tiles), wanted.test) {
    if (!harness_.Loaded()) return;
    World& world = GetEngine().GetWorld();
    save_ = world.FindComponent<SaveData>();
    camera_ = Camera::Main(world);
    // Without a camera the panel stays null too, so Loaded() vouches for both.
    panel_ = camera_ ? world.FindComponent<ScrollPanel>() : nullptr;
}

std::string ScrollFixture::Report() const {
    std::string out;
    for (const std::string& p : Problems())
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
    // Depth 10 reaches the level plane z = 0 from the camera at z = -10.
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
    Driver().SetTouches(std::move(touches));
    Driver().Frame();
}

void ScrollFixture::Drag(Vec2 from, Vec2 to, int steps) {
    Finger(0, TouchPhase::BEGAN, from);
    // The last step lands on `to`, so the lift adds no movement; 10 steps take 12 frames in all.
    for (int i = 1; i <= steps; ++i)
        Finger(0, TouchPhase::MOVED,
               from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Finger(0, TouchPhase::ENDED, to);
}

} // namespace vx::test
