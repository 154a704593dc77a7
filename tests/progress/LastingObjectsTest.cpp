// The kinds of lasting object and the tags their templates carry: a tag
// misspelt on either side would leave every look-up of that object empty.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "engine/core/Engine.h"
#include "game/progress/LastingObjects.h"

namespace vx {
namespace {

TEST(LastingObjects, eachKindsTag_isTheTagItsTemplateCarries_andFindsTheObject) {
    const char* env = std::getenv("VORNEX_CONTENT");
    // VORNEX_CONTENT takes precedence over the search for the content folder.
    const std::filesystem::path content = env ? env : FindContentRoot(nullptr);
    struct Case {
        Lasting kind;
        const char* templateFile;
    };
    const Case cases[] = {{Lasting::GAME_DATA, "prefabs/persistent/GameData.json"},
                          {Lasting::SOUND_MANAGER, "prefabs/persistent/SoundManager.json"},
                          {Lasting::OPTIONS_CANVAS, "prefabs/persistent/OptionsCanvas.json"},
                          {Lasting::TRANSITION_CANVAS, "prefabs/persistent/TransitionCanvas.json"}};
    Engine engine{EngineConfig{}};
    World& world = engine.GetWorld();
    for (const Case& c : cases) {
        std::string error;
        const auto doc = ReadJsonFile(content / c.templateFile, c.templateFile, error);
        ASSERT_TRUE(doc) << error;
        // A template without a tag yields "" here and so fails the comparison with the kind's tag.
        EXPECT_EQ((*doc)["root"].value("tag", ""), LastingTag(c.kind)) << c.templateFile;

        // The objects of earlier cases are still in this world, so an empty result also shows that
        // the look-up does not confuse one kind with another.
        EXPECT_EQ(FindLasting(world, c.kind), nullptr) << c.templateFile;
        // The name differs from the tag by the added word, so a look-up that went by name would
        // not find the object.
        SceneObject* o = world.CreateObject(std::string(LastingTag(c.kind)) + " object");
        o->tag = std::string(LastingTag(c.kind));
        EXPECT_EQ(FindLasting(world, c.kind), o) << c.templateFile;
    }
}

} // namespace
} // namespace vx
