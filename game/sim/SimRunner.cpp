#include "game/sim/SimRunner.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>

#include "engine/assets/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/platform/sdl/SdlText.h"
#include "engine/serial/DataFolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Camera.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/blueprints/SecurityBlueprint.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Generator.h"
#include "game/level/file/LevelSceneSource.h"
#include "game/services/TransitionCanvas.h"
#include "game/sim/Replay.h"
#include "game/sim/SimFingers.h"
#include "game/sim/SimObserver.h"
#include "game/sim/SimScreens.h"
#include "game/sim/SpreadRuns.h"
#include "game/story/triggers/DialogueTrigger.h"
#include "game/ui/bars/BlueprintButton.h"
#include "game/ui/bars/BlueprintButtons.h"
#include "game/ui/bars/BlueprintToggle.h"
#include "game/ui/bars/BlueprintToggles.h"
#include "game/ui/bars/CommandButton.h"
#include "game/ui/bars/CommandButtons.h"
#include "game/ui/bars/DiscardButton.h"
#include "game/ui/menu/MenuCanvas.h"
#include "game/ui/win/WinCanvas.h"

namespace vx {

namespace {

constexpr double FRAME_SECONDS = 0.02;
constexpr int SCREEN_WIDTH = 1920, SCREEN_HEIGHT = 1080;
/// After the last action the run goes on for a second, so that what it set off
/// (a panel closing, the next unlock's message, a scene change starting) is seen.
constexpr long SETTLE_FRAMES = 50;

/// The run's data folder, noting every write that fails (a full disk, a
/// read-only folder): the game goes on, but the run must not pass as saved.
struct WatchedFolder : DataFolder {
    using DataFolder::DataFolder;
    std::vector<std::string> failures;
    bool Write(std::string_view name, const std::vector<std::uint8_t>& bytes, std::string& error) override {
        if (DataFolder::Write(name, bytes, error)) return true;
        std::string failure = FilePath(name).string() + ": progress not saved: " + error;
        if (failures.empty() || failures.back() != failure) failures.push_back(std::move(failure));
        return false;
    }
};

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

/// Stand-ins for the screens and bar a level lacks, so that the run can see its outcome;
/// no story talk.
void CompleteLevel(Level& level, World& world) {
    SceneObject& root = level.Object();
    // Story talk is no part of a level's rules: the run plays the level as a
    // player who has heard every opening line already would.
    for (DialogueTrigger* trigger : world.FindComponents<DialogueTrigger>(true))
        world.RemoveNow(&trigger->Object());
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

/// The replay's hands: every action is a touch on the screen where a player
/// would put a finger (a control of the level's UI, or a point of the play
/// field), so it goes through the same input path and rules as a player's.
/// Levels without the on-screen control an action needs (test scenes) get the
/// stand-in's way where there is one, else the action is refused.
struct Controls {
    HeadlessDriver& driver;
    Ref<Level> level;
    SimFingers fingers;

    bool TapControl(const SceneObject* control, const char* what, std::string& error) {
        Vec2 at;
        if (!control || !SimFingers::ScreenCentre(*control, at))
            return error = std::string("the level has no ") + what + " to press", false;
        fingers.Tap(at);
        return true;
    }
    /// The first active UI control of that name in the scene, front-most canvas last.
    SceneObject* Named(const std::string& name) const {
        return SimFingers::FindControl(driver.GetWorld(), name);
    }
    template <class Bar, class Item>
    const SceneObject* Item_(const Ref<SceneObject>& barObject, std::vector<Ref<Item>> Bar::*items,
                             int Item::*index, int wanted) const {
        const Bar* bar = barObject ? barObject->GetComponent<Bar>() : nullptr;
        if (!bar) return nullptr;
        for (const Ref<Item>& item : bar->*items)
            if (item && (*item).*index == wanted) return &item->Object();
        return nullptr;
    }

    /// Applies one action; false with `error` set when it cannot be carried out.
    bool Apply(const ReplayAction& a, std::string& error) {
        Level* l = level.Get();
        if (!l) return error = "the level is gone", false;
        const std::string label = a.kind + " " + a.value.dump();
        if (a.kind == "select") {
            const int i = a.value.get<int>();
            if (auto* sim = l->blueprintToggles ? l->blueprintToggles->GetComponent<SimToggles>() : nullptr)
                return sim->selected = i, true;
            return TapControl(
                Item_(l->blueprintToggles, &BlueprintToggles::toggles, &BlueprintToggle::upgradeIndex, i),
                ("upgrade toggle for " + label).c_str(), error);
        }
        if (a.kind == "touch") {
            if (!l->mainCamera) return error = "the level has no main camera to touch through", false;
            const Vec3 s =
                l->mainCamera->WorldToScreenPoint({a.value[0].get<float>(), a.value[1].get<float>(), 0});
            fingers.Tap({s.x, s.y});
            return true;
        }
        if (a.kind == "deploy")
            return TapControl(Item_(l->blueprintButtons, &BlueprintButtons::buttons,
                                    &BlueprintButton::blueprintIndex, a.value.get<int>()),
                              ("deploy button for " + label).c_str(), error);
        if (a.kind == "discard") {
            const auto* bar =
                l->blueprintButtons ? l->blueprintButtons->GetComponent<BlueprintButtons>() : nullptr;
            const SceneObject* button = bar && bar->discardButton ? &bar->discardButton->Object() : nullptr;
            return TapControl(button ? button : l->discardButton.Get(), "discard button", error);
        }
        if (a.kind == "command") {
            const int i = a.value.get<int>();
            if (i < 0 || i >= l->securityCommands)
                return error = "command " + std::to_string(i) + " is not offered by this level", false;
            if (!l->commandButtons || !l->commandButtons->GetComponent<CommandButtons>()) {
                // No command bar (a test scene): the security blueprint takes the command as from its button.
                SceneObject* g = l->generator ? &l->generator->Object() : nullptr;
                if (auto* b = g ? g->GetComponentInChildren<SecurityBlueprint>() : nullptr) b->SetCommand(i);
                return true;
            }
            return TapControl(
                Item_(l->commandButtons, &CommandButtons::commands, &CommandButton::commandIndex, i),
                ("command button for " + label).c_str(), error);
        }
        if (a.kind == "pause") return TapControl(l->pauseButton.Get(), "pause button", error);
        if (a.kind == "step") return TapControl(l->speedUpButton.Get(), "step button", error);
        if (a.kind == "zoom") return TapControl(l->zoomButton.Get(), "zoom button", error);
        if (a.kind == "fastForward") {
            if (!a.value.get<bool>()) return fingers.Release("fastForward"), true;
            Vec2 at;
            if (!l->speedUpButton || !SimFingers::ScreenCentre(*l->speedUpButton, at))
                return error = "the level has no fast-forward button to hold", false;
            fingers.Hold("fastForward", at);
            return true;
        }
        if (a.kind == "press") {
            const std::string name = a.value.get<std::string>();
            if (SceneObject* control = Named(name)) return TapControl(control, name.c_str(), error);
            return error = "nothing named \"" + name + "\" is on the screen to press", false;
        }
        return error = "unknown action " + a.kind, false;
    }
    /// The touches of the coming frame.
    void BeforeFrame() { driver.SetTouches(fingers.NextFrame()); }
};

} // namespace

std::string SimResult::SummaryLine() const {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", gameSeconds);
    std::ostringstream line;
    line << R"({"outcome": ")" << outcome << R"(", "frames": )" << frames << R"(, "steps": )" << steps
         << R"(, "gameSeconds": )" << seconds << R"(, "released": )" << released << R"(, "exitsClosed": )"
         << exitsClosed << R"(, "exits": )" << exits << R"(, "scene": ")" << scene << R"("})";
    return line.str();
}

std::optional<SimResult> SimRunner::Run(const SimOptions& o, const Replay* replay, std::ostream* out,
                                        std::string& error) {
    HeadlessDriver::Options d;
    d.contentRoot = o.contentRoot;
    d.seed = o.seed ? *o.seed : (replay ? replay->seed : 1u);
    d.frameSeconds = FRAME_SECONDS;
    d.width = SCREEN_WIDTH, d.height = SCREEN_HEIGHT;
    HeadlessDriver driver(d);
    Engine& engine = driver.GetEngine();
    // The controls are pressed where they are drawn: the UI and its text are laid out as in the game.
    InstallSdlText(engine);
    InstallUi(engine);
    std::optional<TemporaryFolder> fresh;
    if (o.dataDir.empty()) fresh.emplace();
    auto watched =
        std::make_unique<WatchedFolder>(o.dataDir.empty() ? fresh->path : std::filesystem::path(o.dataDir));
    const WatchedFolder* folder = watched.get();
    engine.Provide<DataFolder>(std::move(watched));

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
    Ref<SimWinScreen> simWin = level->winCanvas->GetComponent<SimWinScreen>();
    Ref<SimFailMenu> simFail = level->Object().GetComponentInChildren<SimFailMenu>(true);
    Ref<SceneObject> winObject = level->winCanvas;
    Ref<MenuCanvas> menu = level->Object().GetComponentInChildren<MenuCanvas>(true);
    Ref<TransitionCanvas> transition =
        level->transitionCanvas ? level->transitionCanvas->GetComponent<TransitionCanvas>() : nullptr;
    if (WinCanvas* screen = winObject ? winObject->GetComponent<WinCanvas>() : nullptr)
        screen->onUnlockAnnounced = [&engine, out](const Unlockable& u) {
            if (out)
                *out << R"({"event": "unlock", "frame": )" << engine.GetTime().FrameCount()
                     << R"(, "name": ")" << u.name << R"("})"
                     << "\n";
        };

    Controls controls{driver, level, {}};
    std::size_t next = 0;
    SimResult r;
    const Time& time = engine.GetTime();
    const double start = time.TimeSinceStart();
    std::string scene = engine.Scenes().ActiveSceneName();
    auto decided = [&] {
        if ((simWin && simWin->shown) || (!simWin && winObject && winObject->ActiveInHierarchy()))
            return "win";
        if ((simFail && simFail->opened) ||
            (menu && menu->failResetButton && menu->failResetButton->ActiveInHierarchy() &&
             menu->Object().ActiveInHierarchy()))
            return "fail";
        return "undecided";
    };
    auto actionsLeft = [&] { return replay && next < replay->actions.size(); };
    long lastAction = -SETTLE_FRAMES;
    for (long frame = 0;; ++frame) {
        if (r.outcome == "undecided" && (r.outcome = decided()) != "undecided") {
            observer->LevelEvent(engine, r.outcome.c_str());
            r.gameSeconds = time.TimeSinceStart() - start;
            r.steps = static_cast<long>(time.StepCount());
            r.exitsClosed = observer->ExitsClosed();
        }
        // After the outcome the replay may go on (the win screen's buttons); the run
        // ends once its last action is done and no scene change is under way.
        const bool settled = !actionsLeft() && controls.fingers.Idle() &&
                             frame >= lastAction + SETTLE_FRAMES &&
                             !(transition && transition->Transitioning());
        if (r.outcome != "undecided" && settled) break;
        if (r.outcome == "undecided" && time.TimeSinceStart() - start >= o.maxSeconds) break;
        // Game time stands still while the level is covered or paused: real time bounds the run too.
        if (static_cast<double>(frame) * FRAME_SECONDS >= 2 * o.maxSeconds + 10) break;
        while (actionsLeft() && replay->actions[next].frame <= frame) {
            if (!controls.Apply(replay->actions[next++], error)) return std::nullopt;
            lastAction = frame;
        }
        controls.BeforeFrame();
        driver.Frame();
        ++r.frames;
        if (engine.Scenes().ActiveSceneName() != scene) {
            scene = engine.Scenes().ActiveSceneName();
            if (out)
                *out << R"({"event": "scene", "frame": )" << time.FrameCount() << R"(, "name": ")" << scene
                     << R"("})"
                     << "\n";
            controls.level = engine.GetWorld().FindComponent<Level>();
        }
    }
    if (r.outcome == "undecided") {
        r.gameSeconds = time.TimeSinceStart() - start;
        r.steps = static_cast<long>(time.StepCount());
        r.exitsClosed = observer->ExitsClosed();
    }
    r.scene = scene;
    r.saveErrors = folder->failures;
    r.released = observer->Released();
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
    for (const std::string& failure : result->saveErrors)
        err << failure << "\n";
    if (!result->saveErrors.empty()) return 2;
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
                      std::ostream& out, std::ostream& err, unsigned processes) {
    const std::vector<std::filesystem::path> files = SolutionFiles(paths);
    // Each replay in a process of its own, spread over the cores; an answer is
    // "E" and the error, or "R" and the test, outcome, frames and game seconds.
    const std::vector<std::string> answers = SpreadRuns(
        files.size(),
        [&](std::size_t i) {
            std::string error;
            auto replay = Replay::Read(files[i].string(), error);
            std::optional<SimResult> result;
            if (replay) {
                SimOptions o;
                o.level = replay->test;
                o.contentRoot = contentRoot;
                result = Run(o, &*replay, nullptr, error);
            }
            if (!result) return "E" + error;
            char line[64];
            std::snprintf(line, sizeof line, "\n%ld\n%.2f", result->frames, result->gameSeconds);
            return "R" + replay->test + "\n" + result->outcome + line;
        },
        processes);
    int failures = 0;
    std::vector<std::string> solved;
    char line[256];
    std::snprintf(line, sizeof line, "%-32s %-10s %8s %8s\n", "test", "outcome", "frames", "seconds");
    out << line;
    for (const std::string& answer : answers) {
        if (answer.empty() || answer[0] != 'R') {
            err << (answer.empty() ? std::string("a run gave no answer") : answer.substr(1)) << "\n";
            ++failures;
            continue;
        }
        std::istringstream fields(answer.substr(1));
        std::string test, outcome, frames, seconds;
        std::getline(fields, test), std::getline(fields, outcome), std::getline(fields, frames),
            std::getline(fields, seconds);
        solved.push_back(test);
        if (outcome != "win") ++failures;
        std::snprintf(line, sizeof line, "%-32s %-10s %8s %8s\n", test.c_str(), outcome.c_str(),
                      frames.c_str(), seconds.c_str());
        out << line;
    }
    const std::vector<std::string> unsolved = Unsolved(paths, solved);
    for (const std::string& name : unsolved) {
        std::snprintf(line, sizeof line, "%-32s %-10s\n", name.c_str(), "no solution");
        out << line;
        ++failures;
    }
    if (files.empty() && unsolved.empty()) {
        err << "--verify: no solution replays (*.json) in";
        for (const std::string& p : paths)
            err << " " << p;
        err << "\n";
        return 2;
    }
    return failures == 0 ? 0 : 1;
}

} // namespace vx
