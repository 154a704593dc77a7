// The save file against the outside world: Mono's binary formatter in both
// directions, and the vornex-save tool. Both run programs, found at test time.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "game/progress/SaveFile.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

struct ToolsTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        std::random_device rd;
        // Two random numbers in the name keep test runs that overlap from sharing a directory.
        dir = fs::temp_directory_path() / ("vornex-tools-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload does not throw, so a failed cleanup cannot turn a finished test
        // into an error.
        fs::remove_all(dir, ec);
    }
    static bool OnPath(const char* program) {
        return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
    }
    static int Run(const std::string& command) {
        // std::system returns a wait status, not an exit code: on Linux an exit code of 1 arrives
        // as 256. Anything but a normal exit becomes -1, which matches none of the codes expected
        // below.
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Slurp(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Single quotes keep spaces and dollar signs in a path literal for the shell.
    std::string Quote(const fs::path& p) const { return "'" + p.string() + "'"; }
    static fs::path Source(const char* relative) {
        fs::path here = fs::path(__FILE__).parent_path();
        // The compiler may have recorded a relative __FILE__, which resolves only from the
        // directory it was built in. The fallback expects the tests to run from the root of the
        // source tree.
        return fs::exists(here / relative) ? here / relative : fs::path("tests/progress") / relative;
    }
};

TEST_F(ToolsTest, monoBinaryFormatter_readsOurFiles_andWritesFilesWeRead) {
    if (!OnPath("mcs") || !OnPath("mono"))
        GTEST_SKIP() << "Mono is not installed (Debian: mono-mcs mono-runtime)";
    // mcs takes the assembly name from the output file, and BinaryFormatter stores that name with
    // the types it writes, so the name of the exe is part of the data being tested.
    fs::path exe = dir / "Vornex.exe";
    ASSERT_EQ(Run("mcs -nologo -out:" + Quote(exe) + " " + Quote(Source("interop/SaveInterop.cs")) + " >" +
                  Quote(dir / "mcs.log") + " 2>&1"),
              0)
        << Slurp(dir / "mcs.log");

    // Theirs, read by us.
    ASSERT_EQ(Run("mono " + Quote(exe) + " write " + Quote(dir / "mono.dat")), 0);
    std::string bytes = Slurp(dir / "mono.dat");
    SaveObject s;
    std::string error;
    ASSERT_TRUE(SaveFile::Decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), s, error)) << error;
    ASSERT_EQ(s.levels.size(), 3u) << "a capacity of 16 with null slots past the size";
    EXPECT_TRUE(s.levels[0].Complete());
    EXPECT_EQ(s.levels[2].name, "Grüße, 世界 🙂");
    ASSERT_EQ(s.answers.size(), 2u);
    EXPECT_EQ(s.answers[1].question, "What are sparks?") << "the string written once and referenced again";
    EXPECT_FALSE(s.answers[1].trustMet);
    ASSERT_EQ(s.options.size(), 2u);
    EXPECT_FLOAT_EQ(s.options[0].floatValue, 0.75f);
    EXPECT_TRUE(s.options[1].boolValue);
    EXPECT_TRUE(s.flags.empty());

    // Ours, read by them: the same records, a string shared by two answers, an empty flag list.
    s.levels.emplace_back("L4"), s.levels.emplace_back("L5"); // five levels: capacity 8
    // 0.75 is exact in binary but 0.3 is not, so this also checks that the nearest float comes
    // back and prints as 0.3.
    s.options[0].floatValue = 0.3f;
    auto ours = SaveFile::Encode(s);
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // mono opens the file.
    std::ofstream(dir / "ours.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(ours.data()), static_cast<std::streamsize>(ours.size()));
    // Errors go to the same file as the output, so an exception thrown by the C# reader appears in
    // the failure message.
    ASSERT_EQ(Run("mono " + Quote(exe) + " read " + Quote(dir / "ours.dat") + " >" + Quote(dir / "out.txt") +
                  " 2>&1"),
              0)
        << Slurp(dir / "out.txt");
    // The capacity is the length of the stored array, not the number of records. A .NET list grows
    // 4, 8, 16, so five levels need 8. The empty flag list prints no line.
    EXPECT_EQ(Slurp(dir / "out.txt"), "level|Training__Basic_1|True\n"
                                      "level|XTests_Primary_Easy_2_Variant|False\n"
                                      "level|Grüße, 世界 🙂|False\n"
                                      "level|L4|False\n"
                                      "level|L5|False\n"
                                      "answer|What are sparks?|Z|True\n"
                                      "answer|What are sparks?|X|False\n"
                                      "option|musicVolume|False|0.3\n"
                                      "option|ViewGrid|True|0\n"
                                      "capacity|8\n");
}

TEST_F(ToolsTest, vornexSave_dumpWriteCheck_andItsExitCodes) {
    // /proc/self/exe links to the running test binary, so the tool is looked up relative to the
    // build tree and not the working directory: build/tests/x leads to build/app/vornex-save. This
    // needs Linux.
    fs::path tool = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "vornex-save";
    ASSERT_TRUE(fs::exists(tool)) << tool << " is not built";
    std::ofstream(dir / "in.json") << R"({"levels": [{"name": "XTests_Primary_Easy_1", "complete": true}],
        "answers": [{"question": "What are sparks?", "character": "Z", "trustMet": false}],
        "options": [{"name": "musicVolume", "boolValue": false, "floatValue": 0.3}], "flags": ["Ünï"]})";
    std::string t = Quote(tool);
    EXPECT_EQ(Run(t + " write " + Quote(dir / "s.dat") + " <" + Quote(dir / "in.json")), 0);
    EXPECT_EQ(Run(t + " check " + Quote(dir / "s.dat") + " >/dev/null"), 0);
    EXPECT_EQ(Run(t + " dump " + Quote(dir / "s.dat") + " >" + Quote(dir / "out.json")), 0);
    // The comparison is byte for byte: field order, two-space indents, unescaped UTF-8, the short
    // form 0.3 and the final newline are all part of the tool's output contract.
    EXPECT_EQ(Slurp(dir / "out.json"),
              "{\n  \"levels\": [\n    {\n      \"name\": \"XTests_Primary_Easy_1\",\n"
              "      \"complete\": true\n    }\n  ],\n  \"answers\": [\n    {\n"
              "      \"question\": \"What are sparks?\",\n      \"character\": \"Z\",\n"
              "      \"trustMet\": false\n    }\n  ],\n  \"options\": [\n    {\n"
              "      \"name\": \"musicVolume\",\n      \"boolValue\": false,\n"
              "      \"floatValue\": 0.3\n    }\n  ],\n  \"flags\": [\n    \"Ünï\"\n  ]\n}\n");
    std::ofstream(dir / "bad.dat") << "garbage";
    // Exit code 1 means the data or the file was refused. The reason goes to stderr with the file
    // name and the byte offset.
    EXPECT_EQ(Run(t + " check " + Quote(dir / "bad.dat") + " 2>" + Quote(dir / "err.txt")), 1);
    EXPECT_NE(Slurp(dir / "err.txt").find("bad.dat: offset 0: expected the serialization header"),
              std::string::npos);
    EXPECT_EQ(Run(t + " check " + Quote(dir / "missing.dat") + " 2>/dev/null"), 1);
    // Flags must be strings, so the number 1 is refused. A pipeline returns the status of its last
    // command, which here is the tool. The target is the good file from above, so the next check
    // can tell whether it was touched.
    EXPECT_EQ(Run("echo '{\"flags\": [1]}' | " + t + " write " + Quote(dir / "s.dat") + " 2>/dev/null"), 1);
    EXPECT_EQ(Run(t + " check " + Quote(dir / "s.dat") + " >/dev/null"), 0)
        << "a refused write leaves the file";
    // Exit code 2 is kept for wrong usage: no command, a command without its path, or one argument
    // too many.
    EXPECT_EQ(Run(t + " 2>/dev/null"), 2);
    EXPECT_EQ(Run(t + " dump 2>/dev/null"), 2);
    EXPECT_EQ(Run(t + " dump a b 2>/dev/null"), 2);
}

} // namespace
} // namespace vx
