// The headless level runner: plays a level, or checks solution replays.
//
//   vornex-sim LEVEL [--as TEST_NAME] [--replay FILE] [--seed N] [--max-seconds S] [--trace]
//              [--expect win|fail] [--data-dir DIR]
//   vornex-sim --verify DIR_OR_FILES... [--repeat-for SECONDS]
//   vornex-sim --idle DIR_OR_FILES... [--may-win TEST_NAME...]

#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>

#include "app/BuildInfo.h"
#include "app/CommandLine.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/FreedMemory.h"
#include "game/sim/IdleCheck.h"
#include "game/sim/SimRunner.h"

// Turns the command line into one of three kinds of run and returns that run's result as the exit
// code. Verification is looked at first, then the idle check, then a single level, so the earlier
// one wins when several are given. They share the content root, while the other simulation options
// reach the single-level run alone.
int main(int argc, char** argv) {
    vx::KeepLittleFreedMemory();
    CLI::App app{"vornex-sim: run a level headless, with a replay, and report what happens."};
    app.set_version_flag("--version", std::string("vornex-sim ") + vx::build::VERSION);
    vx::SimOptions o;
    std::vector<std::string> verify, idle, mayWin;
    unsigned seed = 0;
    std::string content;
    app.add_option("level", o.level, "A catalogue test name or a level file");
    app.add_option("--as", o.asTest,
                   "The catalogue test a level file stands in for (default XTests_Primary_Easy_1)");
    app.add_option("--replay", o.replay, "A replay file of actions");
    // The option is kept as well as its value, because seed is 0 both when left out and when given
    // as 0.
    auto* seedOption =
        app.add_option("--seed", seed, "Seed for the random numbers (default: the replay's, else 1)")
            ->check(vx::NonNegativeNumber);
    app.add_option("--max-seconds", o.maxSeconds, "Give up after this much game time")
        ->capture_default_str()
        ->check(vx::NonNegativeNumber);
    app.add_flag("--trace", o.trace, "One line per blueprint after every simulation step");
    app.add_option("--expect", o.expect, "Exit 0 only for this outcome: win or fail");
    app.add_option("--data-dir", o.dataDir, "Play with the save in this folder (default: a fresh one)");
    app.add_option("--verify", verify, "Run every solution replay in these folders or files")
        ->expected(1, -1);
    app.add_option("--idle", idle, "Run every level in these folders or files with no actions; none may win")
        ->expected(1, -1);
    app.add_option("--may-win", mayWin, "Tests that --idle lets win by themselves (lessons that play alone)")
        ->expected(1, -1);
    app.add_option("--content", content, "The content folder");
    double repeatFor = 0;
    app.add_option("--repeat-for", repeatFor,
                   "With --verify: verify again until this many seconds of real time have passed (a soak)")
        ->check(vx::NonNegativeNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version arrive as ParseErrors as well, with an exit code of 0; other codes
        // become 2.
        return app.exit(e) == 0 ? 0 : 2;
    }
    o.contentRoot = content.empty() ? vx::FindContentRoot(argv[0], vx::build::INSTALLED_CONTENT)
                                    : std::filesystem::path(content);
    // True when --seed was on the command line, so an explicit 0 is passed on, while without it
    // o.seed keeps its default.
    if (*seedOption) o.seed = seed;
    if (!verify.empty()) {
        // A steady clock, so that a change to the system time cannot cut a soak short or stretch
        // it.
        const auto start = std::chrono::steady_clock::now();
        int code = 0;
        // A soak keeps every run in this one process, so that what a run leaves behind shows.
        const unsigned processes = repeatFor > 0 ? 1 : 0;
        // The time is looked at between runs, not during one: with --repeat-for 10 and runs of 4
        // seconds, the third starts at 8 and ends at 12. With the default of 0 the body runs once.
        // The first code other than 0 ends the loop and is returned.
        do
            code = vx::SimRunner::Verify(verify, o.contentRoot, std::cout, std::cerr, processes);
        while (code == 0 &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < repeatFor);
        return code;
    }
    if (!idle.empty()) return vx::IdleCheck::Main(idle, mayWin, o.contentRoot, std::cout, std::cerr);
    if (o.level.empty()) {
        std::cerr << "vornex-sim: name a level (a test name or a level file), or use --verify\n";
        return 2;
    }
    return vx::SimRunner::Main(o, std::cout, std::cerr);
}
