/*
 * Checks which object a touch hits and which pointer events follow from it. PointerLog components
 * write what they receive into a vector owned by the fixture, so a test can compare whole
 * sequences, order included. EventSystemTest builds a canvas with a background and two buttons and
 * varies hierarchy, sorting, groups and transparency; ColliderEventsTest points a camera at a
 * world collider and then lays UI over it. A raycast lists its hits topmost first, and events go
 * to the top hit or the nearest handler above it in the hierarchy.
 */
#include <gtest/gtest.h>

#include "engine/assets/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAlphaSampler.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "tests/engine/ui/UiFixture.h"

namespace vx::test {
namespace {

/// Logs the pointer events it receives, "name:Event".
class PointerLog : public Component {
    VX_COMPONENT(PointerLog, Component)
public:
    // Not owned; while it is null, events are dropped silently.
    std::vector<std::string>* log = nullptr;
    void Enter() { Add("Enter"); }
    void Exit() { Add("Exit"); }
    void Down(PointerEvent) { Add("Down"); }
    void Up() { Add("Up"); }
    void Click() { Add("Click"); }
    static void Describe(TypeBuilder<PointerLog>& t) {
        // Events arrive through these registered names, so changing one of the strings would cut
        // off its handler, whatever the C++ method is called.
        t.Method("OnPointerEnter", &PointerLog::Enter)
            .Method("OnPointerExit", &PointerLog::Exit)
            .Method("OnPointerDown", &PointerLog::Down)
            .Method("OnPointerUp", &PointerLog::Up)
            .Method("OnPointerClick", &PointerLog::Click);
    }

private:
    void Add(const char* what) {
        if (log) log->push_back(Object().name + ":" + what);
    }
};
VX_REGISTER_COMPONENT(PointerLog)

/// The left half of every sprite is transparent.
class HalfClearSampler : public SpriteAlphaSampler {
public:
    // The point is a fraction of the sprite: x runs from 0 at the left edge to 1 at the right.
    std::optional<float> AlphaAt(const Sprite&, Vec2 point) override { return point.x < 0.5f ? 0.0f : 1.0f; }
};

std::shared_ptr<const Sprite> SquareSprite() {
    std::string error;
    // The drawing has no shapes; only its 100 × 100 area matters, since the sampler above supplies
    // the alpha.
    auto sheet = SpriteSheet::FromSvg(
        "test/square.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"></svg>)", error);
    SpriteSheet::Region region;
    region.rect = {0, 0, 100, 100};
    return Sprite::Create(sheet, region, "test/square.svg");
}

// Canvas 1920 × 1080. A full-screen background image at the bottom, and two
// 200 × 100 buttons with images: A centred at (500, 500), B at (900, 500).
class EventSystemTest : public UiFixture {
protected:
    EventSystemTest() {
        canvas = &MakeCanvas()->Object();
        // Created first, so the later buttons lie on top of it. Pivot {0, 0} at the origin makes
        // it cover the canvas exactly.
        background = Graphic("Background", {0, 0}, {1920, 1080}, {0, 0});
        a = MakeButton("A", {500, 500});
        b = MakeButton("B", {900, 500});
        for (SceneObject* o : {background, &a->Object(), &b->Object()})
            o->AddComponent<PointerLog>()->log = &log;
        a->onClick.AddListener([this] { ++clicksA; });
        b->onClick.AddListener([this] { ++clicksB; });
    }
    SceneObject* Graphic(const std::string& name, Vec2 at, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
        RectTransform* r = MakeRect(*canvas, name, {0, 0}, {0, 0}, pivot, at, size);
        r->Object().AddComponent<Image>();
        return &r->Object();
    }
    Button* MakeButton(const std::string& name, Vec2 at) {
        return Graphic(name, at, {200, 100})->AddComponent<Button>();
    }
    SceneObject* canvas;
    SceneObject* background;
    Button *a, *b;
    int clicksA = 0, clicksB = 0;
    std::vector<std::string> log;
};

// The background lies under the touch and logs too, yet receives nothing. Exit follows the click
// because a lifted finger points at nothing.
TEST_F(EventSystemTest, Tap_entersPressesReleasesClicksAndExitsInThatOrder) {
    Tap({520, 510});
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"A:Enter", "A:Down", "A:Up", "A:Click", "A:Exit"}));
}

TEST_F(EventSystemTest, Click_onlyWhenDownAndUpAreOnTheSameTarget) {
    struct Case {
        Vec2 down, up;
        int a, b;
    };
    // A covers x 400 to 600 and y 450 to 550, B x 800 to 1000. The first three cases let go on
    // another target; the last moves by (130, 50) but stays on A, so distance alone does not
    // cancel a click.
    for (const Case& c : {Case{{500, 500}, {900, 500}, 0, 0}, Case{{900, 500}, {500, 500}, 0, 0},
                          Case{{500, 500}, {100, 100}, 0, 0}, Case{{450, 480}, {580, 530}, 1, 0}}) {
        clicksA = clicksB = 0;
        Touch(c.down, TouchPhase::BEGAN);
        Touch(c.up, TouchPhase::MOVED);
        Touch(c.up, TouchPhase::ENDED);
        EXPECT_EQ(clicksA, c.a);
        EXPECT_EQ(clicksB, c.b);
    }
}

// Exit and Enter come with the move, when the finger passes from A to B. The release sends Up to
// A, which took the press; B gets neither Up nor Click, only Exit as the finger lifts.
TEST_F(EventSystemTest, LeavingWhileHeld_sendsExitThenUpToThePressTarget) {
    Touch({500, 500}, TouchPhase::BEGAN);
    Touch({900, 500}, TouchPhase::MOVED);
    Touch({900, 500}, TouchPhase::ENDED);
    EXPECT_EQ(log, (std::vector<std::string>{"A:Enter", "A:Down", "A:Exit", "B:Enter", "A:Up", "B:Exit"}));
}

TEST_F(EventSystemTest, VanishedPointer_isCancelledWithoutAClick) {
    Touch({500, 500}, TouchPhase::BEGAN);
    Driver().Frame(); // no touches at all
    EXPECT_EQ(clicksA, 0);
    // The press target still gets Up and Exit, so it is not left pressed; only Click is held back.
    EXPECT_EQ(log, (std::vector<std::string>{"A:Enter", "A:Down", "A:Up", "A:Exit"}));
}

TEST_F(EventSystemTest, Events_reachTheFirstHandlerUpTheHierarchy) {
    // A label on the button catches the ray; the button above it handles the press.
    RectTransform* label = MakeRect(a->Object(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
    label->Object().AddComponent<Text>()->SetText("Go");
    Tap({500, 500});
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"A:Enter", "A:Down", "A:Up", "A:Click", "A:Exit"}));
}

TEST_F(EventSystemTest, RaycastAll_listsEveryHitTopmostFirstWithItsLayer) {
    auto hits = Events().RaycastAll({500, 500});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object.Get(), &a->Object());
    EXPECT_EQ(hits[1].object.Get(), background);
    EXPECT_EQ(hits[0].layer, SceneObject::UI_LAYER);
    EXPECT_TRUE(Events().IsPointerOverUi({500, 500}));
    // Later siblings are on top; moving A first puts it under the background.
    a->GetComponent<RectTransform>()->SetSiblingIndex(0);
    EXPECT_EQ(Events().RaycastAll({500, 500})[0].object.Get(), background);
}

TEST_F(EventSystemTest, CanvasSortOrder_decidesBetweenCanvases) {
    // Order 10 puts this canvas above the fixture's, and -1 puts it below, although it was made
    // later.
    Canvas* overlay = MakeCanvas("Overlay", 10);
    RectTransform* cover = MakeRect(overlay->Object(), "Cover", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
    cover->Object().AddComponent<Image>();
    EXPECT_EQ(Events().RaycastAll({500, 500})[0].object.Get(), &cover->Object());
    overlay->SetSortingOrder(-1);
    EXPECT_EQ(Events().RaycastAll({500, 500})[0].object.Get(), &a->Object());
}

TEST_F(EventSystemTest, NonInteractableCanvasGroup_stopsClicksButStillCoversWhatIsBelow) {
    auto* group = a->Object().AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap({500, 500});
    EXPECT_EQ(clicksA, 0);
    EXPECT_FALSE(a->IsInteractable());
    EXPECT_EQ(Events().RaycastAll({500, 500})[0].object.Get(), &a->Object());
    // A group that does not block raycasts lets the ray through to the background.
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(Events().RaycastAll({500, 500})[0].object.Get(), background);
}

TEST_F(EventSystemTest, AlphaThreshold_letsTouchesOnTransparentPartsPassThrough) {
    GetEngine().Provide<SpriteAlphaSampler>(std::make_unique<HalfClearSampler>());
    auto* image = a->GetComponent<Image>();
    image->SetSprite(SquareSprite());
    // At x 450 the touch is at 0.25 of the button's width, where alpha 0 is below 0.1; at 550 it
    // is at 0.75, where alpha 1 passes.
    image->SetAlphaHitTestMinimumThreshold(0.1f);
    EXPECT_EQ(Events().RaycastAll({450, 500})[0].object.Get(), background); // left, clear half
    EXPECT_EQ(Events().RaycastAll({550, 500})[0].object.Get(), &a->Object());
    Tap({450, 500});
    EXPECT_EQ(clicksA, 0);
    Tap({550, 500});
    EXPECT_EQ(clicksA, 1);
    // Without a threshold the whole rectangle counts.
    image->SetAlphaHitTestMinimumThreshold(0);
    EXPECT_EQ(Events().RaycastAll({450, 500})[0].object.Get(), &a->Object());
}

TEST_F(EventSystemTest, RaycastTargetOff_isNotHit) {
    // The ray tests graphics, so a button whose image is no raycast target cannot be hit through
    // it.
    a->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(Events().RaycastAll({500, 500})[0].object.Get(), background);
}

TEST_F(EventSystemTest, TwoFingers_pressTwoButtonsIndependently) {
    // Both touches go in with one call, told apart by the ids 0 and 1. The release repeats the
    // same ids, which ties each finger to its own press.
    Driver().SetTouches({{0, TouchPhase::BEGAN, {500, 500}, {}}, {1, TouchPhase::BEGAN, {900, 500}, {}}});
    Driver().Frame();
    Driver().SetTouches({{0, TouchPhase::ENDED, {500, 500}, {}}, {1, TouchPhase::ENDED, {900, 500}, {}}});
    Driver().Frame();
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);
}

// The main camera shows 10 world units of height on 1080 pixels: 108 pixels a
// unit, the world origin at the screen's centre (960, 540).
class ColliderEventsTest : public UiFixture {
protected:
    ColliderEventsTest() {
        SceneObject* cam = GetWorld().CreateObject("Main Camera");
        cam->tag = Camera::MAIN_CAMERA_TAG;
        cam->transform.localPosition = {0, 0, -10};
        cam->AddComponent<Camera>();
        block = GetWorld().CreateObject("Block");
        // The box is one unit wide by default, 108 pixels, so it reaches 54 pixels either side of
        // the centre: an offset of 50 hits and 60 misses.
        block->AddComponent<BoxCollider2D>();
        block->AddComponent<PointerLog>()->log = &log;
    }
    SceneObject* block;
    std::vector<std::string> log;
};

TEST_F(ColliderEventsTest, PointerEvents_reachCollidersUnlessTheUiCoversThem) {
    Tap({960 + 50, 540});
    EXPECT_EQ(log, (std::vector<std::string>{"Block:Enter", "Block:Down", "Block:Up", "Block:Click",
                                             "Block:Exit"}));
    log.clear();
    Tap({960 + 60, 540}); // beyond the half unit
    EXPECT_TRUE(log.empty());

    SceneObject& canvas = MakeCanvas()->Object();
    RectTransform* panel = MakeRect(canvas, "Panel", {0, 0}, {0, 0}, {0.5f, 0.5f}, {960, 540}, {300, 300});
    panel->Object().AddComponent<Image>();
    Tap({960, 540});
    // The panel has no handler, yet the block gets nothing: events do not fall through from UI to
    // a collider behind it.
    EXPECT_TRUE(log.empty());
    // The level's question: everything under the finger, with layers.
    auto hits = Events().RaycastAll({960, 540});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object.Get(), &panel->Object());
    EXPECT_EQ(hits[0].layer, SceneObject::UI_LAYER);
    EXPECT_TRUE(hits[0].ui);
    EXPECT_EQ(hits[1].object.Get(), block);
    EXPECT_EQ(hits[1].layer, 0);
    EXPECT_FALSE(hits[1].ui);
}

} // namespace
} // namespace vx::test
