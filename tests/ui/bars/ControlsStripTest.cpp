#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/level/controller/Level.h"
#include "game/ui/bars/ControlsStrip.h"
#include "tests/engine/ui/UiFixture.h"

namespace vx::test {
namespace {

// The strip along the bottom of a level's canvas takes its landscape or
// portrait place and height; command levels always use the landscape ones.
class ControlsStripTest : public UiFixture {};

TEST_F(ControlsStripTest, SetSize_byOrientationAndLevelKind) {
    struct Case {
        int width, height, securityCommands;
        float y, stripHeight;
    };
    for (Case c : {Case{1920, 1080, 0, 10, 176}, Case{1080, 1920, 0, 30, 240}, Case{1080, 1920, 2, 10, 176},
                   Case{1000, 1000, 0, 10, 176}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " commands " << c.securityCommands);
        Open(c.width, c.height);
        SceneObject* root = GetWorld().CreateObject("Level");
        root->AddComponent<Level>()->securityCommands = c.securityCommands;
        SceneObject& canvas = MakeCanvas()->Object();
        canvas.SetParent(root);
        RectTransform* rect = MakeRect(canvas, "Strip", {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 50});
        rect->Object().SetActive(false);
        rect->Object().AddComponent<Image>();
        auto* strip = rect->Object().AddComponent<ControlsStrip>();
        strip->horY = 10, strip->horHeight = 176, strip->vertY = 30, strip->vertHeight = 240;
        rect->Object().SetActive(true); // sizes itself on creation
        EXPECT_FLOAT_EQ(rect->Rect().height, c.stripHeight);
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, c.y);
        EXPECT_FLOAT_EQ(rect->AnchorMax().x, 1); // anchors kept
    }
}

} // namespace
} // namespace vx::test
