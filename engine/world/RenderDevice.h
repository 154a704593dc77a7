#pragma once
// The drawing surface of the screen, as the engine sees it: textures, textured
// triangles, solid rectangles and clipping. The platform implements it (SDL's
// renderer) and provides it as an engine service: engine.Get<RenderDevice>(),
// nullptr where nothing draws (behaviour tests).
//
// Coordinates are screen pixels with the origin at the bottom left, y up, the
// same as touch positions; texture coordinates run 0..1 from the top left of the
// texture, as in the picture file. Colours are straight (not premultiplied).
//
// Text is not drawn here: the UI's text service makes textures of its glyphs or
// lines (CreateTexture, or the platform's own device class) and draws them with
// DrawTriangles.
//
// Pictures of sprite sheets are rasterised from SVG at the resolution the screen
// needs; SheetTexture keeps a few resolutions per sheet and reuses them.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace vx {

class Diagnostics;
class SpriteSheet;

/// A texture made by the device; 0 is none.
using TextureId = std::uint32_t;

struct PixelSize {
    int width = 0, height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

/// A rectangle in screen pixels (origin bottom left), or in any other y-up space.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Vertex {
    Vec2 position; // screen pixels, origin bottom left
    Color color;   // multiplies the texture (tint and alpha)
    Vec2 uv;       // 0..1 from the texture's top left
};

/// One drawing call as handed to the device, kept to be drawn later (Replay):
/// triangles of a texture, or a filled rectangle; with the clip it was made under.
struct DrawCall {
    TextureId texture = 0;
    std::vector<Vertex> vertices; // a fill: its rectangle's corners (first and third) and colour
    std::vector<int> indices;
    bool fill = false;
    bool clipped = false;
    Rect clip;
    bool operator==(const DrawCall& other) const;
};

/// A texture of a sprite sheet at one resolution: `scale` texture pixels per document unit.
struct SheetTexture {
    TextureId texture = 0;
    float scale = 0;
    PixelSize size;
};

class RenderDevice {
public:
    virtual ~RenderDevice();

    // The screen.
    /// Size of the drawing surface in pixels.
    virtual PixelSize OutputSize() const = 0;
    /// Largest texture side the device can hold.
    virtual int MaxTextureSize() const = 0;
    /// Fills the whole surface (ignoring the clip) with one colour.
    virtual void Clear(Color color) = 0;

    // Textures.
    /// A texture from straight-alpha RGBA bytes, rows from the top; 0 on failure.
    virtual TextureId CreateTexture(PixelSize size, std::span<const std::uint8_t> rgba) = 0;
    /// Replaces the whole picture of a texture made with CreateTexture (same size).
    virtual bool UpdateTexture(TextureId texture, std::span<const std::uint8_t> rgba) = 0;
    /// An SVG document rasterised as large as fits into `size`, keeping its shape (the
    /// texture may come out narrower or lower); 0 (with `error`) on failure.
    virtual TextureId CreateSvgTexture(std::string_view svg, PixelSize size, std::string& error) = 0;
    /// A picture that does not change along x (`alongX`) and/or y, made from a
    /// slice of its document (SpriteSheet::Slice) rasterised as large as fits into
    /// `size`: a texture that draws exactly as the whole picture rasterised at
    /// `whole` pixels would. 0 where the device cannot promise that; the whole
    /// picture is rasterised instead.
    virtual TextureId CreateSvgSliceTexture(std::string_view slice, PixelSize size, PixelSize whole, bool alongX,
                                            bool alongY) {
        (void)slice, (void)size, (void)whole, (void)alongX, (void)alongY;
        return 0;
    }
    virtual PixelSize TextureSize(TextureId texture) const = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    /// An opaque texture of that size to draw into (DrawInto); 0 where the device cannot.
    virtual TextureId CreateTargetTexture(PixelSize size) {
        (void)size;
        return 0;
    }
    /// Whether the screen still holds the last frame when the next one starts (a
    /// software renderer's surface); false where it is undefined (a GPU's back buffer).
    virtual bool KeepsLastFrame() const { return false; }
    /// Sends the drawing that follows into a texture made by CreateTargetTexture (0:
    /// the screen again); false, drawing on the screen, when it cannot.
    virtual bool DrawInto(TextureId target) { return target == 0; }

    // Drawing, in the order of the calls.
    /// Triangles (three indices each) of a texture (0: solid colour), blended over what is there.
    virtual void DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) = 0;
    /// A solid, axis-aligned rectangle blended over what is there.
    virtual void FillRect(const Rect& rect, Color color) = 0;

    // Clipping: nested clips intersect; drawing outside the innermost is dropped.
    void PushClip(const Rect& rect);
    void PopClip();
    bool Clipped() const { return !clips_.empty(); }
    Rect CurrentClip() const;

    /// The sheet's picture at `pixelsPerUnit` texture pixels per user unit (rounded
    /// up to whole pixels, limited by MaxTextureSize), rasterised once per pixel
    /// size, so that sprites are drawn pixel for pixel. While the view zooms (a new
    /// size of this sheet was made in the last few frames), a size within a quarter
    /// of the one asked for stands in, so that a zoom does not rasterise every
    /// frame. A sheet keeps a few resolutions; one not used in this frame or the
    /// last makes way for a new one, and one not drawn for a couple of seconds
    /// while another of its sheet was is dropped. A failed sheet reads as texture 0
    /// (reported once). With the shortcuts on, a picture uniform along an axis is
    /// rasterised from a slice of it where that gives the same texture.
    SheetTexture TextureOfSheet(const SpriteSheet& sheet, float pixelsPerUnit);
    /// Starts a frame of drawing (Renderer2D calls it before anything is drawn).
    void NewFrame();
    /// Drops every cached sheet texture (content reloaded, device lost).
    void ForgetSheetTextures();
    /// While `calls` is set, DrawTriangles and FillRect collect their calls there
    /// instead of drawing (meshes of separate quads quad by quad); nullptr draws again.
    void RecordInto(std::vector<DrawCall>* calls) { recording_ = calls; }
    /// Draws a collected call, under its clip.
    void Replay(const DrawCall& call);
    /// Shortcuts that leave the picture as it is (copies that miss the screen dropped,
    /// unchanged layers drawn from a cache); on unless turned off to compare.
    void SetShortcuts(bool on) { shortcuts_ = on; }
    bool Shortcuts() const { return shortcuts_; }
    /// Where pictures that fail to rasterise are reported (the engine's diagnostics).
    void SetDiagnostics(Diagnostics* log) { log_ = log; }

protected:
    /// True when the call was collected rather than to be drawn (see RecordInto).
    bool Recorded(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices);
    bool RecordedFill(const Rect& rect, Color color);
    /// Sets the platform's clip rectangle (nullptr: none).
    virtual void ApplyClip(const Rect* rect) = 0;

private:
    struct CachedSheet {
        SheetTexture texture;
        PixelSize asked;             // the size it was rasterised for
        std::uint64_t lastUse = 0;   // use counter
        std::uint64_t lastFrame = 0; // frame of the last use
    };
    static constexpr std::size_t RESOLUTIONS_PER_SHEET = 3; // kept while unused
    static constexpr std::size_t MOST_RESOLUTIONS = 8;      // however much they are used
    static constexpr std::uint64_t SWEEP_FRAMES = 120;      // unused resolutions looked for this often
    void MakeRoom(std::vector<CachedSheet>& cached);
    /// The sheet at `fit` from a slice of it, where it is uniform and the slice
    /// keeps its scale exactly; 0 otherwise.
    TextureId SliceTexture(const SpriteSheet& sheet, PixelSize fit);

    std::vector<Rect> clips_;
    std::map<std::string, std::vector<CachedSheet>> sheets_; // by sheet path
    std::map<std::string, bool> failedSheets_;
    std::map<std::string, std::uint64_t> madeFrames_; // by sheet path: when a resolution was last made
    std::uint64_t useCounter_ = 0;
    std::uint64_t frame_ = 0;
    Diagnostics* log_ = nullptr;
    bool shortcuts_ = true;
    std::vector<DrawCall>* recording_ = nullptr;
};

} // namespace vx
