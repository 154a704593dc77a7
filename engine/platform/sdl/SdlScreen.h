#pragma once
// What the desktop and the headless backends share: putting the renderer, the
// keyboard and the drawing system into the engine, and saving what was drawn as PNG.

#include <filesystem>
#include <memory>

struct SDL_Renderer;

namespace vx {

class Diagnostics;
class Engine;
struct SdlCanvas;

/// Provides the canvas's RenderDevice and a Keyboard, and adds the Renderer2D system.
void InstallScreen(Engine& engine, std::shared_ptr<SdlCanvas> canvas);
/// Writes what the renderer drew to a PNG file; a failure is a notice on `log` (if any).
bool SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file, const Diagnostics* log);

} // namespace vx
