#pragma once
// A level file run in the headless driver with the real selection bars: the
// game's level template scene with its own level rules, a UI canvas holding the
// upgrade, deploy and command bars from their shipped templates (each removes
// itself unless the level is of its kind), and a sound manager that records the
// menu sounds. The UI event system is installed, so taps reach the controls as
// a finger's would. One frame is 0.02 s.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "game/level/interfaces/LevelSounds.h"
#include "tests/support/TempContent.h"
#include "tests/support/level/RecordingLevelSounds.h"

namespace vx {
class Blueprint;
class Component;
class Generator;
class Level;
} // namespace vx

namespace vx::test {

class BarLevel {
public:
    /// `levelJson`: a level file's text.
    explicit BarLevel(const std::string& levelJson, int width = 1920, int height = 1080);
    BarLevel(const BarLevel&) = delete;
    BarLevel& operator=(const BarLevel&) = delete;

    bool Loaded() const { return level_ != nullptr; }
    const std::vector<std::string>& Problems() const { return problems_; }

    HeadlessDriver& Driver() { return *driver_; }
    Engine& GetEngine() { return driver_->GetEngine(); }
    Level& GetLevel() const { return *level_; }
    Generator* GetGenerator() const;
    RecordingLevelSounds& Sounds() const;
    /// Blueprints below the generator that are not being removed.
    std::vector<Blueprint*> Blueprints() const;
    /// A component of the scene (inactive objects too), or nullptr.
    template <class T> T* Find() const;

    void Frames(int count) { driver_->Frames(count); }
    template <class F> int FramesUntil(F&& done, int limit = 5000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Frames(1);
        }
        return limit;
    }
    /// A finger down and up again on the middle of `control`, one frame each.
    void Tap(const Component& control);

    /// The level template as the bar tests use it.
    static std::string TemplateScene();
    /// Fills `content` with the game's content, that template and the level
    /// file; returns the level file's path.
    static std::filesystem::path WriteContent(const TempContent& content, const std::string& levelJson);
    static constexpr const char* SCENE_NAME = "BarLevel";

private:
    TempContent content_;
    std::unique_ptr<HeadlessDriver> driver_;
    Level* level_ = nullptr;
    std::vector<std::string> problems_;
};

template <class T> T* BarLevel::Find() const {
    return driver_->GetWorld().FindComponent<T>(true);
}

} // namespace vx::test
