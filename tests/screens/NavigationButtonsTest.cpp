#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/UrlOpener.h"
#include "engine/ui/Button.h"
#include "game/screens/buttons/BackButton.h"
#include "game/screens/buttons/ModeSceneSource.h"
#include "game/screens/buttons/URLButton.h"
#include "game/services/TransitionCanvas.h"
#include "tests/support/ScreenRun.h"

namespace vx::test {

/// Stands in for a zone's selection canvas: it knows its mode.
class ASelectCanvas : public Component, public ModeSceneSource {
    // The mode comes from the scene's JSON through the field named in Describe, so the class must
    // be registered before a scene can use its type name.
    VX_COMPONENT(ASelectCanvas, Component)
public:
    std::string mode;
    std::string ModeScene() const override { return mode; }
    static void Describe(TypeBuilder<ASelectCanvas>& t) { t.Field("mode", &ASelectCanvas::mode); }
};
VX_REGISTER_COMPONENT(ASelectCanvas)

namespace {

// The two pieces are pasted into the component lists as they are. The canvas piece must bring its
// own leading comma, or be empty; the button piece must have none, because the text before it
// already ends with one.
std::string SceneWithButton(const std::string& canvasComponent, const std::string& button) {
    return R"({ "kind": "scene", "version": 1, "objects": [
        { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
        { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } )" +
           canvasComponent + R"( ],
          "children": [ { "name": "Back", "components": [ { "type": "RectTransform", "sizeDelta": [300, 120] },
              { "type": "Image", "sprite": "art/title/button.svg" }, { "type": "Button" }, )" +
           button + R"( ] } ] } ] })";
}
const char* EMPTY = R"({ "kind": "scene", "version": 1, "objects": [] })";

TEST(BackButton, withNoSceneOnASelectionScreen_goesToTheModeOfItsCanvas_andOnlyOnce) {
    ScreenRun run;
    run.AddScene("XTests_Aquatic", SceneWithButton(R"(, { "type": "ASelectCanvas", "mode": "XTests" })",
                                                   R"({ "type": "BackButton" })"));
    run.AddScene("XTests", EMPTY);
    ASSERT_TRUE(run.Start("XTests_Aquatic")) << ::testing::PrintToString(run.Log());
    run.Frames(2);
    // The JSON gives no sceneName, so the value found here was filled in from the canvas's mode.
    EXPECT_EQ(run.GetWorld().FindComponent<BackButton>()->sceneName, "XTests");
    ASSERT_TRUE(run.Press("Back"));
    // The first press locks the button, so a second one cannot start another transition.
    EXPECT_FALSE(run.GetWorld().FindComponent<BackButton>()->button->Interactable());
    auto* transition = run.GetWorld().FindComponent<TransitionCanvas>();
    ASSERT_TRUE(transition->Transitioning());
    // Arriving and finishing the transition are awaited together. The canvas found before the
    // change is still asked afterwards, so it has to outlive the scene it was found in.
    ASSERT_GE(run.FramesUntil([&] { return run.Scene() == "XTests" && !transition->Transitioning(); }, 1000),
              0);
}

TEST(BackButton, itsOwnSceneWins_andOutsideASelectionScreenNothingIsGuessed) {
    struct Case {
        const char* canvas;
        const char* button;
        const char* scene;
    };
    // The first case offers both a mode and a scene of its own, and "Title" must win over
    // "XTests". The second offers neither, and the name must stay empty.
    const Case cases[] = {
        {R"(, { "type": "ASelectCanvas", "mode": "XTests" })",
         R"({ "type": "BackButton", "sceneName": "Title" })", "Title"},
        {"", R"({ "type": "BackButton" })", ""},
    };
    for (const Case& c : cases) {
        ScreenRun run;
        run.AddScene("Menu", SceneWithButton(c.canvas, c.button));
        ASSERT_TRUE(run.Start("Menu"));
        run.Frames(2);
        EXPECT_EQ(run.GetWorld().FindComponent<BackButton>()->sceneName, c.scene);
    }
}

/// Records what it is asked to open instead of starting a browser.
class ARecordingOpener : public UrlOpener {
public:
    std::vector<std::string> opened;

protected:
    // Returning true reports a successful launch to the base class, so the test exercises the path
    // on which nothing goes wrong.
    bool Launch(const std::string& address, std::string&) override {
        opened.push_back(address);
        return true;
    }
};

TEST(URLButton, opensOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The refused addresses cover another scheme, a space followed by more text, a missing scheme
    // and an empty string.
    const Case cases[] = {
        {"https://vornex.example.org/", true},
        {"http://vornex.example.org/about", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://vornex.example.org/ --new-window", false},
        {"vornex.example.org", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        ScreenRun run;
        // The opener is put in place before the scene starts. The engine owns it from here on, and
        // the pointer kept is of the base type, hence the cast when the list is read.
        auto* opener = run.GetEngine().Provide<UrlOpener>(std::make_unique<ARecordingOpener>());
        run.AddScene("Menu", SceneWithButton("", std::string(R"({ "type": "URLButton", "targetURL": ")") +
                                                     c.url + R"(" })"));
        ASSERT_TRUE(run.Start("Menu"));
        run.Frames(2);
        // The press itself must land in the refused cases too; the difference lies in what reaches
        // Launch, one address or none.
        ASSERT_TRUE(run.Press("Back"));
        auto& recorded = static_cast<ARecordingOpener*>(opener)->opened;
        EXPECT_EQ(recorded.size(), c.opened ? 1u : 0u);
    }
}

} // namespace
} // namespace vx::test
