#include <gtest/gtest.h>

#include "engine/platform/sdl/SdlSpriteAlpha.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/world/Sprite.h"
#include "tests/engine/ui/UiFixture.h"

namespace vx::test {
namespace {

// A round button on a transparent square, as the gear's rim buttons are drawn.
std::shared_ptr<const Sprite> RoundSprite() {
    std::string error;
    auto sheet = SpriteSheet::FromSvg(
        "test/round.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
        R"(<circle cx="50" cy="50" r="48" fill="#3366cc"/></svg>)",
        error);
    return sheet ? Sprite::Create(sheet, *sheet->Find(""), "test/round.svg") : nullptr;
}

TEST(SdlSpriteAlphaTest, ReadsThePicturesAlpha) {
    auto sprite = RoundSprite();
    ASSERT_TRUE(sprite);
    SdlSpriteAlpha alpha;
    struct Case {
        Vec2 point;
        float expected;
    };
    for (const Case& c :
         {Case{{0.5f, 0.5f}, 1}, Case{{0.02f, 0.02f}, 0}, Case{{0.9f, 0.5f}, 1}, Case{{0.95f, 0.05f}, 0}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        std::optional<float> a = alpha.AlphaAt(*sprite, c.point);
        ASSERT_TRUE(a);
        EXPECT_NEAR(*a, c.expected, 0.05f);
    }
}

class RoundButtonTest : public UiFixture {};

TEST_F(RoundButtonTest, TransparentCorners_doNotPressTheButton) {
    GetEngine().Provide<SpriteAlphaSampler>(std::make_unique<SdlSpriteAlpha>());
    SceneObject& canvas = MakeCanvas()->Object();
    RectTransform* r = MakeRect(canvas, "Rim", {0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 500}, {200, 200});
    auto* image = r->Object().AddComponent<Image>();
    image->SetSprite(RoundSprite());
    image->SetAlphaHitTestMinimumThreshold(0.1f);
    int clicks = 0;
    r->Object().AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Tap({410, 590}); // the upper-left corner, outside the circle
    EXPECT_EQ(clicks, 0);
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);
    // Turned as the gear turns: the sprite turns with the rectangle. The point 95 right of the
    // centre is inside the circle; after a quarter turn it is still on the circle.
    r->SetLocalRotation(90);
    Tap({595, 500});
    EXPECT_EQ(clicks, 2);
    Tap({590, 590}); // a corner again, now of the turned square
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace vx::test
