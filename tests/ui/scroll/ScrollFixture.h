#pragma once
// A level with the real camera panel, run in the headless driver: the game's
// level template scene with its controls taken out, the panel template
// (prefabs/ui/ScrollPanel) put in after the tile maps, the real game data and
// options panel, and the current test set before the level starts, as a test
// button sets it. Fingers are driven through the driver's touch list, one
// frame of 0.02 s per call.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "tests/support/TempContent.h"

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

/// The level file WriteScrollContent writes, below the content folder.
inline constexpr const char* SCROLL_LEVEL_FILE = "levels/s_Fixture.json";
/// Fills `content` with the game's content (linked), the panel's level template
/// and the level file's text at SCROLL_LEVEL_FILE.
void WriteScrollContent(const TempContent& content, const std::string& levelJson,
                        bool panelBeforeTiles = false);

/// A walled level of `width` × `height` cells with the generator near its lower left.
std::vector<std::string> WalledRows(int width, int height);

class ScrollFixture {
public:
    explicit ScrollFixture(const ScrollLevel& wanted);
    ScrollFixture(const ScrollFixture&) = delete;
    ScrollFixture& operator=(const ScrollFixture&) = delete;

    bool Loaded() const { return panel_ != nullptr; }
    const std::vector<std::string>& Problems() const { return problems_; }
    /// Every problem, one a line.
    std::string Report() const;

    HeadlessDriver& Driver() { return *driver_; }
    Engine& GetEngine() { return driver_->GetEngine(); }
    Level& GetLevel() const { return *level_; }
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
    void Idle(int frames = 1) { driver_->Frames(frames); }

    /// Puts finger 0 down at `from`, moves it to `to` in `steps` frames and lifts it there.
    void Drag(Vec2 from, Vec2 to, int steps);

private:
    TempContent content_;
    std::unique_ptr<HeadlessDriver> driver_;
    Level* level_ = nullptr;
    ScrollPanel* panel_ = nullptr;
    Camera* camera_ = nullptr;
    SaveData* save_ = nullptr;
    std::vector<std::string> problems_;
};

} // namespace vx::test
