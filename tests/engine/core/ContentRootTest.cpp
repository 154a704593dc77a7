// Where the executables look for the content folder: installed beside their own
// folder first (an install moved anywhere), then a checkout's "content" folder
// above the executable or the working folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/assets/AssetLibrary.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

const fs::path INSTALLED = "../share/game/content";

class ContentRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        root_ = fs::temp_directory_path() /
                ("vornex-content-root-" + std::to_string(rd()) + std::to_string(rd()));
        for (const char* dir :
             {"checkout/content/scenes", "checkout/build/app",                    // a build in a checkout
              "checkout/prefix/bin", "checkout/prefix/share/game/content/scenes", // installed there
              "halfgone/bin", "halfgone/share/game/content/levels",               // content without scenes
              "moved/opt/bin", "moved/opt/share/game/content/scenes",             // installed elsewhere
              "work/content/scenes", "work/deep/er", "bare/bin"})
            fs::create_directories(root_ / dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
};

TEST_F(ContentRootTest, InstalledContentComesFirstThenTheNearestContentFolderAbove) {
    struct Case {
        const char* what;
        const char* executable; // folder below root_, "" for none
        const char* working;
        fs::path installed;
        const char* expected; // below root_, "" for the bare "content" fallback
    };
    const Case cases[] = {
        {"installed beats a checkout's content above", "checkout/prefix/bin", "bare", INSTALLED,
         "checkout/prefix/share/game/content"},
        {"a moved install", "moved/opt/bin", "bare", INSTALLED, "moved/opt/share/game/content"},
        {"installed beats the working folder", "moved/opt/bin", "work", INSTALLED,
         "moved/opt/share/game/content"},
        {"a build in a checkout finds the checkout's", "checkout/build/app", "bare", INSTALLED,
         "checkout/content"},
        {"no install path given", "checkout/prefix/bin", "bare", {}, "checkout/content"},
        {"installed folder without scenes is no content", "halfgone/bin", "work/deep/er", INSTALLED,
         "work/content"},
        {"no executable: the working folder only", "", "work/deep/er", INSTALLED, "work/content"},
        {"nothing anywhere", "bare/bin", "bare", INSTALLED, ""},
    };
    for (const Case& c : cases) {
        const fs::path executable = *c.executable ? root_ / c.executable : fs::path();
        const fs::path found = SearchContentRoot(executable, root_ / c.working, c.installed);
        const fs::path expected = *c.expected ? root_ / c.expected : fs::path("content");
        EXPECT_EQ(found, expected) << c.what;
    }
}

} // namespace
} // namespace vx
