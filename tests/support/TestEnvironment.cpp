// Every test program runs without a display or a sound card and never touches a
// real player's data: unless the caller chose otherwise, SDL gets its dummy
// drivers and the data folder is a fresh temporary one.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!std::getenv("VORNEX_DATA_DIR")) {
            auto dir = std::filesystem::temp_directory_path() / ("vornex-test-data-" + std::to_string(getpid()));
            std::error_code ec;
            std::filesystem::create_directories(dir, ec);
            setenv("VORNEX_DATA_DIR", dir.c_str(), 1);
            made = dir;
        }
    }
    ~TestEnvironment() {
        std::error_code ec;
        if (!made.empty()) std::filesystem::remove_all(made, ec);
    }
    std::filesystem::path made;
};

const TestEnvironment environment;

} // namespace
