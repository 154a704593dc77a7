// What the player is told when the save goes wrong: a save that cannot be read
// is kept aside and the game starts afresh; a data folder that cannot be
// written to loses what is played. Either is said once, in plain words, on
// the banner of the transition overlay, over the level.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/ui/Text.h"
#include "game/services/SaveNotice.h"
#include "tests/support/GameRun.h"

namespace vx::test {
namespace {

std::string Shown(GameRun& game) {
    const SaveNotice* notice = game.Find<SaveNotice>();
    return notice && notice->Showing() ? notice->message->GetText() : std::string();
}

/// Runs until the banner has gone (at most a minute); false if it stays.
bool UntilHidden(GameRun& game) {
    return game.RunUntil([&] { return Shown(game).empty(); }, 60);
}

TEST(SaveNotice, UnreadableSave_keptAside_theBannerSaysSoAndWhereOnce) {
    GameRun game;
    std::filesystem::create_directories(game.DataDir());
    std::ofstream(game.DataDir() / "saveData.dat") << "not a save at all";
    ASSERT_TRUE(game.Start("Training__Basic_1"));
    const std::string text = Shown(game);
    EXPECT_NE(text.find("could not be read"), std::string::npos) << text;
    EXPECT_NE(text.find((game.DataDir() / "saveData.dat.bad-1").string()), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::exists(game.DataDir() / "saveData.dat.bad-1"));
    ASSERT_TRUE(UntilHidden(game));
    ASSERT_TRUE(game.Enter("Training__Basic_2"));
    game.Driver().Frames(50);
    EXPECT_EQ(Shown(game), "") << "told once";
}

TEST(SaveNotice, UnwritableDataFolder_theBannerSaysNothingIsKept_once) {
    // A folder below a plain file can never be made.
    GameRun probe;
    std::filesystem::create_directories(probe.DataDir());
    std::ofstream(probe.DataDir() / "file") << "x";
    const auto folder = probe.DataDir() / "file" / "data";
    GameRun game(1920, 1080, std::make_unique<DataFolder>(folder));
    ASSERT_TRUE(game.Start("Training__Basic_1"));
    const std::string text = Shown(game);
    EXPECT_NE(text.find("cannot be saved"), std::string::npos) << text;
    EXPECT_NE(text.find(folder.string()), std::string::npos) << text;
    ASSERT_TRUE(UntilHidden(game));
    game.Find<SaveData>()->AddFlag("AnotherChange"); // fails to save again
    game.Driver().Frames(50);
    EXPECT_EQ(Shown(game), "") << "told once";
}

TEST(SaveNotice, AGoodSave_noBanner) {
    GameRun game;
    ASSERT_TRUE(game.Start("Training__Basic_1"));
    game.Driver().Frames(50);
    EXPECT_EQ(Shown(game), "");
}

} // namespace
} // namespace vx::test
