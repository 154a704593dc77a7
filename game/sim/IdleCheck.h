#pragma once
// The check that a level needs its player: every level file in a folder (not its
// sub-folders) is run with no actions at all, and none of them may be won. A few
// lessons that show a rule at work are allowed to win by themselves; they are
// named by the caller. A run that neither wins nor fails within the time limit
// counts as not won: blueprints left pacing or stalled never finish a test.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace vx {

class IdleCheck {
public:
    /// Game seconds an idle run is given: longer than any level takes to release
    /// all its blueprints and walk them to an exit.
    static constexpr double MAX_SECONDS = 60;

    /// The level files to check: the files named, and the *.json directly in the folders named.
    static std::vector<std::filesystem::path> LevelFiles(const std::vector<std::string>& paths);
    /// Runs every level of `paths` without actions; a table on `out`; 0 when none
    /// but those in `allowed` (by test name) is won, 1 otherwise, 2 for unusable input.
    static int Main(const std::vector<std::string>& paths, const std::vector<std::string>& allowed,
                    const std::filesystem::path& contentRoot, std::ostream& out, std::ostream& err);
};

} // namespace vx
