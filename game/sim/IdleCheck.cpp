/*
 * Runs each level file with no actions and prints a table row of its outcome. LevelFiles expands
 * the paths, SimRunner plays each file, and Main counts unexpected wins and unusable files to form
 * the exit code.
 */
#include "game/sim/IdleCheck.h"

#include <algorithm>
#include <cstdio>

#include "game/sim/SimRunner.h"

namespace vx {

std::vector<std::filesystem::path> IdleCheck::LevelFiles(const std::vector<std::string>& paths) {
    std::vector<std::filesystem::path> files;
    for (const std::string& p : paths) {
        // A path that is not a folder is taken as it stands, whatever its extension.
        if (!std::filesystem::is_directory(p)) {
            files.emplace_back(p);
            continue;
        }
        std::vector<std::filesystem::path> inside;
        for (const auto& e : std::filesystem::directory_iterator(p))
            if (e.is_regular_file() && e.path().extension() == ".json") inside.push_back(e.path());
        // Directory iteration has no fixed order; sorting keeps the table the same from run to
        // run. Files of one folder stay together, in the place where the folder was named.
        std::sort(inside.begin(), inside.end());
        files.insert(files.end(), inside.begin(), inside.end());
    }
    return files;
}

int IdleCheck::Main(const std::vector<std::string>& paths, const std::vector<std::string>& allowed,
                    const std::filesystem::path& contentRoot, std::ostream& out, std::ostream& err) {
    int won = 0, unusable = 0;
    char line[256];
    std::snprintf(line, sizeof line, "%-32s %-10s %8s\n", "test", "no actions", "seconds");
    out << line;
    for (const auto& file : LevelFiles(paths)) {
        // A level file stands in for the catalogue test of its name, as the game loads it.
        const std::string name = file.stem().string();
        SimOptions o;
        o.level = file.string();
        o.asTest = name;
        o.contentRoot = contentRoot;
        o.maxSeconds = MAX_SECONDS;
        std::string error;
        const auto result = SimRunner::Run(o, nullptr, nullptr, error);
        // A file that cannot be run does not stop the check: the remaining levels still get their
        // rows.
        if (!result) {
            err << error << "\n";
            ++unusable;
            continue;
        }
        // The file's stem is what counts: "levels/Intro.json" is allowed by the name "Intro".
        const bool mayWin = std::find(allowed.begin(), allowed.end(), name) != allowed.end();
        const bool bad = result->outcome == "win" && !mayWin;
        if (bad) ++won;
        std::snprintf(line, sizeof line, "%-32s %-10s %8.2f%s\n", name.c_str(), result->outcome.c_str(),
                      result->gameSeconds, bad ? "  won by itself" : "");
        out << line;
    }
    // Unusable input outranks a win: with one of each, the result is 2.
    if (unusable) return 2;
    return won == 0 ? 0 : 1;
}

} // namespace vx
