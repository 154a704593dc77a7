/*
 * Checks how whole files are saved, set aside and read, and how the data folder is chosen. The
 * fixture gives each test its own directory under the system's temporary path and removes it
 * afterwards, so tests share no files. The write tests follow one pattern: save known bytes,
 * provoke a second write that succeeds or fails, then read the file back. DataFolderChoice needs
 * no disk and only compares paths.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/serial/AtomicFile.h"
#include "engine/serial/DataFolder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

struct AtomicFileTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("vornex-atomic-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static std::string Slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
};

TEST_F(AtomicFileTest, writeCreatesThenReplacesWhole_andLeavesNoTemporaryFile) {
    std::string error;
    fs::path file = dir / "saveData.dat";
    ASSERT_TRUE(WriteFileAtomically(file, Bytes("first version, longer"), error)) << error;
    ASSERT_TRUE(WriteFileAtomically(file, Bytes("second"), error)) << error;
    EXPECT_EQ(Slurp(file), "second");
    EXPECT_FALSE(fs::exists(AtomicTempPath(file)));
}

TEST_F(AtomicFileTest, writeFailingHalfWay_leavesTheOldFileIntact) {
    fs::path file = dir / "saveData.dat";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, Bytes("the old save"), error));
    // A child process that may write only 4096 bytes per file: the write of a
    // larger file fails in the middle, as on a full disk.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Going past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; once it
        // is ignored, the write call fails with an error that can be reported.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<std::uint8_t> big(100000, 'x');
        std::string childError;
        bool ok = WriteFileAtomically(file, big, childError);
        // _exit skips atexit handlers and the test framework's remaining work, which belong to the
        // parent. Code 3 reports the expected failure; a child killed by a signal would fail the
        // WIFEXITED check instead.
        _exit(ok ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "the write must report its failure";
    EXPECT_EQ(Slurp(file), "the old save");
    EXPECT_FALSE(fs::exists(AtomicTempPath(file))) << "the failed write cleans up";
}

TEST_F(AtomicFileTest, writeThatCannotCreateItsTemporaryFile_failsAndKeepsTheOldFile) {
    fs::path file = dir / "saveData.dat";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, Bytes("kept"), error));
    // A non-empty directory sits on the temporary path, so no file can be opened there and a plain
    // remove cannot clear it.
    fs::create_directories(AtomicTempPath(file) / "blocker");
    EXPECT_FALSE(WriteFileAtomically(file, Bytes("lost"), error));
    EXPECT_NE(error.find("saveData.dat.tmp"), std::string::npos) << error;
    EXPECT_EQ(Slurp(file), "kept");
}

TEST_F(AtomicFileTest, keepAside_neverOverwrites_andReadRefusesOversizedFiles) {
    DataFolder folder(dir);
    std::string error;
    ASSERT_TRUE(folder.Write("saveData.dat", Bytes("bad one"), error));
    ASSERT_TRUE(folder.Write("saveData.dat.bad-1", Bytes("older bad one"), error));
    auto aside = folder.KeepAside("saveData.dat", error);
    ASSERT_TRUE(aside) << error;
    // Suffix 1 is taken, so the name moves on to 2.
    EXPECT_EQ(*aside, "saveData.dat.bad-2");
    EXPECT_EQ(Slurp(dir / "saveData.dat.bad-1"), "older bad one");
    EXPECT_EQ(Slurp(dir / "saveData.dat.bad-2"), "bad one");
    EXPECT_FALSE(folder.Exists("saveData.dat"));

    ASSERT_TRUE(folder.Write("big", std::vector<std::uint8_t>(100, 1), error));
    // The limit is inclusive: 100 bytes are refused at 99 and accepted at 100.
    EXPECT_FALSE(folder.Read("big", 99, error));
    EXPECT_NE(error.find("100 bytes"), std::string::npos) << error;
    EXPECT_EQ(folder.Read("big", 100, error)->size(), 100u);
}

TEST(DataFolderChoice, commandLineBeatsEnvironmentBeatsPlatform) {
    struct Row {
        const char* commandLine;
        const char* environment;
        const char* expected;
    } rows[] = {
        {"/cli", "/env", "/cli"},
        {"", "/env", "/env"},
        {"", "", "/platform"},
        {"", nullptr, "/platform"},
    };
    // An empty command line or environment string counts as not given, just like a null
    // environment pointer, so rows three and four both fall back to the platform path.
    for (const Row& r : rows)
        EXPECT_EQ(ChooseDataFolder(r.commandLine, r.environment, "/platform"), fs::path(r.expected));
}

} // namespace
} // namespace vx
