#pragma once
// The RenderDevice on an SDL renderer: textured triangles through
// SDL_RenderGeometry, SVG pictures through SDL_image's rasteriser. Quads that
// stay upright (a sprite not rotated) go through SDL_RenderCopyEx instead, which
// the software renderer draws several times faster, without blending where the
// picture is opaque. Provided by
// the SDL backends as the engine's RenderDevice service; platform code that
// needs SDL itself (the text service) reaches it with
//   dynamic_cast<SdlRenderDevice*>(engine.Get<RenderDevice>())
// and may hand it textures of its own (AdoptTexture).

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/platform/sdl/SdlCanvas.h"
#include "engine/world/RenderDevice.h"

struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Surface;

namespace vx {

using Uint32Rgb = std::uint32_t; // 0xRRGGBB

class SdlRenderDevice : public RenderDevice {
public:
    explicit SdlRenderDevice(std::shared_ptr<SdlCanvas> canvas);
    ~SdlRenderDevice() override;

    // RenderDevice.
    PixelSize OutputSize() const override;
    int MaxTextureSize() const override { return maxTextureSize_; }
    void Clear(Color color) override;
    TextureId CreateTexture(PixelSize size, std::span<const std::uint8_t> rgba) override;
    bool UpdateTexture(TextureId texture, std::span<const std::uint8_t> rgba) override;
    TextureId CreateSvgTexture(std::string_view svg, PixelSize size, std::string& error) override;
    TextureId CreateSvgSliceTexture(std::string_view slice, PixelSize size, PixelSize whole, bool alongX,
                                    bool alongY) override;
    PixelSize TextureSize(TextureId texture) const override;
    void DestroyTexture(TextureId texture) override;
    TextureId CreateTargetTexture(PixelSize size) override;
    bool DrawInto(TextureId target) override;
    bool KeepsLastFrame() const override { return software_; }
    void DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    void FillRect(const Rect& rect, Color color) override;

    // SDL's own.
    SDL_Renderer* Native() const { return canvas_->renderer; }
    /// Takes over an SDL texture made on this renderer; it is destroyed with DestroyTexture.
    TextureId AdoptTexture(SDL_Texture* texture);
    SDL_Texture* NativeTexture(TextureId texture) const;
    /// Whether a piece drawn at this size in pixels is small enough to be scaled once
    /// and kept (checked without integer arithmetic, which a huge piece would wrap).
    static bool KeepsStretch(float width, float height);

protected:
    void ApplyClip(const Rect* rect) override;

private:
    /// A copy of a picture with a tint baked in and/or mirrored left to right.
    struct Variant {
        Uint32Rgb rgb = 0xffffff;
        bool mirrored = false;
        SDL_Texture* texture = nullptr;
    };
    /// A piece of a picture (or of one of its variants) scaled to a drawn size once.
    struct Stretch {
        SDL_Texture* source;
        int srcX, srcY, srcW, srcH;
        int width, height;
        SDL_Texture* texture;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        PixelSize size;                 // as made and drawn
        PixelSize stored;               // the texture's own: one pixel across where the picture is uniform
        bool opaque = false;            // every pixel fully opaque: drawn without blending
        std::vector<Variant> variants;  // tinted or mirrored copies, made on first need
        std::vector<Stretch> stretches; // scaled pieces, most recent first
        bool noVariants = false;        // the renderer cannot draw into textures
    };
    /// Whether a copy to `dst` (SDL's pixels, rows down) would leave the screen and the clip untouched.
    bool OffScreen(const SDL_FRect& dst, float height) const;
    /// Draws vertices[first..first+3] as an upright quad; false when they are not one.
    bool CopyQuad(Entry& texture, std::span<const Vertex> vertices, std::span<const int> quad, float height);
    /// An untextured upright quad of one colour on whole pixels, filled as a rectangle:
    /// the pixels its triangles cover, blended exactly (the triangle rasteriser rounds a
    /// translucent colour down by up to two levels) and many times faster over a large
    /// area (a full-screen flash); false for any other quad.
    bool FillQuad(std::span<const Vertex> vertices, std::span<const int> quad, float height);
    TextureId Adopt(SDL_Texture* texture, bool opaque);
    /// `src` of the picture as made, in the pixels of its stored texture.
    static SDL_Rect InStored(const Entry& e, SDL_Rect src);
    /// An SVG document rasterised as large as fits into `size`, in the screen's pixel order.
    static SDL_Surface* Rasterise(std::string_view svg, PixelSize size, std::string& error);
    /// A picture whose rows (or columns, or both) are each one colour, kept one
    /// pixel across in that direction; nullptr for other pictures.
    static SDL_Surface* Thinned(SDL_Surface* picture);
    /// Whether a picture of that size is worth keeping thin (smaller ones stay as made).
    static bool WorthThinning(PixelSize size) { return size.width * size.height >= (1 << 16); }
    /// A texture of `stored` (a picture as made, or thinned) that draws as a picture of `made`.
    TextureId AdoptPicture(SDL_Surface* stored, PixelSize made, std::string& error);
    /// Copies RGBA bytes into a texture kept in the screen's pixel order.
    static bool Upload(SDL_Texture* texture, PixelSize size, std::span<const std::uint8_t> rgba);
    /// The picture tinted `rgb` and/or mirrored left to right, made once (the last
    /// MOST_VARIANTS are kept); nullptr where the renderer cannot draw into textures.
    SDL_Texture* VariantOf(Entry& entry, Uint32Rgb rgb, bool mirrored);
    static void DropVariants(Entry& entry);
    static constexpr std::size_t MOST_VARIANTS = 4;
    /// `src` of `picture` scaled to width × height, made once (the last MOST_STRETCHES
    /// are kept); nullptr where the renderer cannot draw into textures.
    SDL_Texture* StretchOf(Entry& entry, SDL_Texture* picture, const SDL_Rect& src, int width, int height);
    static constexpr std::size_t MOST_STRETCHES = 48;
    static constexpr int STRETCH_PIXELS = 1 << 20; // larger pieces are scaled each time

    std::shared_ptr<SdlCanvas> canvas_;
    std::unordered_map<TextureId, Entry> textures_;
    TextureId nextId_ = 1;
    int maxTextureSize_ = 4096;
    bool clipEmpty_ = false;
    bool software_ = false; // SDL's software renderer: the surface keeps its pixels between frames
    std::vector<SDL_Vertex> scratch_;
    std::vector<int> scratchIndices_;
};

} // namespace vx
