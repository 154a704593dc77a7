// The "Saving" indicator never covers a control: through a won test, from the
// last exit to the win screen's buttons, in both orientations and with the
// toolbar on either side.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Selectable.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/ui/win/WinCanvas.h"
#include "tests/support/GameRun.h"

namespace vx::test {
namespace {

// A screen rectangle as two corners, expecting x0 <= x1 and y0 <= y1. The comparisons are strict,
// so boxes that merely share an edge, such as one ending at x = 100 and one starting there, don't
// count as overlapping.
struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Builds the box from the opposite corners 0 and 2. Taking min and max keeps it well formed
// whichever way the axes run; it fits unrotated rectangles.
Box OnScreen(const RectTransform& rect) {
    Vec2 c[4];
    rect.ScreenCorners(c);
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

TEST(SavingIndicator, WinningATest_theIndicatorCoversNoControl) {
    struct Case {
        int width, height;
        bool leftHanded;
    };
    const Case cases[] = {{1920, 1080, false}, {1280, 720, false}, {1080, 1920, false}, {1920, 1080, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.leftHanded ? " left-handed" : ""));
        GameRun game(c.width, c.height);
        ASSERT_TRUE(game.Start("Training__Basic_1"));
        // The option lives in the running game's SaveData, so the test has to be started first and
        // then entered again with the option in place.
        if (c.leftHanded) {
            game.Find<SaveData>()->SetOption("LeftHandToolbar", true, true);
            ASSERT_TRUE(game.Enter("Training__Basic_1"));
        }
        TransitionCanvas* overlay = game.Find<TransitionCanvas>();
        WinCanvas* win = game.Find<WinCanvas>();
        int framesSeenWithTheBox = 0;
        // The level wins by itself; the indicator shows once the win is saved.
        for (int frame = 0; frame < 3000 && !(win->ButtonsShown() && !overlay->loadingIcon->ActiveSelf()); ++frame) {
            game.Driver().Frame();
            // The dialogue is tapped on while the indicator is hidden. Once the indicator shows,
            // the box is left open, which gives the overlap check something to compare.
            if (win->dialogueBox && win->dialogueBox->middleButton->IsInteractable() &&
                !overlay->loadingIcon->ActiveInHierarchy())
                game.Tap(&win->dialogueBox->middleButton->Object());
            if (!overlay->loadingIcon->ActiveInHierarchy()) continue;
            std::vector<Box> covering;
            // The icon's children count too, so its text must keep clear of the controls as well.
            for (const RectTransform* r : overlay->loadingIcon->GetComponentsInChildren<RectTransform>())
                covering.push_back(OnScreen(*r));
            for (const Selectable* s : game.GetWorld().FindComponents<Selectable>()) {
                if (!s->Object().ActiveInHierarchy()) continue;
                const Box control = OnScreen(*s->GetComponent<RectTransform>());
                for (const Box& b : covering)
                    ASSERT_FALSE(b.Overlaps(control)) << "\"Saving\" over " << s->Object().PathName();
            }
            if (win->dialogueBox && win->dialogueBox->Object().ActiveInHierarchy()) ++framesSeenWithTheBox;
        }
        EXPECT_TRUE(win->ButtonsShown());
        // Guards against an empty pass: without such a frame, the loop would have compared nothing
        // with the dialogue's controls.
        EXPECT_GT(framesSeenWithTheBox, 0) << "the indicator showed while the win dialogue was open";
    }
}

} // namespace
} // namespace vx::test
