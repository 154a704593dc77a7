#pragma once
// The UI's fonts on SDL_ttf: TrueType files of a family in one folder (the
// DejaVu Sans family of fonts-dejavu-core by default), opened once per style
// and size. Measurements are cached, and so are the textures of rendered runs
// (per colour; the least recently used are dropped beyond a budget).
//
// A family "Name" is read from Name.ttf, Name-Bold.ttf, Name-Oblique.ttf and
// Name-BoldOblique.ttf (-Italic and -BoldItalic also serve). Family names are
// letters and digits only; an unknown or broken family falls back to the
// default one, and the problem is reported once.

#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/FontService.h"

typedef struct _TTF_Font TTF_Font;

namespace vx {

class Diagnostics;
class Engine;

class SdlText : public FontService {
public:
    static constexpr const char* DEFAULT_FOLDER = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char* DEFAULT_FAMILY = "DejaVuSans";
    static constexpr std::size_t TEXTURE_BUDGET = 4096;

    explicit SdlText(std::filesystem::path folder = DEFAULT_FOLDER, Diagnostics* log = nullptr);
    ~SdlText() override;
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    /// Whether the default family could be opened.
    bool Ready();

    FontMetrics Metrics(const FontStyle& style) override;
    float Measure(std::string_view utf8, const FontStyle& style) override;
    RunTexture Render(RenderDevice& device, std::string_view utf8, const FontStyle& style,
                      Color color) override;

    std::size_t CachedTextures() const { return textures_.size(); }

private:
    TTF_Font* FontFor(const FontStyle& style);
    TTF_Font* Open(const std::string& family, bool bold, bool italic, int size);
    static std::string Key(std::string_view utf8, const FontStyle& style);

    struct Cached {
        RunTexture run;
        RenderDevice* device;
        std::list<std::string>::iterator age;
    };

    std::filesystem::path folder_;
    Diagnostics* log_;
    bool ownsTtf_ = false;
    std::map<std::string, TTF_Font*> fonts_; // by family, style and size; nullptr when it failed
    std::map<std::string, bool> reported_;
    std::unordered_map<std::string, float> widths_;
    std::unordered_map<std::string, Cached> textures_;
    std::list<std::string> ages_; // most recently used first
};

/// Provides SdlText as the engine's FontService (with the engine's diagnostics).
void InstallSdlText(Engine& engine, std::filesystem::path folder = SdlText::DEFAULT_FOLDER);

} // namespace vx
