/*
 * Checks the order in which sprites are drawn and the loading of the layer list that this order
 * rests on. The order tests fill a headless world with sprite renderers and compare object names
 * from Renderer2D::DrawOrder, back to front, without drawing anything. A layer's index in
 * SortingLayers is its rank, and the standard list serves both as input to the order tests and as
 * the reference for the project's setting. The last test feeds faulty settings to the loader and
 * checks the reason given.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/world/Renderer2D.h"
#include "engine/world/SortingLayers.h"
#include "engine/world/SpriteRenderer.h"
#include "tests/support/TempContent.h"

namespace vx::test {
namespace {

struct Placed {
    const char* name;
    const char* layer;
    int order;
    float z;
};

std::vector<std::string> DrawnNames(Engine& engine, const SortingLayers& layers) {
    std::vector<std::string> names;
    // WorldRenderer is cast across to Component to reach the object's name, so every renderer in
    // the list must also be a Component.
    for (WorldRenderer* r : Renderer2D::DrawOrder(engine, layers))
        names.push_back(dynamic_cast<Component*>(r)->Object().name);
    return names;
}

TEST(RenderOrder, DrawOrder_layerThenOrderThenFarthestZThenHierarchy) {
    HeadlessDriver driver({});
    // Each key counts only when the ones before it are equal: "back" comes first despite order 100
    // and z -9, because its layer is the rearmost. Within Objects, order 0 precedes 2, then z runs
    // 3, 0, 0, -1, and the two ties keep their creation order.
    const Placed placed[] = {
        {"front", "Foreground", -5, 0},  {"objectsHigh", "Objects", 2, 0}, {"objectsNear", "Objects", 0, -1},
        {"objectsFar", "Objects", 0, 3}, {"tieFirst", "Objects", 0, 0},    {"tieSecond", "Objects", 0, 0},
        {"back", "Farground", 100, -9},  {"middle", "Default", 0, 0},      {"scenery", "Background", 0, 0},
    };
    for (const Placed& p : placed) {
        SceneObject* o = driver.GetWorld().CreateObject(p.name);
        o->transform.localPosition = {0, 0, p.z};
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sortingLayerName = p.layer;
        r->sortingOrder = p.order;
    }
    // Inactive objects and disabled renderers are not drawn.
    driver.GetWorld().CreateObject("hidden")->AddComponent<SpriteRenderer>()->Object().SetActive(false);
    driver.GetWorld().CreateObject("disabled")->AddComponent<SpriteRenderer>()->SetEnabled(false);

    EXPECT_EQ(DrawnNames(driver.GetEngine(), *SortingLayers::Standard()),
              (std::vector<std::string>{"back", "scenery", "middle", "objectsFar", "tieFirst", "tieSecond",
                                        "objectsNear", "objectsHigh", "front"}));
}

TEST(RenderOrder, DrawOrder_unknownLayer_drawsOnDefaultAndIsReportedOnce) {
    HeadlessDriver driver({});
    // Messages are still recorded with the echo off, which the count below depends on.
    driver.GetEngine().Log().SetEcho(false);
    SceneObject* parent = driver.GetWorld().CreateObject("Level");
    SceneObject* typo = driver.GetWorld().CreateObject("Typo", parent);
    typo->AddComponent<SpriteRenderer>()->sortingLayerName = "Forground";
    driver.GetWorld().CreateObject("before")->AddComponent<SpriteRenderer>()->sortingLayerName = "Background";
    driver.GetWorld().CreateObject("after")->AddComponent<SpriteRenderer>()->sortingLayerName = "Objects";

    auto layers = SortingLayers::Standard();
    // Typo is created first yet lands between Background and Objects, so its place comes from the
    // Default layer and not from creation order.
    EXPECT_EQ(DrawnNames(driver.GetEngine(), *layers), (std::vector<std::string>{"before", "Typo", "after"}));
    // Works out the order a second time; a report made on every call would leave two messages
    // instead of one.
    DrawnNames(driver.GetEngine(), *layers);
    const auto& messages = driver.GetEngine().Log().Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(
        messages[0].find("Level/Typo: SpriteRenderer.sortingLayerName: no sorting layer named \"Forground\""),
        std::string::npos)
        << messages[0];
}

TEST(SortingLayers, LoadAsset_projectSetting_isBackToFront) {
    HeadlessDriver::Options options;
    // Uses the project's real content, so the setting file and SortingLayers::Standard() have to
    // be changed together.
    options.contentRoot = FindContentRoot(nullptr);
    HeadlessDriver driver(options);
    auto layers = driver.GetEngine().Assets().Load<SortingLayers>(SortingLayers::PATH);
    ASSERT_TRUE(layers);
    EXPECT_EQ(layers->Names(), SortingLayers::Standard()->Names());
    EXPECT_EQ(layers->DefaultIndex(), 2);
    EXPECT_EQ(layers->IndexOf("Objects"), 3);
    // Names are matched by exact case, and an unknown name gives -1.
    EXPECT_EQ(layers->IndexOf("objects"), -1);
}

TEST(SortingLayers, LoadAsset_wrongSetting_isRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each case breaks a single rule and is otherwise valid, so the expected reason cannot be
    // hidden by another check.
    const Case cases[] = {
        {R"({"kind": "scene", "version": 1, "layers": ["Default"]})", "\"kind\" must be \"sortingLayers\""},
        {R"({"kind": "sortingLayers", "version": 2, "layers": ["Default"]})", "\"version\" must be 1"},
        {R"({"kind": "sortingLayers", "version": 1, "layers": "Default"})", "must be an array"},
        {R"({"kind": "sortingLayers", "version": 1, "layers": ["Back", "Front"]})",
         "must include \"Default\""},
        {R"({"kind": "sortingLayers", "version": 1, "layers": ["Default", 3]})",
         "layers[1]: expected a layer name"},
        {R"({"kind": "sortingLayers", "version": 1, "layers": ["Default", "Default"]})", "named twice"},
    };
    for (const Case& c : cases) {
        // A new folder and library for each case keep an earlier file or loaded asset from
        // affecting the next.
        TempContent content;
        content.Write("settings/SortingLayers.json", c.json);
        Diagnostics log;
        AssetLibrary assets(content.Root(), log);
        std::string error;
        // LoadAsset is called directly because it hands the error text back to the caller, which
        // must name the file as well as the reason.
        EXPECT_EQ(SortingLayers::LoadAsset(assets, SortingLayers::PATH, error), nullptr) << c.json;
        EXPECT_NE(error.find("settings/SortingLayers.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " → " << error;
    }
}

} // namespace
} // namespace vx::test
