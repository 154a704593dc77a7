// Every fuzz target over its kept inputs (tests/fuzz/corpus/<Target>/, each an
// input that once failed) and some seeds from content/: none may fail, and
// under ./test.sh --sanitize none may touch memory it must not. The libFuzzer
// runs (tests/fuzz/run-fuzzer.sh) start from the same files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/assets/AssetLibrary.h"
#include "tests/fuzz/FuzzTarget.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

fs::path Here() {
    fs::path here = fs::path(__FILE__).parent_path();
    return fs::exists(here / "corpus") ? here : fs::path("tests/fuzz");
}

std::vector<std::uint8_t> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// Up to `most` .json files below a content folder, spread over it in name order.
std::vector<fs::path> Seeds(const fs::path& folder, std::size_t most) {
    std::vector<fs::path> all;
    if (fs::is_directory(folder))
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.path().extension() == ".json") all.push_back(e.path());
    std::sort(all.begin(), all.end());
    if (all.size() <= most) return all;
    std::vector<fs::path> some;
    for (std::size_t i = 0; i < most; ++i)
        some.push_back(all[i * all.size() / most]);
    return some;
}

struct TargetSeeds {
    const char* target;
    std::vector<const char*> folders; // inside content/
    std::size_t most;                 // seeds per folder
};

TEST(FuzzCorpus, everyTarget_takesItsKeptInputsAndSeeds) {
    const std::vector<TargetSeeds> table = {
        {"LevelFile", {"levels"}, 40},        {"LevelPlay", {"levels"}, 3},
        {"SceneBuild", {"scenes", "prefabs"}, 6}, {"AudioDefinition", {"audio"}, 8},
        {"Replay", {"solutions"}, 40},        {"QuestionTexts", {"text"}, 4},
    };
    std::map<std::string, fuzz::Target> targets(fuzz::Targets().begin(), fuzz::Targets().end());
    const fs::path content = FindContentRoot(nullptr);
    for (const TargetSeeds& t : table) {
        SCOPED_TRACE(t.target);
        ASSERT_TRUE(targets.count(t.target)) << "no fuzz target " << t.target;
        std::vector<fs::path> inputs;
        const fs::path kept = Here() / "corpus" / t.target;
        if (fs::is_directory(kept))
            for (const auto& e : fs::directory_iterator(kept))
                inputs.push_back(e.path());
        EXPECT_FALSE(inputs.empty()) << "every target keeps the inputs that once failed";
        for (const char* folder : t.folders)
            for (const fs::path& seed : Seeds(content / folder, t.most))
                inputs.push_back(seed);
        for (const fs::path& input : inputs) {
            SCOPED_TRACE(input.string());
            const std::vector<std::uint8_t> bytes = Bytes(input);
            EXPECT_EQ(targets[t.target](bytes.data(), bytes.size()), 0);
        }
    }
    EXPECT_EQ(targets.size(), table.size()) << "a fuzz target without seeds here";
}

} // namespace
} // namespace vx::test
