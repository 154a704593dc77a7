#pragma once
// A platform backend runs the engine's frame loop on some kind of screen: the
// SDL desktop window, or the headless backend (no window; fixed frame time;
// pictures written to PNG files). Backends join the frame as engine systems for
// input and drawing; nothing outside engine/platform/ talks to SDL.

#include <filesystem>
#include <string>

namespace vx {

class Diagnostics;
class Engine;

/// Which renderer draws the window: chosen by what the machine has, or forced.
enum class RendererKind { Automatic, Software, Accelerated };

struct BackendConfig {
    int width = 1280, height = 720;
    RendererKind renderer = RendererKind::Automatic; // desktop only
    std::string title; // the window's title, named by the executable
    double fixedFrameSeconds = 0.02; // headless only
};

class Backend {
public:
    virtual ~Backend() = default;
    /// Opens the screen and adds the backend's systems to the engine.
    virtual bool Open(Engine& engine, const BackendConfig& config) = 0;
    /// Real seconds that the next frame stands for (waits for vsync on the desktop).
    virtual double NextFrameSeconds() = 0;
    /// Writes the last drawn frame to a PNG file.
    virtual bool Screenshot(const std::filesystem::path& file) = 0;
    /// Runs frames until the engine asks to quit, or `maxFrames` (if above 0) have run.
    void Run(Engine& engine, long maxFrames = 0);
};

} // namespace vx
