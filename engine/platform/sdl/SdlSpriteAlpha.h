#pragma once
// Alpha of sprite pictures for the UI's hit tests (SpriteAlphaSampler): each
// sheet's SVG is rasterised once, at most MAX_SIDE pixels on its longer side,
// and kept in memory; a sheet that cannot be rasterised reads as unknown.

#include <map>
#include <string>
#include <vector>

#include "engine/ui/SpriteAlphaSampler.h"
#include "engine/world/RenderDevice.h"

namespace vx {

class Engine;

class SdlSpriteAlpha : public SpriteAlphaSampler {
public:
    static constexpr int MAX_SIDE = 512;

    std::optional<float> AlphaAt(const Sprite& sprite, Vec2 point) override;

private:
    struct Raster {
        bool ok = false;
        SheetTexture texture; // size and scale only; no device texture
        std::vector<std::uint8_t> alpha;
    };
    const Raster& RasterOf(const Sprite& sprite);

    std::map<std::string, Raster> rasters_; // by sheet path
};

/// Provides SdlSpriteAlpha as the engine's SpriteAlphaSampler.
void InstallSdlSpriteAlpha(Engine& engine);

} // namespace vx
