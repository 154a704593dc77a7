/*
 * Turns UI text into font metrics, widths and textures with SDL_ttf. Metrics, Measure and Render
 * get their font from FontFor, which tries the style's family and then the default one through
 * Open, where files are opened and handles cached. Measure and Render look in their own caches,
 * under a string built by Key, before they ask for a font. Render also keeps its textures in order
 * of use, so textures_ and ages_ must change together.
 */
#include "engine/platform/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/Diagnostics.h"
#include "engine/core/Engine.h"

namespace vx {
namespace {

// The family becomes part of a file name, so anything but letters and digits rejects it:
// "DejaVuSans" passes, "DejaVu Sans" or a name with a slash does not.
bool SafeFamily(const std::string& family) {
    return !family.empty() && family.size() <= 64 &&
           std::all_of(family.begin(), family.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

} // namespace

SdlText::SdlText(std::filesystem::path folder, Diagnostics* log) : folder_(std::move(folder)), log_(log) {
    // ownsTtf_ becomes true only when this object started SDL_ttf itself; if it was already
    // running or fails to start, the destructor leaves it alone.
    if (!TTF_WasInit()) ownsTtf_ = TTF_Init() == 0;
}

SdlText::~SdlText() {
    // The run textures belong to the render device, which frees them itself.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    // Comes after the fonts are closed, because TTF_CloseFont needs the library still running.
    if (ownsTtf_) TTF_Quit();
}

bool SdlText::Ready() {
    return FontFor(FontStyle{}) != nullptr;
}

TTF_Font* SdlText::Open(const std::string& family, bool bold, bool italic, int size) {
    // Bold DejaVuSans at size 16 has the key "DejaVuSans+b@16".
    const std::string key = family + (bold ? "+b" : "") + (italic ? "+i" : "") + "@" + std::to_string(size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (SafeFamily(family) && TTF_WasInit()) {
        std::vector<std::string> names;
        if (bold && italic)
            names = {family + "-BoldOblique.ttf", family + "-BoldItalic.ttf"};
        else if (bold)
            names = {family + "-Bold.ttf"};
        else if (italic)
            names = {family + "-Oblique.ttf", family + "-Italic.ttf"};
        else
            names = {family + ".ttf", family + "-Regular.ttf"};
        for (const std::string& name : names) {
            std::filesystem::path file = folder_ / name;
            if (std::filesystem::exists(file) && (font = TTF_OpenFont(file.string().c_str(), size))) break;
        }
    }
    // A failure is stored as nullptr too, so a missing font is not looked for on the disk at every
    // call; a file added later goes unnoticed by this object.
    fonts_[key] = font;
    return font;
}

TTF_Font* SdlText::FontFor(const FontStyle& style) {
    const int size = std::clamp(style.pixelSize, 1, 1000);
    if (TTF_Font* f = Open(style.family, style.bold, style.italic, size)) return f;
    // The lookup creates a false entry for a new family, so a family is reported once whatever
    // styles and sizes are asked for later.
    if (!reported_[style.family] && log_) {
        log_->Report("font \"" + style.family + "\" cannot be opened from " + folder_.string() + "; using " +
                     DEFAULT_FAMILY);
    }
    reported_[style.family] = true;
    // The default family is first tried in the wanted style, then plain; nullptr comes back only
    // when that fails as well.
    if (TTF_Font* f = Open(DEFAULT_FAMILY, style.bold, style.italic, size)) return f;
    return Open(DEFAULT_FAMILY, false, false, size);
}

FontMetrics SdlText::Metrics(const FontStyle& style) {
    TTF_Font* font = FontFor(style);
    if (!font) return {};
    // SDL_ttf gives the descent as a negative offset from the baseline; the sign is flipped to
    // make it a distance.
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
}

// Bold "Hi" in DejaVuSans at 16 gives DejaVuSans, the separator 0x1F, 16b-, the separator again,
// then Hi. Whatever changes the look of a run has to be in the key, or a wrong cached result is
// returned.
std::string SdlText::Key(std::string_view utf8, const FontStyle& style) {
    std::string key = style.family;
    key += '\x1f';
    key += std::to_string(style.pixelSize);
    key += style.bold ? 'b' : '-';
    key += style.italic ? 'i' : '-';
    key += '\x1f';
    key += utf8;
    return key;
}

float SdlText::Measure(std::string_view utf8, const FontStyle& style) {
    if (utf8.empty()) return 0;
    const std::string key = Key(utf8, style);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    TTF_Font* font = FontFor(style);
    int w = 0, h = 0;
    const std::string text(utf8); // SDL_ttf wants a terminated string
    // Text that cannot be measured counts as 0 wide, and that 0 is cached like any other width.
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) w = 0;
    if (widths_.size() > 65536) widths_.clear();
    return widths_[key] = static_cast<float>(w);
}

RunTexture SdlText::Render(RenderDevice& device, std::string_view utf8, const FontStyle& style, Color color) {
    if (utf8.empty()) return {};
    // Clamps to 0 to 1 and rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
    auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const SDL_Color ink{channel(color.r), channel(color.g), channel(color.b), 255};
    std::string key = Key(utf8, style);
    key += '\x1f';
    key += static_cast<char>(ink.r), key += static_cast<char>(ink.g), key += static_cast<char>(ink.b);
    // A texture is usable only on the device that made it, so a hit for another device goes on to
    // render anew.
    if (auto it = textures_.find(key); it != textures_.end() && it->second.device == &device) {
        // Moves the entry to the front as most recently used; splice keeps the stored iterator
        // valid.
        ages_.splice(ages_.begin(), ages_, it->second.age);
        return it->second.run;
    }
    TTF_Font* font = FontFor(style);
    if (!font) return {};
    const std::string text(utf8);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), ink);
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any host.
    SDL_Surface* rgba = glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (glyphs) SDL_FreeSurface(glyphs);
    RunTexture run;
    if (rgba && rgba->w <= device.MaxTextureSize() && rgba->h <= device.MaxTextureSize()) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
        // Rows are copied one by one because a surface's pitch may be larger than width * 4, while
        // the buffer for the device has no padding.
        for (int y = 0; y < rgba->h; ++y)
            SDL_memcpy(bytes.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                       static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4);
        run.size = {rgba->w, rgba->h};
        run.texture = device.CreateTexture(run.size, bytes);
    }
    if (rgba) SDL_FreeSurface(rgba);
    // Failures, such as a run larger than the device's limit, are not cached, so the next call
    // tries again.
    if (!run.texture) return {};
    if (auto old = textures_.find(key); old != textures_.end()) {
        // Made for another device: forget it (that device frees its own textures).
        ages_.erase(old->second.age);
        textures_.erase(old);
    }
    // The key goes in first, since the cache entry stores ages_.begin() as its place in the list.
    ages_.push_front(key);
    textures_[key] = {run, &device, ages_.begin()};
    // The new run is at the front and eviction works from the back, so it is not the one dropped.
    // Each texture goes back to the device that made it, which may differ from the one passed in.
    while (textures_.size() > TEXTURE_BUDGET) {
        auto oldest = textures_.find(ages_.back());
        oldest->second.device->DestroyTexture(oldest->second.run.texture);
        textures_.erase(oldest);
        ages_.pop_back();
    }
    return run;
}

void InstallSdlText(Engine& engine, std::filesystem::path folder) {
    if (engine.Get<FontService>()) return;
    engine.Provide<FontService>(std::make_unique<SdlText>(std::move(folder), &engine.Log()));
}

} // namespace vx
