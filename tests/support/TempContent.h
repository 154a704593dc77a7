#pragma once
// A throw-away content folder for tests that need scene or template files.

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <string>

namespace vx::test {

class TempContent {
public:
    TempContent() {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() /
                ("vornex-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "prefabs");
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    void Write(const std::string& contentPath, const std::string& text) const {
        auto file = root_ / contentPath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    /// The game's content from `real`, linked in, with room for the test's own
    /// files: levels/ stays empty, and of scenes/ and prefabs/ only the folders
    /// named in `byEntry` are linked entry by entry (the others stay empty).
    void LinkGame(const std::filesystem::path& real, std::initializer_list<const char*> byEntry = {"prefabs"}) const {
        for (const auto& entry : std::filesystem::directory_iterator(real)) {
            const auto name = entry.path().filename();
            if (name != "levels" && name != "scenes" && name != "prefabs")
                std::filesystem::create_directory_symlink(entry.path(), root_ / name);
        }
        for (const char* folder : byEntry)
            for (const auto& entry : std::filesystem::directory_iterator(real / folder))
                std::filesystem::create_symlink(entry.path(), root_ / folder / entry.path().filename());
    }

private:
    std::filesystem::path root_;
};

} // namespace vx::test
