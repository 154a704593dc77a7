#pragma once
// A headless engine with the UI installed, a font whose sizes are easy to
// compute by hand (every letter is half the font size wide, lines are the font
// size high, the ascent is 0.8 of it), and helpers that build UI objects.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace vx::test {

class FakeFont : public FontService {
public:
    FontMetrics Metrics(const FontStyle& s) override {
        return {0.8f * s.pixelSize, 0.2f * s.pixelSize, static_cast<float>(s.pixelSize)};
    }
    float Measure(std::string_view utf8, const FontStyle& s) override {
        float letters = 0;
        for (unsigned char c : utf8)
            if ((c & 0xc0) != 0x80) letters += 1;
        return letters * 0.5f * s.pixelSize;
    }
    RunTexture Render(RenderDevice&, std::string_view, const FontStyle&, Color) override { return {}; }
};

class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(int width = 1920, int height = 1080) { Open(width, height); }

    void Open(int width, int height) {
        HeadlessDriver::Options o;
        o.width = width, o.height = height;
        driver_ = std::make_unique<HeadlessDriver>(o);
        Engine& e = driver_->GetEngine();
        e.GetInput().SetScreenSize(width, height);
        e.Provide<FontService>(std::make_unique<FakeFont>());
        InstallUi(e);
    }

    HeadlessDriver& Driver() { return *driver_; }
    Engine& GetEngine() { return driver_->GetEngine(); }
    World& GetWorld() { return driver_->GetWorld(); }
    EventSystem& Events() { return *GetEngine().Get<EventSystem>(); }

    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        SceneObject* o = GetWorld().CreateObject(name);
        o->AddComponent<RectTransform>();
        auto* c = o->AddComponent<Canvas>();
        c->SetSortingOrder(sortingOrder);
        return c;
    }

    /// A UI object below `parent` with the given anchors, pivot, position and size.
    RectTransform* MakeRect(SceneObject& parent, const std::string& name, Vec2 anchorMin = {0.5f, 0.5f},
                            Vec2 anchorMax = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}, Vec2 position = {},
                            Vec2 size = {100, 100}) {
        SceneObject* o = GetWorld().CreateObject(name, &parent);
        auto* r = o->AddComponent<RectTransform>();
        r->SetAnchors(anchorMin, anchorMax);
        r->SetPivot(pivot);
        r->SetAnchoredPosition(position);
        r->SetSizeDelta(size);
        return r;
    }

    /// One frame in which finger 0 is at `at` in the given phase.
    void Touch(Vec2 at, TouchPhase phase, int finger = 0) {
        Vec2 delta = last_.count(finger) ? at - last_[finger] : Vec2{};
        last_[finger] = at;
        driver_->SetTouches({{finger, phase, at, delta}});
        driver_->Frame();
    }
    void Tap(Vec2 at) {
        Touch(at, TouchPhase::BEGAN);
        Touch(at, TouchPhase::ENDED);
    }

private:
    std::unique_ptr<HeadlessDriver> driver_;
    std::map<int, Vec2> last_;
};

inline void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

} // namespace vx::test
