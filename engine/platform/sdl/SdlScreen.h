#pragma once
// What the desktop and the headless backends share: putting the renderer, the
// keyboard and the drawing system into the engine, and saving what was drawn as PNG.

#include <filesystem>
#include <memory>

struct SDL_Renderer;

namespace vx {

class Engine;
struct SdlCanvas;

/// Provides the canvas's RenderDevice and a Keyboard, and adds the Renderer2D system.
void InstallScreen(Engine& engine, std::shared_ptr<SdlCanvas> canvas);
bool SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file);

} // namespace vx
