#pragma once
// A level with the real camera panel: the level harness with the game's own
// panel, game data and options panel (see RealScroll), and the panel's view
// of the level. Fingers are driven through the driver's touch list, one frame
// of 0.02 s per call.

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "tests/support/level/LevelHarness.h"

namespace vx {
class Camera;
class Level;
class SaveData;
class ScrollPanel;
} // namespace vx

namespace vx::test {

struct ScrollLevel {
    std::vector<std::string> tiles; // level-file rows, top row first
    std::string test = "Training__Basic_1";
    int screenWidth = 1920, screenHeight = 1080;
    bool inertialScroll = true;
    bool viewGrid = false;
    bool panelBeforeTiles = false; // the panel an earlier sibling of the tile map
};

/// A walled level of `width` × `height` cells with the generator near its lower left.
std::vector<std::string> WalledRows(int width, int height);

class ScrollFixture {
public:
    explicit ScrollFixture(const ScrollLevel& wanted);
    ScrollFixture(const ScrollFixture&) = delete;
    ScrollFixture& operator=(const ScrollFixture&) = delete;

    bool Loaded() const { return panel_ != nullptr; }
    const std::vector<std::string>& Problems() const { return harness_.Problems(); }
    /// Every problem, one a line.
    std::string Report() const;

    HeadlessDriver& Driver() { return harness_.Driver(); }
    Engine& GetEngine() { return harness_.GetEngine(); }
    Level& GetLevel() const { return harness_.GetLevel(); }
    ScrollPanel& Panel() const { return *panel_; }
    Camera& GetCamera() const { return *camera_; }
    SaveData& Save() const { return *save_; }

    /// The camera's x and y.
    Vec2 CameraXY() const;
    /// The screen point showing a world point.
    Vec2 ScreenOf(Vec2 world) const;
    /// The world point (on the level plane) shown at a screen point.
    Vec2 WorldAt(Vec2 screen) const;

    /// One frame in which finger `finger` is reported at `screen` in `phase`.
    void Finger(int finger, TouchPhase phase, Vec2 screen);
    /// One frame with these touches.
    void Touches(std::vector<Touch> touches);
    /// One frame without touches.
    void Idle(int frames = 1) { harness_.Steps(frames); }

    /// Puts finger 0 down at `from`, moves it to `to` in `steps` frames and lifts it there.
    void Drag(Vec2 from, Vec2 to, int steps);

private:
    LevelHarness harness_;
    ScrollPanel* panel_ = nullptr;
    Camera* camera_ = nullptr;
    SaveData* save_ = nullptr;
};

} // namespace vx::test
