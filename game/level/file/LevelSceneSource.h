#pragma once
// Scene names that stand for level files. A test's scene is the shared level
// template scene plus the level file content/levels/<name>.json (LevelFile.h).
// A name with a scene file of its own (content/scenes/<name>.json) is left to
// that file; only names made of letters, digits, '_' and '-' are looked up.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/core/TypeInfo.h"

namespace vx {

class AssetLibrary;
class Engine;

class LevelSceneSource {
public:
    /// Lets the engine's scene manager load level files by test name (once per
    /// engine; the source is kept as an engine service). Returns it.
    static LevelSceneSource& Install(Engine& engine);
    /// Makes `sceneName` stand for the level file at `file`, wherever it lies
    /// (`vornex --level FILE --as NAME`, tests with fixture levels); it wins over
    /// content/levels/ and content/scenes/.
    static void InstallFile(Engine& engine, const std::string& sceneName, std::filesystem::path file);

    /// The scene of a level file; nothing, with every reason in `error` (one per
    /// line, each naming `shown`), when the file or the template scene is wrong.
    static std::optional<Json> BuildScene(AssetLibrary& assets, const std::filesystem::path& file,
                                          const std::string& shown, std::string& error);
    /// The first scene of every run: the objects that live for the whole run.
    static constexpr const char* BOOT_SCENE = "Boot";
    /// The scene a run opens on, and the one a test started from the command line returns to.
    static constexpr const char* TITLE_SCENE = "Title";
    /// A start from the command line (`vornex --scene NAME`, `--level FILE [--as
    /// TEST]`): installs the source, makes `asTest` (default
    /// "XTests_Primary_Easy_1") stand for `levelFile` when one is given, loads the
    /// boot scene and then the scene. When the scene is a catalogue test, it is
    /// made the current test first, as a test button would, with the title as the
    /// scene it returns to. False when either scene does not load, or (checked
    /// first) `asTest` is no catalogue test or `levelFile` does not read.
    static bool StartScene(Engine& engine, std::string sceneName, const std::string& levelFile = "",
                           std::string asTest = "");
    /// Whether a scene name may name a level file.
    static bool IsLevelName(const std::string& name);
    /// Whether a scene of that name is there to load, found without reading it: a level file
    /// made to stand for it, a scene file, or a level file in content/levels/. A test whose
    /// level is not written yet has none.
    static bool SceneAvailable(Engine& engine, const std::string& name);

private:
    static std::optional<Json> Compose(AssetLibrary& assets, const Json& doc, const std::string& shown,
                                       std::string& error);
    std::optional<Json> Find(Engine& engine, const std::string& name, std::string& file,
                             std::string& error) const;
    std::map<std::string, std::filesystem::path> files_;
};

} // namespace vx
