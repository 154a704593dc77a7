/*
 * Runs the title scene from its typed lines to the places its buttons lead to. The tests start the
 * scene or load it over a prepared save, wait for the menu to open, and then press controls by
 * name and watch the world change. Timing is measured in frames of 0.02 seconds, so the frame
 * counts returned by the waits turn directly into seconds. Opening the erase panel stops game time
 * and pauses the music, and the tests follow that shared state through cancelling and erasing.
 * Others check the menu's layout in both orientations and the way through the introduction into
 * the first training test and out again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/controller/Level.h"
#include "game/progress/TempData.h"
#include "game/screens/title/PlayButton.h"
#include "game/screens/title/ResetSaveButton.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/screens/title/Title.h"
#include "game/screens/title/TitleMenu.h"
#include "game/services/OptionsCanvas.h"
#include "game/services/SoundManager.h"
#include "game/services/TransitionCanvas.h"
#include "tests/support/ScreenRun.h"

namespace vx::test {
namespace {

/// The title menu has opened and shows its buttons.
bool MenuOpen(ScreenRun& run) {
    // The menu can exist before it is open, and be open before its buttons are on screen, so all
    // three are asked in turn.
    auto* menu = run.GetWorld().FindComponent<TitleMenu>();
    return menu && menu->IsOpen() && run.Control("PlayButton") != nullptr;
}

/// The title scene, started as the game starts, with its menu open and its buttons shown.
void StartTitle(ScreenRun& run) {
    ASSERT_TRUE(run.Start(LevelSceneSource::TITLE_SCENE)) << ::testing::PrintToString(run.Log());
    ASSERT_GE(run.FramesUntil([&] { return MenuOpen(run); }, 300), 0);
    // Two more frames let the buttons start before a test presses or measures them.
    run.Frames(2);
}

SoundManager& Sounds(ScreenRun& run) {
    return *run.GetWorld().FindComponent<SoundManager>();
}

TEST(Title, aLineOfNCharacters_isTypedInNTenthsOfASecondOfRealTime_thenTheMusicHalfASecondLater) {
    ScreenRun run;
    ASSERT_TRUE(run.Start(LevelSceneSource::TITLE_SCENE)) << ::testing::PrintToString(run.Log());
    Title* title = run.GetWorld().FindComponent<Title>(true);
    ASSERT_NE(title, nullptr);
    Text* line = title->titleLine1.Get();
    ASSERT_NE(line, nullptr);
    const std::string full = "VORNEX RESEARCH FACILITY";
    // Typing starts: the cursor and the padding keep the label at its full length.
    ASSERT_GE(run.FramesUntil(
                  [&] {
                      return title->Object().ActiveInHierarchy() &&
                             line->GetText() == "_" + std::string(full.size() - 1, ' ');
                  },
                  300),
              0);
    // At a quarter of the speed, typing by game time would take four times as long, 9.6 seconds
    // instead of 2.4, and fail the check below.
    run.GetEngine().GetTime().SetTimeScale(0.25f); // real time drives the typing, not game time
    const int typing = run.FramesUntil([&] { return line->GetText() == full; }, 500);
    // The line has 24 characters, so 2.4 seconds or 120 frames are expected. The tolerance lets
    // the count be off by one frame.
    EXPECT_NEAR(typing * 0.02, full.size() * 0.1, 0.021);
    EXPECT_FALSE(Sounds(run).musicPlayer->IsPlaying()); // the title plays no music while typing
    // Counted from the frame in which the line was complete: half a second is 25 frames.
    const int pause = run.FramesUntil([&] { return Sounds(run).musicPlayer->IsPlaying(); }, 100);
    EXPECT_NEAR(pause * 0.02, 0.5, 0.021);
    EXPECT_EQ(Sounds(run).musicPlayer->clip, Sounds(run).musMenu);
    // The third line: its first word alone, then both, two words apart by one space.
    Text* third = title->titleLine3.Get();
    // The line counts as shown once its colour is fully opaque; the first word must already stand
    // there alone at that moment.
    ASSERT_GE(run.FramesUntil([&] { return third->GetColor().a == 1; }, 200), 0);
    EXPECT_EQ(third->GetText(), Title::FirstWordOnly("Now Hiring"));
    run.Seconds(0.2);
    EXPECT_EQ(third->GetText(), "Now Hiring");
}

TEST(Title, cursorAndFirstWord_keepTheLineItsLength) {
    // The cursor takes the place of the character at its index, and spaces fill the rest. At index
    // 2 of five letters that gives two letters, the cursor and two spaces, so the label's width
    // does not jump while typing.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(Title::Cursor("VORNX", i).size(), 5u) << i;
    EXPECT_EQ(Title::Cursor("VORNX", 2), "VO_  ");
    EXPECT_EQ(Title::Cursor("VORNX", 4), "VORN_");
    // Three letters and seven spaces make the ten characters of the full line, so the first word
    // stays put when the second appears.
    EXPECT_EQ(Title::FirstWordOnly("Now Hiring"), "Now       ");
}

TEST(TitleMenu, aRotation_changesTheButtonHeightsOnTheNextFrame) {
    ScreenRun run(1920, 1080);
    StartTitle(run);
    auto* menu = run.GetWorld().FindComponent<TitleMenu>();
    ASSERT_FALSE(menu->buttons.empty());
    // Looks the height up again at each call, so the same lambda serves before and after a
    // rotation.
    auto height = [&] { return menu->buttons[0]->GetComponent<LayoutElement>()->PreferredHeight(); };
    EXPECT_FLOAT_EQ(height(), menu->horButtonSize);
    run.Rotate();
    EXPECT_FLOAT_EQ(height(), menu->horButtonSize); // nothing yet
    // The rotation is noticed in the menu's next frame, which sets the preferred heights.
    run.Frames(1);
    for (const Ref<Button>& b : menu->buttons)
        EXPECT_FLOAT_EQ(b->GetComponent<LayoutElement>()->PreferredHeight(), menu->verButtonSize)
            << b->Object().name;
    // The preferred height is only a request. The layout needs this further frame to turn it into
    // the actual rectangle, which is compared within half a unit.
    run.Frames(1);
    EXPECT_NEAR(menu->buttons[0]->GetComponent<RectTransform>()->Rect().height, menu->verButtonSize, 0.5);
    run.Rotate();
    run.Frames(1);
    EXPECT_FLOAT_EQ(height(), menu->horButtonSize);
}

TEST(TitleMenu, inEitherOrientation_sitsMidwayBetweenTheTitleAndTheScreensFoot) {
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        ScreenRun run(width, height);
        StartTitle(run);
        auto* title = run.GetWorld().FindComponent<Title>();
        auto* menu = run.GetWorld().FindComponent<TitleMenu>();
        // The gap is measured against the title as well, so the title must have opened too, not
        // just the menu.
        ASSERT_GE(run.FramesUntil([&] { return title->IsOpen(); }, 300), 0);
        run.Frames(2);
        Vec2 t[4], m[4];
        title->GetComponent<RectTransform>()->ScreenCorners(t);
        menu->GetComponent<RectTransform>()->ScreenCorners(m);
        // Corner 0 is at the bottom and corner 1 at the top, with y counted upwards from the
        // screen's foot. The first gap runs from the menu's top to the title's bottom, the second
        // from the foot to the menu's bottom.
        const float above = t[0].y - m[1].y, below = m[0].y;
        // On a screen 1080 high the lower gap must exceed 21.6 and the two may differ by at most
        // 10.8; at 1920 the figures are 38.4 and 19.2.
        EXPECT_GT(below, 0.02f * height);
        EXPECT_NEAR(above, below, 0.01f * height) << "no empty band on one side only";
    }
}

TEST(ResetSaveButton, withNoLevelRecord_isShownButCannotBePressed) {
    ScreenRun run;
    StartTitle(run);
    ASSERT_TRUE(run.Save()->levels.empty());
    SceneObject* erase = run.Control("EraseButton");
    ASSERT_NE(erase, nullptr);
    EXPECT_FALSE(erase->GetComponent<Button>()->Interactable());
    // The press succeeds as a tap on a visible object, but the locked button does not act on it:
    // no panel opens and time keeps running.
    ASSERT_TRUE(run.Press("EraseButton"));
    run.Frames(2);
    EXPECT_EQ(run.Control("ErasePanel"), nullptr);
    EXPECT_FLOAT_EQ(run.GetEngine().GetTime().TimeScale(), 1);
}

TEST(ResetSaveButton, cancelResumesTheMusicWhereItPaused_thenEraseReloadsWithAnEmptySaveAndDefaultOptions) {
    ScreenRun run;
    run.AddScene("Empty", R"({ "kind": "scene", "version": 1, "objects": [] })");
    // An empty scene comes first so that the save can be filled before the title loads and its
    // erase button looks for level records.
    ASSERT_TRUE(run.Start("Empty"));
    SaveData* save = run.Save();
    ASSERT_NE(save, nullptr);
    save->InitLevel("Training__Basic_1");
    save->AddFlag("BasicTrainingDone");
    // Both options are set away from their defaults, so the checks after the erase can tell a
    // reset from a value that never changed.
    save->SetOption("musicVolume", 0.2f, true);
    save->SetOption("DisableFlickering", true, true);
    ASSERT_TRUE(run.Driver().LoadScene(LevelSceneSource::TITLE_SCENE));
    ASSERT_GE(run.FramesUntil([&] { return MenuOpen(run); }, 300), 0);
    AudioSource& music = *Sounds(run).musicPlayer;
    ASSERT_GE(run.FramesUntil([&] { return music.IsPlaying(); }, 500), 0);
    // A second of play moves the position well away from zero; otherwise resuming and starting
    // over would look alike.
    run.Seconds(1);

    ASSERT_TRUE(run.Press("EraseButton"));
    ASSERT_NE(run.Control("ErasePanel"), nullptr);
    EXPECT_FLOAT_EQ(run.GetEngine().GetTime().TimeScale(), 0);
    EXPECT_TRUE(music.IsPaused());
    const double pausedAt = music.PlayPosition();
    // Had the music run on unheard, its position would now be a second further, far outside the
    // tolerance of 0.1.
    run.Seconds(1);
    run.TapAt({40, 40}); // on the panel, away from its box
    EXPECT_EQ(run.Control("ErasePanel"), nullptr);
    EXPECT_FLOAT_EQ(run.GetEngine().GetTime().TimeScale(), 1);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_NEAR(music.PlayPosition(), pausedAt, 0.1); // from where it stopped, not from the start

    // Kept only to tell the new title from the old by address. It must not be read through once
    // the scene has been reloaded.
    Title* before = run.GetWorld().FindComponent<Title>(true);
    ASSERT_TRUE(run.Press("EraseButton"));
    ASSERT_TRUE(run.Press("ConfirmButton"));
    // The save is already empty right after the press, before the scene has come back.
    EXPECT_TRUE(save->levels.empty());
    EXPECT_TRUE(save->flags.empty());
    EXPECT_FALSE(save->GetBoolOption("DisableFlickering"));
    EXPECT_FLOAT_EQ(save->GetFloatOption("musicVolume"), 0.8f); // the options panel's default
    // The same scene comes back, fresh.
    ASSERT_GE(run.FramesUntil(
                  [&] {
                      Title* now = run.GetWorld().FindComponent<Title>(true);
                      auto* t = run.GetWorld().FindComponent<TransitionCanvas>();
                      return now && now != before && t && !t->Transitioning();
                  },
                  1000),
              0);
    EXPECT_EQ(run.Scene(), LevelSceneSource::TITLE_SCENE);
    ASSERT_GE(run.FramesUntil([&] { return MenuOpen(run); }, 300), 0);
    run.Frames(1); // the buttons start with their first frame on screen
    EXPECT_FALSE(run.Control("EraseButton")->GetComponent<Button>()->Interactable()); // nothing left to erase
}

TEST(TitleMenu, playStartsTheFirstTrainingTest_whichReturnsToTheModeSelection) {
    ScreenRun run;
    StartTitle(run);
    ASSERT_TRUE(run.Press("PlayButton"));
    // Through the introduction, a line per press of the box's button.
    auto* play = run.GetWorld().FindComponent<PlayButton>();
    ASSERT_NE(play, nullptr);
    const Ref<DialogueBox> box = play->dialogueBox;
    ASSERT_TRUE(box);
    // The limit of 20 presses keeps the loop from running on without end. The box may vanish after
    // any press, so the reference is tested before each use.
    for (int line = 0; line < 20 && box && box->IsOpen(); ++line) {
        // A box that closes also ends the wait; otherwise the press on the last line would be
        // taken for a locked button.
        if (run.FramesUntil([&] { return !box || !box->IsOpen() || box->middleButton->IsInteractable(); }, 200) < 0)
            FAIL() << "the box's button stays locked";
        if (!box || !box->IsOpen()) break;
        Vec2 at;
        ASSERT_TRUE(SimFingers::ScreenCentre(box->middleButton->Object(), at));
        run.TapAt(at);
    }
    // The scene's name alone is not enough, because the level component is dereferenced right
    // after.
    ASSERT_GE(run.FramesUntil(
                  [&] { return run.Scene() == "Training__Basic_1" && run.GetWorld().FindComponent<Level>(); },
                  1000),
              0);
    Level* level = run.GetWorld().FindComponent<Level>();
    ASSERT_TRUE(level->test.has_value());
    EXPECT_EQ(level->test->Name(), "Training__Basic_1");
    EXPECT_EQ(run.GetWorld().FindComponent<TempData>()->parentScene, "ModeSelect");
    run.Frames(60);
    // Leaving the test goes back to the scene noted in parentScene, which the play button set on
    // the way in.
    level->TestExit();
    ASSERT_GE(run.FramesUntil([&] { return run.Scene() == "ModeSelect"; }, 1000), 0);
}

TEST(TitleMenu, optionsOpensTheLastingOptionsPanel) {
    ScreenRun run;
    StartTitle(run);
    ASSERT_TRUE(run.Press("OptionsButton"));
    // The panel gets 20 frames to open, and is looked up only after the press.
    run.Frames(20);
    auto* options = run.GetWorld().FindComponent<OptionsCanvas>();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->IsOpen());
}

} // namespace
} // namespace vx::test
