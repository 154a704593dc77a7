// Scene and template files built into objects (every component type the game
// registers, the game's own templates at hand): they build, or are refused with
// reasons, and the built scene runs a few frames.

#include <memory>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/TempContent.h"

namespace {

struct Builder {
    vx::test::TempContent content;
    std::unique_ptr<vx::HeadlessDriver> driver;
    int count = 0;

    Builder() {
        content.LinkGame(vx::FindContentRoot(nullptr), {"prefabs", "scenes"});
        vx::HeadlessDriver::Options options;
        options.contentRoot = content.Root();
        driver = std::make_unique<vx::HeadlessDriver>(options);
    }
    void Build(std::string_view text) {
        vx::Engine& engine = driver->GetEngine();
        engine.Log().Clear();
        content.Write("scenes/FuzzScene.json", std::string(text));
        if (driver->LoadScene("FuzzScene"))
            driver->Frames(3);
        else if (engine.Log().Messages().empty())
            std::abort();
        // The same text as a template, read afresh (templates are cached by path).
        const std::string path = "prefabs/fuzz/" + std::to_string(count++ % 8);
        content.Write(path + ".json", std::string(text));
        std::string error;
        auto made = vx::Template::LoadAsset(engine.Assets(), path, error);
        vx::fuzz::RequireReason(made != nullptr, error);
        if (!made) return;
        std::vector<std::string> errors;
        std::unique_ptr<vx::SceneObject> built = made->Build(engine, errors);
        if (!built && errors.empty()) std::abort();
    }
};

} // namespace

VX_FUZZ_TARGET(SceneBuild) {
    static Builder builder;
    builder.Build(vx::fuzz::Text(data, size));
    return 0;
}
