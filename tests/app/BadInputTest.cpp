// Bad input through the executables, as a player, a level author or a script
// would give it: every case ends at once (within a second of processor time,
// under a memory bound) with the exit code for bad input and a message naming
// the file and the place.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace vx::test {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
// GCC sets __SANITIZE_ADDRESS__ under AddressSanitizer, while Clang answers through __has_feature.
// That second check sits in an #if of its own because a preprocessor without __has_feature could
// not parse the call in a shared condition.
constexpr bool SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif
#else
constexpr bool SANITIZED = false;
#endif

/// The executables beside this test's folder (build-test/app/).
fs::path Tool(const char* name) {
    // The link leads to the running test program. The first parent_path drops the program's name,
    // the second its folder, and "app" is then looked up beside that folder.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / name;
}

// Keeps the shell from splitting or expanding the path. The path must not contain a single quote,
// which would end the quoting early.
std::string Quote(const fs::path& p) {
    return "'" + p.string() + "'";
}

// `more` lands between the version and the tiles, so it is either empty or ends with a comma. It
// starts at column 33, which fixes the columns expected below: after the 18 characters of
// "blueprintDelay": and a space, the number 1e400 stands at column 51.
std::string Level(const std::string& more, const std::string& tiles = R"(["#####", "#G E#", "#####"])") {
    return R"({"kind": "level", "version": 1, )" + more + R"("tiles": )" + tiles + "}";
}

// `count` must not be negative, since it is cast to an unsigned size for the reservation; 0 gives
// an empty string.
std::string Repeated(const std::string& part, int count) {
    std::string out;
    out.reserve(part.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out += part;
    return out;
}

/// A square map of `side` cells a side, walls all round.
std::string HugeMap(int side) {
    // Each row has exactly `side` characters: row 1 is "#G" and side - 2 spaces, the others are
    // solid wall. `side` must therefore be at least 2. A side of 3000 makes about nine million
    // cells.
    std::string rows = "[";
    for (int r = 0; r < side; ++r)
        rows += std::string(r ? ", \"" : "\"") + (r == 1 ? "#G" + std::string(side - 2, ' ') : std::string(side, '#')) +
                "\"";
    return Level("", rows + "]");
}

// One row of the case table. FILE and DIR are replaced in both `arguments` and `message`, but
// `input` is written to the file as it stands.
struct BadInput {
    const char* name;
    const char* tool;         // vornex, vornex-sim or vornex-save
    std::string arguments;    // FILE stands for the input file, DIR for a folder
    std::string input;        // the file's bytes
    int exitCode;             // the tool's code for bad input
    std::string message;      // a part of what it says
};

class BadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // The random numbers keep runs at the same time apart; create_directories would accept an
        // existing folder without complaint.
        dir = fs::temp_directory_path() / ("vornex-bad-input-" + std::to_string(rd()) + std::to_string(rd()));
        // The working directory the tools are started in.
        fs::create_directories(dir / "folder");
        // What DIR stands for. It has to hold no *.json file, or the case with nothing to verify
        // would find a replay.
        fs::create_directories(dir / "empty");
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

// Processor time (user and system) used so far by the finished children of this process.
double ChildCpuSeconds() {
    // Only children that have ended and been waited for are counted. std::system waits for its
    // shell, so a reading before and one after the call enclose the whole command.
    rusage use{};
    getrusage(RUSAGE_CHILDREN, &use);
    // tv_usec holds microseconds: 2 s and 500000 µs give 2.5.
    auto sec = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return sec(use.ru_utime) + sec(use.ru_stime);
}

// Runs each row of the table as a shell command and checks three things: the exit code, the
// message and the processor time. The checks on a result are EXPECTs, so one failing case does not
// hide those after it.
TEST_F(BadInputTest, everyExecutable_refusesBadInputAtOnce_namingFileAndPlace) {
    const std::string game = "--headless --frames 5 --level FILE";
    // As many brackets are closed as opened, so the JSON is well formed and only its depth is left
    // to refuse.
    const std::string deepLines = Level(R"("help": )" + Repeated("[", 150000) + Repeated("]", 150000) + ",");
    const std::string deepReplay = R"({"test": "XTests_Primary_Easy_1", "actions": [{"frame": 1, "press": )" +
                                   Repeated("[", 150000) + Repeated("]", 150000) + "}]}";
    std::string manyLevels = R"({"levels": [)";
    // Each record takes about 60 characters, so the text reaches some six million, well past the
    // 4194304 in the expected message. The index gives every record a name of its own, and the
    // first one goes without a comma.
    for (int i = 0; i < 100000; ++i)
        manyLevels += std::string(i ? "," : "") + R"({"name": "XTests_Primary_Easy_Level_)" + std::to_string(i) + R"(", "complete": true})";
    manyLevels += "]}";
    // The numbers sit just past what a type can hold: 2147483648 is one more than the largest
    // 32-bit int, 4294967296 would become 0 if cut to 32 bits, 18446744073709551615 is the largest
    // unsigned 64-bit value, and 1e400 exceeds the largest double, about 1.8e308. Bad input is
    // exit code 2 for vornex and vornex-sim, but 1 for vornex-save.
    const std::vector<BadInput> cases = {
        {"empty file", "vornex", game, "", 2, "FILE:1:1: syntax error"},
        {"folder as level", "vornex", "--headless --level DIR", "", 2, "DIR: no such level file"},
        {"not UTF-8", "vornex", game, Level(R"("flagOnWin": "\xff\xfe",)"), 2, "FILE:1:"},
        {"number beyond a double", "vornex", game, Level(R"("blueprintDelay": 1e400,)"), 2,
         "FILE:1:51: the number 1e400 is too large"},
        {"whole number beyond an int", "vornex", game, Level(R"("maxBlueprints": 2147483648,)"), 2,
         "FILE: maxBlueprints: 2147483648 is out of range"},
        {"negative size", "vornex", game,
         Level(R"("objects": [{"type": "GridObject", "cell": [1, 1], "size": [-1, 2]}],)"), 2,
         "FILE: objects[0].size: expected [width, height] in cells, both above 0"},
        {"enormous map", "vornex", game, HugeMap(3000), 2,
         "FILE: tiles: has 3000 rows; a level has at most 256"},
        {"deep nesting", "vornex", game, deepLines, 2, "FILE:1:"},
        {"missing tiles", "vornex", game, R"({"kind": "level", "version": 1})", 2,
         "FILE: tiles: a level needs its tile map"},
        {"unknown test", "vornex", game + " --as NoSuchTest", Level(""), 2, "no test named \"NoSuchTest\""},
        {"negative frames", "vornex", "--headless --frames -3", "", 2, "--frames"},
        {"window past an int", "vornex", "--headless --window 99999999999x1", "", 2,
         "--window wants WIDTHxHEIGHT"},
        {"key frame past a long", "vornex", "--headless --key Escape@99999999999999999999", "", 2,
         "--key: a key press is NAME@FRAME"},
        {"sim: empty file", "vornex-sim", "FILE", "", 2, "FILE:1:1: syntax error"},
        {"sim: ragged terrain", "vornex-sim", "FILE",
         R"({"kind": "level", "version": 1, "tiles": ["#G#", "#  L"], "terrain": ["   ", "="]})", 2,
         "FILE: tiles row 2: has 4 characters where the first row has 3"},
        {"sim: deep nesting", "vornex-sim", "FILE", deepLines, 2, "nested more than 256"},
        {"sim: replay is a folder", "vornex-sim", "XTests_Primary_Easy_1 --replay DIR", "", 2,
         "DIR: no such replay file"},
        {"sim: replay seed beyond a double", "vornex-sim", "XTests_Primary_Easy_1 --replay FILE",
         R"({"test": "XTests_Primary_Easy_1", "seed": 1e400})", 2, "FILE:1:43: the number 1e400 is too large"},
        {"sim: replay select beyond an int", "vornex-sim", "XTests_Primary_Easy_1 --replay FILE",
         R"({"test": "XTests_Primary_Easy_1", "actions": [{"frame": 1, "select": 4294967296}]})", 2,
         "FILE: actions[0].select: unusable value 4294967296"},
        {"sim: replay frame beyond a long", "vornex-sim", "XTests_Primary_Easy_1 --replay FILE",
         R"({"test": "XTests_Primary_Easy_1", "actions": [{"frame": 18446744073709551615, "deploy": 0}]})", 2,
         "FILE: actions[0].frame: 18446744073709551615 is out of range"},
        {"sim: deep replay", "vornex-sim", "XTests_Primary_Easy_1 --replay FILE", deepReplay, 2,
         "FILE:1:"},
        {"sim: endless time", "vornex-sim", "XTests_Primary_Easy_1 --max-seconds nan", "", 2, "\"nan\""},
        {"sim: infinite time", "vornex-sim", "XTests_Primary_Easy_1 --max-seconds inf", "", 2, "\"inf\""},
        {"sim: negative time", "vornex-sim", "XTests_Primary_Easy_1 --max-seconds -1", "", 2, "--max-seconds"},
        {"sim: nothing to verify", "vornex-sim", "--verify DIR", "", 2, "no solution replays (*.json) in DIR"},
        {"save: empty file", "vornex-save", "check FILE", "", 1, "FILE: "},
        {"save: folder", "vornex-save", "check DIR", "", 1, "DIR: "},
        {"save: too many records", "vornex-save", "write DIR/out.dat <FILE", manyLevels, 1,
         "more than the 4194304 a save may have"},
        {"save: number beyond a double", "vornex-save", "write DIR/out.dat <FILE",
         R"({"options": [{"name": "a", "boolValue": true, "floatValue": 1e400}]})", 1,
         "standard input:1:"},
        {"save: deep nesting", "vornex-save", "write DIR/out.dat <FILE", deepReplay, 1, "standard input:1:"},
    };
    // ASan and UBSan builds run several times slower and reserve address space of their own.
    const double mostSeconds = SANITIZED ? 10 : 1;
    // ulimit -v counts in KiB, so this allows roughly 3 GB of address space. It is set inside the
    // subshell of the command and does not touch the test itself.
    const std::string bound = SANITIZED ? "" : "ulimit -v 3000000; ";
    int i = 0;
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path tool = Tool(c.tool);
        // A missing tool ends the whole test, not just this case.
        ASSERT_TRUE(fs::exists(tool)) << tool << " is not built";
        const fs::path file = dir / ("input-" + std::to_string(i++) + ".json");
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the tool starts.
        std::ofstream(file, std::ios::binary) << c.input;
        // Works on a copy, so the table keeps its placeholders. The paths go in unquoted and the
        // search resumes inside the inserted text, so the temporary folder's path must contain no
        // spaces and neither of the two words. In "write DIR/out.dat <FILE" the shell then
        // performs the redirection, which is why those messages speak of standard input.
        auto fill = [&](std::string text) {
            for (auto [from, to] : {std::pair<std::string, fs::path>{"FILE", file}, {"DIR", dir / "empty"}})
                for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
                    text.replace(at, from.size(), to.string());
            return text;
        };
        const fs::path said = dir / "said.txt";
        // The 20 second timeout is a backstop for a tool that hangs; it exits with 124, which no
        // case accepts. 2>&1 comes after the redirection to the file so that error output lands
        // there too.
        const std::string command = "cd " + Quote(dir / "folder") + " && (" + bound + "exec timeout 20 " +
                                    Quote(tool) + " " + fill(c.arguments) + ") >" + Quote(said) + " 2>&1";
        // "At once" is counted in the processor time the refusal costs, not in
        // wall time, which a machine busy with other work stretches.
        const double before = ChildCpuSeconds();
        const int status = std::system(command.c_str());
        const double seconds = ChildCpuSeconds() - before;
        std::ifstream in(said);
        const std::string output{std::istreambuf_iterator<char>(in), {}};
        // std::system returns a wait status, not the exit code: on Linux, code 2 arrives as 512.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.exitCode) << "status " << status << "\n" << output;
        // The exit code alone could come from another failure, so the text has to match too. The
        // tool prints the real path, hence the same replacement as in the arguments.
        EXPECT_NE(output.find(fill(c.message)), std::string::npos) << output;
        EXPECT_LT(seconds, mostSeconds);
    }
}

// A run that wins but cannot save (the data folder cannot be made: a full disk
// or a read-only folder fail the same way) says so and does not pass.
TEST_F(BadInputTest, vornexSim_aWinItCannotSave_isReportedAndExitsNonZero) {
    const fs::path tool = Tool("vornex-sim");
    ASSERT_TRUE(fs::exists(tool)) << tool << " is not built";
    std::ofstream(dir / "replay.json") << R"({"test": "Training__Basic_1", "seed": 1, "actions": []})";
    // A regular file in the place of a parent folder makes creating "save" below it fail for every
    // user, even root, whom folder permissions would not stop.
    std::ofstream(dir / "not-a-folder") << "";
    const fs::path said = dir / "said.txt";
    const int status = std::system(("timeout 60 " + Quote(tool) + " Training__Basic_1 --replay " +
                                    Quote(dir / "replay.json") + " --data-dir " + Quote(dir / "not-a-folder/save") +
                                    " >" + Quote(said) + " 2>&1")
                                       .c_str());
    std::ifstream in(said);
    const std::string output{std::istreambuf_iterator<char>(in), {}};
    // The win must be reported first; otherwise the exit code could stem from a lost run instead
    // of the failed save.
    EXPECT_NE(output.find(R"("outcome": "win")"), std::string::npos) << output;
    EXPECT_NE(output.find((dir / "not-a-folder/save").string() + "/saveData.dat: progress not saved: "),
              std::string::npos)
        << output;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << output;
}

} // namespace
} // namespace vx::test
