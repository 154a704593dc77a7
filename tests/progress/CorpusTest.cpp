// A fixed corpus of save files (tests/progress/corpus): good-* must read,
// bad-* must be refused with a reason. Every file also goes through the fuzz
// entry point, and a libFuzzer run starts from the same corpus: 60 seconds, or
// VORNEX_FUZZ_SECONDS (./test.sh keeps it brief).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "game/progress/SaveFile.h"

// C linkage gives the symbol the unmangled name that libFuzzer calls. Here the corpus test calls
// it directly, so the same entry point also runs in an ordinary test binary.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace vx {
namespace {

namespace fs = std::filesystem;

fs::path Here() {
    // __FILE__ may be a relative path that does not resolve from where the test runs. The fallback
    // is relative too, so it needs the repository root as the working directory.
    fs::path here = fs::path(__FILE__).parent_path();
    return fs::exists(here / "corpus") ? here : fs::path("tests/progress");
}

int FuzzSeconds() {
    const char* set = std::getenv("VORNEX_FUZZ_SECONDS");
    // atoi gives 0 for text that is no number, so an unset, unreadable, zero or negative setting
    // ends up as 60, while "5" gives 5.
    const int seconds = set ? std::atoi(set) : 0;
    return seconds > 0 ? seconds : 60;
}

std::vector<std::uint8_t> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SaveCorpus, goodFilesRead_badFilesAreRefusedWithAReason) {
    int good = 0, bad = 0;
    for (const auto& entry : fs::directory_iterator(Here() / "corpus")) {
        std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        std::vector<std::uint8_t> bytes = Bytes(entry.path());
        SaveObject save;
        std::string error;
        bool ok = SaveFile::Decode(bytes, save, error);
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // prefix test. A name with any other prefix is held to the rules for bad files.
        if (name.rfind("good-", 0) == 0) {
            ++good;
            EXPECT_TRUE(ok) << error;
        } else {
            ++bad;
            EXPECT_FALSE(ok);
            EXPECT_FALSE(error.empty());
        }
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    // Lower bounds keep the test from passing on a corpus that is empty or has lost files.
    EXPECT_GE(good, 3);
    EXPECT_GE(bad, 15);
}

TEST(SaveCorpus, libFuzzerRun_findsNothing) {
    if (std::system("command -v clang++ >/dev/null 2>&1") != 0) GTEST_SKIP() << "clang++ is not installed";
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() / ("vornex-fuzz-" + std::to_string(rd()));
    fs::create_directories(dir / "corpus");
    // libFuzzer adds the inputs it discovers to the corpus directory it is given, so it works on a
    // copy and the checked-in files stay as they are.
    fs::copy(Here() / "corpus", dir / "corpus", fs::copy_options::recursive);
    fs::path root = Here().parent_path().parent_path();
    auto q = [](const fs::path& p) { return "'" + p.string() + "' "; };
    std::string sources = q(Here() / "fuzz/SaveFileFuzz.cpp") + q(root / "game/progress/SaveFile.cpp") +
                          q(root / "game/progress/SaveFileDecode.cpp");
    for (const auto& e : fs::directory_iterator(root / "engine/serial"))
        if (e.path().extension() == ".cpp" && e.path().filename().string().rfind("Nrbf", 0) == 0)
            sources += q(e.path());
    // This file lacks the Nrbf prefix that the loop above selects by, so it is named separately.
    sources += q(root / "engine/serial/ByteSource.cpp");
    std::string build =
        "clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I" +
        q(root) + sources + "-o " + q(dir / "fuzz") + ">" + q(dir / "build.log") + "2>&1";
    if (std::system(build.c_str()) != 0) {
        std::ifstream log(dir / "build.log");
        // The log is read before its folder is removed, as the text decides between a skip and a
        // failure.
        std::string text{std::istreambuf_iterator<char>(log), {}};
        fs::remove_all(dir);
        if (text.find("libclang_rt.fuzzer") != std::string::npos ||
            text.find("cannot find") != std::string::npos)
            GTEST_SKIP() << "clang cannot build fuzzers here (Debian: libclang-rt-dev)";
        FAIL() << text;
    }
    int status = std::system(("cd " + q(dir) +
                              "&& ./fuzz -max_total_time=" + std::to_string(FuzzSeconds()) +
                              " -timeout=10 -rss_limit_mb=2048 "
                              "-print_final_stats=1 corpus >fuzz.log 2>&1")
                                 .c_str());
    std::ifstream log(dir / "fuzz.log");
    std::string text{std::istreambuf_iterator<char>(log), {}};
    // Shows the end of a long log, where the reason for stopping stands: of 10000 characters,
    // those from 4000 on.
    EXPECT_EQ(status, 0) << text.substr(text.size() > 6000 ? text.size() - 6000 : 0);
    fs::remove_all(dir);
}

} // namespace
} // namespace vx
