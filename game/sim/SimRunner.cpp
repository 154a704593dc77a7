#include "game/sim/SimRunner.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>

#include "engine/core/World.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/serial/DataFolder.h"
#include "engine/world/Camera.h"
#include "game/level/Blueprint.h"
#include "game/level/Generator.h"
#include "game/level/Level.h"
#include "game/level/LevelSceneSource.h"
#include "game/sim/Replay.h"
#include "game/sim/SimObserver.h"
#include "game/sim/SimScreens.h"

namespace vx {

namespace {

constexpr double FRAME_SECONDS = 0.02;

/// A data folder that lives as long as the run.
struct TemporaryFolder {
    std::filesystem::path path;
    TemporaryFolder() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() /
               ("vornex-sim-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TemporaryFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

bool IsPath(const std::string& level) {
    return level.find('/') != std::string::npos || level.ends_with(".json");
}

/// A relative level path as given, else beside the content folder (replays name
/// "content/levels/…" from the repository's top) or inside it.
std::string ResolveLevelFile(const std::string& level, const std::filesystem::path& contentRoot) {
    const std::filesystem::path given(level);
    if (given.is_absolute() || std::filesystem::is_regular_file(given) || contentRoot.empty()) return level;
    for (const auto& base : {contentRoot.parent_path(), contentRoot})
        if (std::filesystem::is_regular_file(base / given)) return (base / given).string();
    return level;
}

/// Stand-ins for the screens and bar a level lacks, so that the run can see its outcome.
void CompleteLevel(Level& level, World& world) {
    SceneObject& root = level.Object();
    if (!level.winCanvas || !level.winCanvas->GetComponent<WinScreen>()) {
        SceneObject* o = world.CreateObject("SimWinScreen", &root);
        o->AddComponent<SimWinScreen>();
        level.winCanvas = o;
    }
    if (!root.GetComponentInChildren<FailResetMenu>(true))
        world.CreateObject("SimFailMenu", &root)->AddComponent<SimFailMenu>();
    if (!level.blueprintToggles || !level.blueprintToggles->GetComponent<UpgradeToggleBar>()) {
        SceneObject* o = world.CreateObject("SimToggles", &root);
        o->AddComponent<SimToggles>();
        level.blueprintToggles = o;
    }
}

struct Controls {
    HeadlessDriver& driver;
    Level& level;
    bool paused = false, stepping = false;

    void Pause(bool on) {
        Time& t = driver.GetEngine().GetTime();
        paused = on;
        t.SetTimeScale(on ? 0 : 1);
        t.SetFixedDeltaTime(on ? 0 : Time::DEFAULT_STEP);
        if (Generator* g = level.generator.Get()) on ? g->ShowSettleMarkers() : g->HideSettleMarkers();
    }
    /// Applies one action; false with `error` set when it cannot be carried out.
    bool Apply(const ReplayAction& a, std::string& error) {
        Time& t = driver.GetEngine().GetTime();
        if (a.kind == "select") {
            if (auto* bar =
                    level.blueprintToggles ? level.blueprintToggles->GetComponent<SimToggles>() : nullptr)
                bar->selected = a.value.get<int>();
        } else if (a.kind == "touch") {
            if (!level.mainCamera) return error = "the level has no main camera to touch through", false;
            const Vec3 s =
                level.mainCamera->WorldToScreenPoint({a.value[0].get<float>(), a.value[1].get<float>(), 0});
            driver.SetTouches({Touch{0, TouchPhase::BEGAN, {s.x, s.y}, {}}});
        } else if (a.kind == "deploy") {
            level.DoMonoSpawn(a.value.get<int>());
        } else if (a.kind == "discard") {
            if (Generator* g = level.generator.Get())
                for (const Ref<Blueprint>& b : g->activeBlueprints)
                    if (b) b->SetDiscard();
        } else if (a.kind == "pause") {
            Pause(!paused);
        } else if (a.kind == "step") {
            if (paused) t.SetTimeScale(1), t.SetFixedDeltaTime(Time::DEFAULT_STEP), stepping = true;
        } else if (a.kind == "fastForward") {
            if (!paused) t.SetTimeScale(a.value.get<bool>() ? level.fastForwardMult : 1);
        } else if (a.kind == "command") {
            return error = "command buttons are not part of this build", false;
        }
        return true; // "zoom" changes nothing the simulation sees
    }
    void AfterFrame() {
        if (!stepping) return;
        stepping = false;
        Pause(true);
    }
};

} // namespace

std::string SimResult::SummaryLine() const {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", gameSeconds);
    std::ostringstream line;
    line << R"({"outcome": ")" << outcome << R"(", "frames": )" << frames << R"(, "steps": )" << steps
         << R"(, "gameSeconds": )" << seconds << R"(, "released": )" << released << R"(, "exitsClosed": )"
         << exitsClosed << R"(, "exits": )" << exits << "}";
    return line.str();
}

std::optional<SimResult> SimRunner::Run(const SimOptions& o, const Replay* replay, std::ostream* out,
                                        std::string& error) {
    HeadlessDriver::Options d;
    d.contentRoot = o.contentRoot;
    d.seed = o.seed ? *o.seed : (replay ? replay->seed : 1u);
    d.frameSeconds = FRAME_SECONDS;
    HeadlessDriver driver(d);
    Engine& engine = driver.GetEngine();
    std::optional<TemporaryFolder> fresh;
    if (o.dataDir.empty()) fresh.emplace();
    engine.Provide(
        std::make_unique<DataFolder>(o.dataDir.empty() ? fresh->path : std::filesystem::path(o.dataDir)));

    const bool file = IsPath(o.level);
    const std::string levelFile = file ? ResolveLevelFile(o.level, o.contentRoot) : std::string();
    if (file && !std::filesystem::is_regular_file(levelFile))
        return error = o.level + ": no such level file", std::nullopt;
    if (!LevelSceneSource::StartScene(engine, file ? "" : o.level, levelFile, o.asTest)) {
        for (const std::string& m : engine.Log().Messages())
            error += (error.empty() ? "" : "\n") + m;
        if (error.empty()) error = o.level + ": the level did not load";
        return std::nullopt;
    }
    Level* level = engine.GetWorld().FindComponent<Level>();
    if (!level) return error = o.level + ": the scene has no level", std::nullopt;
    CompleteLevel(*level, engine.GetWorld());
    auto* observer = engine.AddSystem(std::make_unique<SimObserver>(*level, out, o.trace));
    auto* win = level->winCanvas->GetComponent<SimWinScreen>();
    auto* fail = level->Object().GetComponentInChildren<SimFailMenu>(true);

    Controls controls{driver, *level};
    std::size_t next = 0;
    SimResult r;
    const Time& time = engine.GetTime();
    const double start = time.TimeSinceStart();
    for (long frame = 0;; ++frame) {
        if (win && win->shown)
            r.outcome = "win";
        else if (fail && fail->opened)
            r.outcome = "fail";
        if (r.outcome != "undecided" || time.TimeSinceStart() - start >= o.maxSeconds) break;
        // Game time stands still while the level is covered or paused: real time bounds the run too.
        if (static_cast<double>(frame) * FRAME_SECONDS >= 2 * o.maxSeconds + 10) break;
        while (replay && next < replay->actions.size() && replay->actions[next].frame <= frame)
            if (!controls.Apply(replay->actions[next++], error)) return std::nullopt;
        driver.Frame();
        controls.AfterFrame();
        ++r.frames;
    }
    if (r.outcome != "undecided") observer->LevelEvent(engine, r.outcome.c_str());
    r.steps = static_cast<long>(time.StepCount());
    r.gameSeconds = time.TimeSinceStart() - start;
    r.released = observer->Released();
    r.exitsClosed = observer->ExitsClosed();
    r.exits = observer->Exits();
    return r;
}

int SimRunner::Main(const SimOptions& o, std::ostream& out, std::ostream& err) {
    std::optional<Replay> replay;
    std::string error;
    if (!o.replay.empty() && !(replay = Replay::Read(o.replay, error))) return err << error << "\n", 2;
    if (!o.expect.empty() && o.expect != "win" && o.expect != "fail")
        return err << "--expect takes win or fail, not \"" << o.expect << "\"\n", 2;
    auto result = Run(o, replay ? &*replay : nullptr, &out, error);
    if (!result) return err << error << "\n", 2;
    out << result->SummaryLine() << "\n";
    if (o.expect.empty()) return 0;
    return result->outcome == o.expect ? 0 : 1;
}

namespace {

/// The solution files named by the arguments: files as they are, folders by their *.json.
std::vector<std::filesystem::path> SolutionFiles(const std::vector<std::string>& paths) {
    std::vector<std::filesystem::path> files;
    for (const std::string& p : paths) {
        if (!std::filesystem::is_directory(p)) {
            files.emplace_back(p);
            continue;
        }
        std::vector<std::filesystem::path> inside;
        for (const auto& e : std::filesystem::recursive_directory_iterator(p))
            if (e.path().extension() == ".json") inside.push_back(e.path());
        std::sort(inside.begin(), inside.end());
        files.insert(files.end(), inside.begin(), inside.end());
    }
    return files;
}

/// Levels without a solution, for a solutions folder that lies beside content/levels.
std::vector<std::string> Unsolved(const std::vector<std::string>& paths,
                                  const std::vector<std::string>& solved) {
    std::vector<std::string> missing;
    for (const std::string& p : paths) {
        const auto levels = std::filesystem::path(p).parent_path() / "levels";
        if (!std::filesystem::is_directory(p) || !std::filesystem::is_directory(levels)) continue;
        for (const auto& e : std::filesystem::directory_iterator(levels)) {
            const std::string name = e.path().stem().string();
            if (e.path().extension() == ".json" &&
                std::find(solved.begin(), solved.end(), name) == solved.end())
                missing.push_back(name);
        }
    }
    std::sort(missing.begin(), missing.end());
    return missing;
}

} // namespace

int SimRunner::Verify(const std::vector<std::string>& paths, const std::filesystem::path& contentRoot,
                      std::ostream& out, std::ostream& err) {
    int failures = 0;
    std::vector<std::string> solved;
    char line[256];
    std::snprintf(line, sizeof line, "%-32s %-10s %8s %8s\n", "test", "outcome", "frames", "seconds");
    out << line;
    for (const auto& file : SolutionFiles(paths)) {
        std::string error;
        auto replay = Replay::Read(file.string(), error);
        std::optional<SimResult> result;
        if (replay) {
            SimOptions o;
            o.level = replay->test;
            o.contentRoot = contentRoot;
            result = Run(o, &*replay, nullptr, error);
        }
        if (!result) {
            err << error << "\n";
            ++failures;
            continue;
        }
        solved.push_back(replay->test);
        if (result->outcome != "win") ++failures;
        std::snprintf(line, sizeof line, "%-32s %-10s %8ld %8.2f\n", replay->test.c_str(),
                      result->outcome.c_str(), result->frames, result->gameSeconds);
        out << line;
    }
    for (const std::string& name : Unsolved(paths, solved)) {
        std::snprintf(line, sizeof line, "%-32s %-10s\n", name.c_str(), "no solution");
        out << line;
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}

} // namespace vx
