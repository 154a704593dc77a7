#pragma once
// Drawing a frame of the engine into an SDL renderer, shared by the desktop and
// the headless backends, and saving what was drawn as PNG.

#include <filesystem>

struct SDL_Renderer;

namespace vx {

class Engine;

void DrawScreen(Engine& engine, SDL_Renderer* renderer);
bool SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file);

} // namespace vx
