#pragma once
// A throw-away content folder for tests that need scene or template files.

#include <filesystem>
#include <fstream>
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

private:
    std::filesystem::path root_;
};

} // namespace vx::test
