// A UI screen of 200 labels and 100 captioned buttons in ten columns, laid out
// and drawn by the headless backend (SDL's software renderer, 1280 × 720) every
// frame. Reports the median and the slowest frame after the first, once with
// the layout unchanged between frames and once with one label's text changed
// every frame (so the whole canvas is laid out again); and the same frames
// without any UI, for the cost of the screen itself; and the UI's own share
// (layout after a text change, and the drawing calls) with a device that draws
// nothing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlHeadlessBackend.h"
#include "engine/platform/sdl/SdlText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace vx;

RectTransform* Ui(World& world, const std::string& name, SceneObject* parent) {
    return world.CreateObject(name, parent)->AddComponent<RectTransform>();
}

Text* Label(World& world, SceneObject* parent, const std::string& text, int size) {
    Text* t = Ui(world, "Label", parent)->Object().AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor({0.9f, 0.92f, 1, 1});
    return t;
}

/// Ten columns of 20 labels and 10 buttons; returns the labels.
std::vector<Text*> BuildScreen(Engine& engine) {
    World& world = engine.GetWorld();
    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    RectTransform* row = Ui(world, "Columns", canvas);
    row->SetAnchors({0, 0}, {1, 1});
    row->SetSizeDelta({0, 0});
    auto* columns = row->Object().AddComponent<HorizontalLayoutGroup>();
    columns->SetPadding({20, 20, 20, 20});
    columns->SetSpacing(12);
    std::shared_ptr<const Sprite> buttonSprite = engine.Assets().Load<Sprite>("art/ui/button.svg");
    std::vector<Text*> labels;
    for (int c = 0; c < 10; ++c) {
        RectTransform* column = Ui(world, "Column", &row->Object());
        auto* stack = column->Object().AddComponent<VerticalLayoutGroup>();
        stack->SetSpacing(2);
        stack->SetChildForceExpandHeight(false);
        for (int i = 0; i < 30; ++i) {
            if (i % 3 == 2) {
                RectTransform* b = Ui(world, "Button", &column->Object());
                auto* image = b->Object().AddComponent<Image>();
                image->SetSprite(buttonSprite);
                image->SetImageType(Image::ImageType::SLICED);
                b->Object().AddComponent<Button>();
                b->Object().AddComponent<LayoutElement>()->SetPreferredHeight(44);
                Text* caption =
                    Label(world, &b->Object(), "<b>Go " + std::to_string(c * 10 + i / 3) + "</b>", 20);
                caption->SetAlignment(UiAlignment::MIDDLE_CENTER);
                RectTransform* r = caption->GetComponent<RectTransform>();
                r->SetAnchors({0, 0}, {1, 1});
                r->SetSizeDelta({0, 0});
            } else {
                labels.push_back(
                    Label(world, &column->Object(),
                          "Label <color=#ffcf4d>" + std::to_string(labels.size()) + "</color> text", 16));
            }
        }
    }
    return labels;
}

/// A device that draws nothing: what the UI itself costs, without the rasteriser.
class NullDevice : public RenderDevice {
public:
    PixelSize OutputSize() const override { return {1280, 720}; }
    int MaxTextureSize() const override { return 8192; }
    void Clear(Color) override {}
    TextureId CreateTexture(PixelSize size, std::span<const std::uint8_t>) override { return Make(size); }
    bool UpdateTexture(TextureId, std::span<const std::uint8_t>) override { return true; }
    TextureId CreateSvgTexture(std::string_view, PixelSize size, std::string&) override { return Make(size); }
    PixelSize TextureSize(TextureId t) const override { return sizes_.count(t) ? sizes_.at(t) : PixelSize{}; }
    void DestroyTexture(TextureId t) override { sizes_.erase(t); }
    void DrawTriangles(TextureId, std::span<const Vertex> v, std::span<const int>) override {
        vertices += v.size();
    }
    void FillRect(const Rect&, Color) override {}
    std::size_t vertices = 0;

protected:
    void ApplyClip(const Rect*) override {}

private:
    TextureId Make(PixelSize size) {
        sizes_[++next_] = size;
        return next_;
    }
    std::map<TextureId, PixelSize> sizes_;
    TextureId next_ = 0;
};

/// Layout and drawing of the whole screen into a device that draws nothing.
void BM_UiScreen_200Labels100Buttons_UiOnly(benchmark::State& state) {
    EngineConfig config;
    config.contentRoot = FindContentRoot(nullptr);
    config.screenWidth = 1280, config.screenHeight = 720;
    Engine engine(config);
    engine.GetInput().SetScreenSize(1280, 720);
    InstallSdlText(engine);
    NullDevice device;
    std::vector<Text*> labels = BuildScreen(engine);
    UiRenderer::Draw(engine.GetWorld(), device);
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        labels[frame % labels.size()]->SetText("Changed " + std::to_string(frame));
        auto start = std::chrono::steady_clock::now();
        engine.Frame(0.02);
        UiRenderer::Draw(engine.GetWorld(), device);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        ++frame;
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) state.counters["median_ms"] = ms[ms.size() / 2];
}
BENCHMARK(BM_UiScreen_200Labels100Buttons_UiOnly)->Unit(benchmark::kMillisecond)->Iterations(300);

enum class Mode { EMPTY, STEADY, RELAYOUT };

void RunScreen(benchmark::State& state, Mode mode) {
    EngineConfig config;
    config.contentRoot = FindContentRoot(nullptr);
    config.screenWidth = 1280, config.screenHeight = 720;
    Engine engine(config);
    SdlHeadlessBackend backend;
    BackendConfig screen;
    screen.width = 1280, screen.height = 720;
    if (!backend.Open(engine, screen)) {
        state.SkipWithError("no headless screen");
        return;
    }
    InstallUi(engine);
    std::vector<Text*> labels;
    if (mode != Mode::EMPTY) labels = BuildScreen(engine);
    engine.Frame(0.02); // the first frame: fonts, textures and the first layout
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        if (mode == Mode::RELAYOUT)
            labels[frame % labels.size()]->SetText("Changed " + std::to_string(frame));
        auto start = std::chrono::steady_clock::now();
        engine.Frame(0.02);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        ++frame;
    }
    // VORNEX_BENCH_SCREENSHOT=file.png keeps a picture of the last frame, to see what was measured.
    if (const char* file = std::getenv("VORNEX_BENCH_SCREENSHOT"); file && mode != Mode::EMPTY)
        backend.Screenshot(file);
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["max_ms"] = ms.back();
    }
}

/// The same frames without any UI: what the screen itself costs.
void BM_UiScreen_NoUi(benchmark::State& state) {
    RunScreen(state, Mode::EMPTY);
}
void BM_UiScreen_200Labels100Buttons_Steady(benchmark::State& state) {
    RunScreen(state, Mode::STEADY);
}
void BM_UiScreen_200Labels100Buttons_RelayoutEveryFrame(benchmark::State& state) {
    RunScreen(state, Mode::RELAYOUT);
}

BENCHMARK(BM_UiScreen_NoUi)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_UiScreen_200Labels100Buttons_Steady)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_UiScreen_200Labels100Buttons_RelayoutEveryFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

BENCHMARK_MAIN();
