#pragma once
// The executable's `--render-picture art.svg 256x256 out.png`: rasterises an SVG
// picture at a size, with the same rasteriser that draws every picture, and
// writes it as PNG. The build makes the desktop icons with it.

#include <filesystem>

namespace vx {

/// Returns the process exit code (0 written, 1 failed); problems go to stderr.
int RenderPictureCommand(const std::filesystem::path& svg, int width, int height,
                         const std::filesystem::path& out);

} // namespace vx
