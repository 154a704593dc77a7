/*
 * Checks that a data folder named on the command line wins over one named by the environment
 * variable, that the chosen folder is created, and that Open leads to files inside it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "engine/core/Diagnostics.h"
#include "engine/platform/sdl/SdlDataFolder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Never reaches SDL's own folder: every case names one, so no test touches a player's data.
TEST(SdlDataFolder, commandLineAndEnvironmentOverrides_areUsedAndCreated) {
    std::random_device rd;
    fs::path base = fs::temp_directory_path() / ("vornex-datadir-" + std::to_string(rd()));
    const char* saved = std::getenv("VORNEX_DATA_DIR");
    // Copied before setenv runs, because changing the variable can invalidate the pointer getenv
    // returned.
    std::string previous = saved ? saved : "";

    const SdlDataFolder::Owner owner{"Vornex", "Vornex", "VORNEX_DATA_DIR"};
    Diagnostics log;
    log.SetEcho(false);
    ::setenv("VORNEX_DATA_DIR", (base / "env").c_str(), 1);
    EXPECT_EQ(SdlDataFolder::Locate(owner, (base / "cli").string()), base / "cli");
    EXPECT_TRUE(fs::is_directory(base / "cli"));
    EXPECT_EQ(SdlDataFolder::Locate(owner, ""), base / "env");
    EXPECT_TRUE(fs::is_directory(base / "env"));
    auto folder = SdlDataFolder::Open(owner, "", log);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->FilePath("saveData.dat"), base / "env" / "saveData.dat");

    if (saved) ::setenv("VORNEX_DATA_DIR", previous.c_str(), 1);
    else ::unsetenv("VORNEX_DATA_DIR");
    // With an error_code, remove_all reports a failed clean-up there instead of throwing.
    std::error_code ec;
    fs::remove_all(base, ec);
}

} // namespace
} // namespace vx
