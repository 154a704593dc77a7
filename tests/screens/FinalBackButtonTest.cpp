/*
 * Runs a small ending scene frame by frame and watches its back button. The button can wait for a
 * delay and then fade in. Pressing it fades a panel to black, brings in a walking figure if the
 * save holds the named flag, and then hands over to the scene transition. Times are checked by
 * counting frames of 0.02 seconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/world/Animator.h"
#include "game/screens/buttons/FinalBackButton.h"
#include "game/services/TransitionCanvas.h"
#include "tests/support/ScreenRun.h"

namespace vx::test {
namespace {

// Builds the scene around the two values under test. The flag is pasted in unescaped, so it must
// be valid inside a JSON string. The object names have to match the paths given to
// FinalBackButton, and Fade and Figure start inactive so that a test can see them being switched
// on.
std::string Ending(float delaySeconds, const std::string& flag) {
    return R"({ "kind": "scene", "version": 1, "objects": [
        { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
          "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
        { "name": "Figure", "active": false, "components": [ { "type": "SpriteRenderer" },
            { "type": "Animator", "controller": "anim/ui/FinalBlueprint" } ] },
        { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
          "children": [
            { "name": "Fade", "active": false, "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                "sizeDelta": [0, 0] }, { "type": "Image", "color": "#00000000", "raycastTarget": false } ] },
            { "name": "FinalBack", "components": [ { "type": "RectTransform", "sizeDelta": [300, 120] },
                { "type": "Image", "sprite": "art/title/button.svg", "color": "#FFFFFFCC" }, { "type": "Button" },
                { "type": "FinalBackButton", "sceneName": "After", "fadePanel": "Canvas/Fade", "blueprint": "Figure",
                  "blueprintFlag": ")" +
           flag + R"(", "delaySeconds": )" + std::to_string(delaySeconds) + R"( } ] } ] } ] })";
}

// Both scenes are registered before any test calls Start. "After" is empty and serves only as the
// place the button leads to.
struct AnEnding {
    ScreenRun game;
    explicit AnEnding(float delay, const std::string& flag = "SparkFreed") {
        game.AddScene("Ending", Ending(delay, flag));
        game.AddScene("After", R"({ "kind": "scene", "version": 1, "objects": [] })");
    }
    // The true argument includes inactive objects, which is needed while the button hides itself
    // during its delay.
    FinalBackButton* Back() { return game.GetWorld().FindComponent<FinalBackButton>(true); }
    Image* ButtonImage() { return Back()->GetComponent<Image>(); }
};

TEST(FinalBackButton, withNoDelay_isShownFromTheStartAtItsOwnAlpha) {
    AnEnding run(0);
    ASSERT_TRUE(run.game.Start("Ending")) << ::testing::PrintToString(run.game.Log());
    run.game.Frames(1);
    EXPECT_TRUE(run.Back()->Object().ActiveInHierarchy());
    // The sprite colour ends in CC, and 204 / 255 = 0.8.
    EXPECT_NEAR(run.ButtonImage()->GetColor().a, 0.8f, 0.01);
    run.game.Frames(30);
    EXPECT_NEAR(run.ButtonImage()->GetColor().a, 0.8f, 0.01);
}

TEST(FinalBackButton, withADelay_appearsThenFadesInOverTwentyFramesTo95PercentOfItsAlpha) {
    AnEnding run(1);
    ASSERT_TRUE(run.game.Start("Ending"));
    run.game.Frames(1);
    EXPECT_FALSE(run.Back()->Object().ActiveSelf());
    // One second is 50 frames and one has already run, so 45 leaves a little slack while still
    // catching a button that appears early.
    ASSERT_GE(run.game.FramesUntil([&] { return run.Back()->Object().ActiveSelf(); }, 100), 45);
    EXPECT_NEAR(run.ButtonImage()->GetColor().a, 0, 0.01);
    float last = 0;
    // The button appears at alpha 0 and must get brighter on each of the next 19 frames. The last
    // value is 19/20 of its own alpha: 0.8 × 0.95 = 0.76.
    for (int frame = 1; frame < 20; ++frame) {
        run.game.Frames(1);
        EXPECT_GT(run.ButtonImage()->GetColor().a, last) << frame;
        last = run.ButtonImage()->GetColor().a;
    }
    EXPECT_NEAR(last, 0.8f * 0.95f, 0.005);
    run.game.Frames(20);
    EXPECT_NEAR(run.ButtonImage()->GetColor().a, 0.8f * 0.95f, 0.005); // and stays there
}

TEST(FinalBackButton, pressedWithItsFlagSet_fadesOverFiveSecondsWithTheFigure_andLeavesHalfASecondLater) {
    AnEnding run(0);
    ASSERT_TRUE(run.game.Start("Ending"));
    // The flag has to be in the save before the press, and it must equal the blueprintFlag written
    // into the scene.
    run.game.Save()->AddFlag("SparkFreed");
    run.game.Frames(2);
    ASSERT_TRUE(run.game.Press("FinalBack"));
    // A pressed button is disabled at once, so a second press cannot start the ending again.
    EXPECT_FALSE(run.Back()->button->Interactable());
    Image* fade = run.game.GetWorld().FindComponent<FinalBackButton>()->fadePanel.Get();
    ASSERT_TRUE(fade->Object().ActiveSelf());
    auto* figure = run.game.GetWorld().FindComponent<Animator>(true);
    EXPECT_TRUE(figure->Object().ActiveSelf());
    // Half the view's width is 5 × 16/9 ≈ 8.9: the figure starts past the right edge, low.
    const float startX = 5 * 1920.0f / 1080 + 0.5f;
    EXPECT_NEAR(figure->Object().transform.localPosition.x, startX, 1e-3);
    EXPECT_FLOAT_EQ(figure->Object().transform.localPosition.y, -0.5f);

    // Five seconds are 250 frames, and the tolerance of 0.05 seconds allows about two frames
    // either way.
    const int toBlack = run.game.FramesUntil([&] { return fade->GetColor().a >= 1; }, 400);
    EXPECT_NEAR(toBlack * 0.02, 5.0, 0.05);
    // The walk ends together with the fade: from x ≈ 9.39 to 7.39.
    EXPECT_NEAR(figure->Object().transform.localPosition.x, startX - 2, 1e-3); // walked its 2 units
    auto* transition = run.game.GetWorld().FindComponent<TransitionCanvas>();
    // Counting starts on the frame the panel turned black, so 0.5 seconds is about 25 frames.
    const int change = run.game.FramesUntil([&] { return transition->Transitioning(); }, 100);
    EXPECT_NEAR(change * 0.02, 0.5, 0.05);
    ASSERT_GE(run.game.FramesUntil([&] { return run.game.Scene() == "After"; }, 1000), 0);
}

TEST(FinalBackButton, pressedWithoutItsFlag_fadesAlone) {
    AnEnding run(0);
    ASSERT_TRUE(run.game.Start("Ending"));
    run.game.Frames(2);
    ASSERT_TRUE(run.game.Press("FinalBack"));
    // 100 frames are 2 of the 5 seconds. An even fade would be near 0.4 by now, so 0.3 shows that
    // it runs without the figure.
    run.game.Frames(100);
    EXPECT_FALSE(run.game.GetWorld().FindComponent<Animator>(true)->Object().ActiveSelf());
    EXPECT_GT(run.game.GetWorld().FindComponent<FinalBackButton>()->fadePanel->GetColor().a, 0.3f);
}

} // namespace
} // namespace vx::test
