#pragma once
// The headless level runner behind vornex-sim: runs one level scene in the
// headless driver at 0.02 s of real time per frame, applies a replay's actions
// as touches on the level's own controls, reports events as JSON lines (and the
// win screen's unlock announcements and scene changes) and ends with a summary
// line once the win screen is reached, the fail menu opens or the time limit of
// game time has passed; a replay with actions left after the outcome goes on
// (pressing the win screen's buttons) until its last action is done and no
// scene change is under way. Verify runs solution replays.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vx {

struct Replay;

struct SimOptions {
    std::string level;  // a catalogue test name, or a path to a level file
    std::string asTest; // the catalogue test a level file stands in for
    std::string replay; // a replay file, or ""
    std::optional<unsigned> seed;
    double maxSeconds = 600; // game time
    bool trace = false;
    std::string expect;  // "", "win" or "fail"
    std::string dataDir; // "" for a fresh temporary save
    std::filesystem::path contentRoot;
};

struct SimResult {
    std::string outcome = "undecided"; // "win", "fail" or "undecided"
    long frames = 0, steps = 0;
    double gameSeconds = 0;
    int released = 0, exitsClosed = 0, exits = 0;
    std::string scene; // the scene at the end (the replay may leave the level through the win screen)
    std::vector<std::string> saveErrors; // every write of the save that failed, with its reason
    std::string SummaryLine() const;
};

class SimRunner {
public:
    /// vornex-sim LEVEL ...: 0, or with an expectation 0 when it is met and 1
    /// otherwise; 2 for unusable input or a save that could not be written (the
    /// reason on `err`).
    static int Main(const SimOptions& options, std::ostream& out, std::ostream& err);
    /// vornex-sim --verify: every solution replay against its level, spread over
    /// the cores (SpreadRuns.h); a table on `out`, in the order of the files; 0
    /// when every one wins (and, for a solutions folder beside a levels folder,
    /// every level has one); 2 when the paths hold no solution at all. `processes`
    /// bounds the processes the runs are spread over (0: one per core; 1: all in
    /// this process, as a soak needs).
    static int Verify(const std::vector<std::string>& paths, const std::filesystem::path& contentRoot,
                      std::ostream& out, std::ostream& err, unsigned processes = 0);
    /// One run; nothing, with `error` set, when the level or the input is unusable.
    static std::optional<SimResult> Run(const SimOptions& options, const Replay* replay, std::ostream* out,
                                        std::string& error);
};

} // namespace vx
