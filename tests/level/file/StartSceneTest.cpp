#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/World.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "game/level/controller/Level.h"
#include "game/level/file/LevelSceneSource.h"
#include "game/progress/SaveData.h"
#include "game/progress/TempData.h"
#include "game/services/OptionsCanvas.h"
#include "game/services/SoundManager.h"
#include "game/services/TransitionCanvas.h"
#include "game/story/triggers/DialogueTrigger.h"

namespace vx::test {
namespace {

template <class T> int Count(World& world) {
    int n = 0;
    for (T* c : world.FindComponents<T>(true))
        n += c->Object().PendingRemoval() ? 0 : 1;
    return n;
}

// A start in a training test goes through the boot scene: the level finds one
// of each object that lives for the whole run, plays its test, and stays.
TEST(StartScene, aTrainingTest_bootsFirst_thenPlaysTheTestWithOneCopyOfEachLastingObject) {
    HeadlessDriver::Options o;
    o.contentRoot = FindContentRoot(nullptr);
    HeadlessDriver driver(o);
    Engine& engine = driver.GetEngine();
    ASSERT_TRUE(LevelSceneSource::StartScene(engine, "Training__Basic_1"))
        << ::testing::PrintToString(engine.Log().Messages());
    driver.Frames(100);
    World& world = driver.GetWorld();
    // The lesson opens with Z's lines, which pause the level; the player reads them through.
    auto* intro = world.FindComponent<DialogueTrigger>();
    ASSERT_NE(intro, nullptr);
    EXPECT_FLOAT_EQ(engine.GetTime().TimeScale(), 0);
    intro->DialogueEnd(); // what the last line's button does
    driver.Frames(30);
    EXPECT_EQ(Count<SoundManager>(world), 1);
    EXPECT_EQ(Count<OptionsCanvas>(world), 1);
    EXPECT_EQ(Count<TransitionCanvas>(world), 1);
    EXPECT_EQ(Count<SaveData>(world), 1);
    Level* level = world.FindComponent<Level>();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->test.has_value());
    EXPECT_EQ(level->test->Name(), "Training__Basic_1");
    EXPECT_TRUE(level->soundManager && level->transitionCanvas && level->saveData);
    auto* temp = world.FindComponent<TempData>();
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->parentScene, LevelSceneSource::TITLE_SCENE); // leaving the test goes to the title
    EXPECT_FALSE(level->transitionCanvas->GetComponent<TransitionCanvas>()->Transitioning());
    EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
}

} // namespace
} // namespace vx::test
