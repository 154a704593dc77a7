#pragma once
// Fonts as the UI sees them: measuring runs of text and making textures of
// them. The platform provides the implementation as an engine service
// (engine.Get<FontService>(); SDL_ttf with DejaVu Sans on the desktop); without
// one, text measures as empty and draws nothing.
//
// Sizes are in pixels of the font (the UI passes canvas units for layout and
// screen pixels for drawing). Run textures are made in their colour (opaque;
// alpha and tints come from the vertices), which lets the device copy them
// without modulating every pixel; the service caches them.

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/world/RenderDevice.h"

namespace vx {

struct FontStyle {
    std::string family = "DejaVuSans";
    int pixelSize = 14;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontStyle&) const = default;
};

struct FontMetrics {
    float ascent = 0;   // baseline to the top of the tallest glyph
    float descent = 0;  // baseline to the bottom, positive downwards
    float lineSkip = 0; // baseline to baseline
};

struct RunTexture {
    TextureId texture = 0;
    PixelSize size;
};

class FontService {
public:
    virtual ~FontService() = default;
    virtual FontMetrics Metrics(const FontStyle& style) = 0;
    /// Width in pixels of `utf8` set in that style (advances, kerning included).
    virtual float Measure(std::string_view utf8, const FontStyle& style) = 0;
    /// A texture of the run in `color` (its alpha is ignored), made on first use and
    /// cached; its height is the font's height with the baseline at `ascent` from the top.
    virtual RunTexture Render(RenderDevice& device, std::string_view utf8, const FontStyle& style,
                              Color color) = 0;
};

} // namespace vx
