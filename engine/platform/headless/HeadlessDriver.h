#pragma once
// Runs the engine without a window: a fixed real frame time (0.02 s unless told
// otherwise) and a virtual screen size. Every behaviour test drives the game
// through it, frame by frame, and so does the level runner.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/platform/Keyboard.h"

namespace vx {

class HeadlessDriver {
public:
    struct Options {
        std::filesystem::path contentRoot;
        std::uint32_t seed = 5489u;
        int width = 1280, height = 720;
        double frameSeconds = 0.02;
        bool echoDiagnostics = false;
    };

    explicit HeadlessDriver(Options options);

    Engine& GetEngine() { return *engine_; }
    World& GetWorld() { return engine_->GetWorld(); }
    double FrameSeconds() const { return options_.frameSeconds; }
    void SetFrameSeconds(double seconds) { options_.frameSeconds = seconds; }

    /// One frame; the touches set with SetTouches are reported during it, then cleared.
    void Frame();
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    /// Runs frames until `seconds` of real time have passed.
    void RunSeconds(double seconds);
    /// Loads a scene at once (as at start-up).
    bool LoadScene(const std::string& name);

    /// Touches that the next frame's input will report.
    void SetTouches(std::vector<Touch> touches) { pendingTouches_ = std::move(touches); }
    /// Mouse-wheel notches that the next frame's input will report.
    void SetScrollWheel(float notches) { pendingWheel_ = notches; }
    /// The engine's keyboard: Press and Release keys before a frame; what went down
    /// or up is forgotten after the frame that reported it.
    Keyboard& Keys() { return *keyboard_; }

private:
    Options options_;
    std::unique_ptr<Engine> engine_;
    std::vector<Touch> pendingTouches_;
    float pendingWheel_ = 0;
    Keyboard* keyboard_ = nullptr; // owned by the engine
};

} // namespace vx
