/*
 * Writes small JSON scenes and a template into a temporary content folder, loads them through a
 * headless driver and checks the objects, references and log messages that result. The components
 * at the top exist for the loader to fill and call: one with a field of many kinds, one that
 * survives scene changes, one that counts messages and one that registers nothing. The fixture
 * writes its files before it creates the driver, and a test loads a scene before it looks up
 * objects by name. The table of broken scenes reuses that fixture, so each case starts from a good
 * scene that must outlive the failed load.
 */
#include <gtest/gtest.h>

#include <any>

#include "engine/assets/Reflect.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "tests/support/TempContent.h"

namespace vx::test {
namespace {

// Element type of Wired::lines. It is a plain record, not a component, so it describes itself
// through a RecordBuilder and needs no registration macro.
struct Line {
    std::string text;
    int mood = 0;
    static void Describe(RecordBuilder<Line>& r) { r.Field("text", &Line::text).Field("mood", &Line::mood); }
};

class Wired : public Component {
    VX_COMPONENT(Wired, Component)
public:
    // The defaults of speed, count and flag differ from the values in First.json (2 against 3.5, 1
    // against 4, false against true), so a field the loader skipped would show up.
    float speed = 2;
    int count = 1;
    bool flag = false;
    std::string word;
    Vec3 offset;
    Color tint;
    std::vector<int> numbers;
    std::vector<Line> lines;
    // Both references are written in the file as object paths. The Ref's type decides what is
    // bound: the object itself for target, the Wired on that object for partner.
    Ref<SceneObject> target;
    Ref<Wired> partner;
    TemplateRef spawn;
    // Left out of Describe, so scene content cannot set it; only Awake writes it.
    bool awakeSawPartner = false;

    // In First.json, Level comes before its partner Other. The reference is set here only if the
    // loader creates the objects and resolves their references before it calls Awake.
    void Awake() override { awakeSawPartner = static_cast<bool>(partner); }

    static void Describe(TypeBuilder<Wired>& t) {
        // These strings are the keys a scene file uses. A key missing from this list, such as
        // "sped", makes the load fail with an unknown-field message.
        t.Field("speed", &Wired::speed)
            .Field("count", &Wired::count)
            .Field("flag", &Wired::flag)
            .Field("word", &Wired::word)
            .Field("offset", &Wired::offset)
            .Field("tint", &Wired::tint)
            .Field("numbers", &Wired::numbers)
            .Field("lines", &Wired::lines)
            .Field("target", &Wired::target)
            .Field("partner", &Wired::partner)
            .Field("spawn", &Wired::spawn);
    }
};
VX_REGISTER_COMPONENT(Wired)

/// Persistent singleton in the manner of the game's persistent objects.
class Keeper : public Component {
    VX_COMPONENT(Keeper, Component)
public:
    void Awake() override {
        // The flag is shared between instances: the first Keeper sets it, and a copy from a later
        // scene finds it set and removes its own object. The early return stops that copy from
        // also being kept across loads.
        if (ClassFlag("created")) {
            Object().GetWorld().Remove(&Object());
            return;
        }
        ClassFlag("created") = true;
        Object().GetWorld().KeepAcrossLoads(&Object());
    }
};
VX_REGISTER_COMPONENT(Keeper)

class Listener : public Component {
    VX_COMPONENT(Listener, Component)
public:
    // Separate counters show which form was called. lastNumber holds the value itself, so a call
    // with a wrong number is noticed as well as a missing one.
    int plain = 0, withNumber = 0, lastNumber = 0;
    void Poke() { ++plain; }
    void Push(int n) { ++withNumber, lastNumber = n; }
    static void Describe(TypeBuilder<Listener>& t) {
        // SendMessage finds operations by these registered names; being a public method is not
        // enough.
        t.Method("Poke", &Listener::Poke).Method("Push", &Listener::Push);
    }
};
VX_REGISTER_COMPONENT(Listener)

class Deaf : public Component {
    // Registers no operations. It sits on Other beside the Listener, so messages sent there also
    // meet a component that cannot answer them.
    VX_COMPONENT(Deaf, Component)
};
VX_REGISTER_COMPONENT(Deaf)

struct SceneFileTest : ::testing::Test {
    // Declared before the driver, so it is destroyed after it and the content outlives the engine
    // that reads it.
    TempContent content;
    std::unique_ptr<HeadlessDriver> driver;

    void SetUp() override {
        // The path "Right" is relative to the template's own root, so every instance can bind it
        // to its own child.
        content.Write("prefabs/Pair.json", R"({
          // two objects pointing at each other
          "kind": "template", "version": 1,
          "root": { "name": "Pair", "components": [ { "type": "Wired", "partner": "Right", "target": "" } ],
                    "children": [ { "name": "Right", "position": [1, 0],
                                    "components": [ { "type": "Wired", "partner": "", "word": "right" } ] } ] }
        })");
        // Level refers forward to Other, which checks that order in the file does not matter. The
        // override on Embedded replaces the template's word "right" and names Other, an object
        // outside the template.
        content.Write("scenes/First.json", R"({
          "kind": "scene", "version": 1,
          "objects": [
            { "name": "Keep", "tag": "Keep", "components": [ { "type": "Keeper" } ] },
            { "name": "Level", "components": [ { "type": "Wired", "speed": 3.5, "count": 4, "flag": true,
                  "word": "hi", "offset": [1, 2], "tint": "#FF000080", "numbers": [1, 2, 3],
                  "lines": [ { "text": "Hello", "mood": 1 } ], "target": "Level/Child",
                  "partner": "Other", "spawn": "prefabs/Pair" } ],
              "children": [ { "name": "Child" } ] },
            { "name": "Other", "components": [ { "type": "Wired" }, { "type": "Listener" }, { "type": "Deaf" } ] },
            { "template": "prefabs/Pair", "name": "Embedded", "position": [5, 0],
              "overrides": { "Right": { "Wired": { "word": "changed", "target": "Other" } } } }
          ] })");
        // Contains its own Keep object, so loading this scene after First produces a second Keeper
        // while the first is still alive.
        content.Write("scenes/Second.json", R"({
          "kind": "scene", "version": 1,
          "objects": [ { "name": "Keep", "tag": "Keep", "components": [ { "type": "Keeper" } ] },
                       { "name": "Fresh" } ] })");
        HeadlessDriver::Options o;
        o.contentRoot = content.Root();
        driver = std::make_unique<HeadlessDriver>(o);
    }
    // Looks only at top-level objects; children are reached with FindChild. The result is a
    // borrowed pointer owned by the world, or null if no root has that name, and a scene change
    // can leave it dangling.
    SceneObject* Root(const std::string& name) {
        for (const auto& r : driver->GetWorld().Roots())
            if (r->name == name) return r.get();
        return nullptr;
    }
};

TEST_F(SceneFileTest, SceneFile_setsEveryKindOfFieldAndResolvesReferences) {
    // On failure the first log message is shown. The check for an empty log keeps the message
    // itself from indexing an empty list.
    ASSERT_TRUE(driver->LoadScene("First"))
        << (driver->GetEngine().Log().Messages().empty() ? "" : driver->GetEngine().Log().Messages()[0]);
    auto* w = Root("Level")->GetComponent<Wired>();
    EXPECT_FLOAT_EQ(w->speed, 3.5f);
    EXPECT_EQ(w->count, 4);
    EXPECT_TRUE(w->flag);
    EXPECT_EQ(w->word, "hi");
    // The file gives two numbers, "offset": [1, 2], and z stays 0.
    EXPECT_EQ(w->offset, (Vec3{1, 2, 0}));
    // The last two digits of "#FF000080" are the alpha: 0x80 is 128, so 128 / 255.
    EXPECT_NEAR(w->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(w->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(w->lines.size(), 1u);
    EXPECT_EQ(w->lines[0].text, "Hello");
    EXPECT_EQ(w->target.Get(), Root("Level")->FindChild("Child"));
    EXPECT_EQ(w->partner.Get(), Root("Other")->GetComponent<Wired>());
    EXPECT_TRUE(w->awakeSawPartner) << "every object of the file exists before Awake";
    ASSERT_TRUE(w->spawn);
    EXPECT_EQ(driver->GetEngine().Scenes().ActiveSceneName(), "First");
}

TEST_F(SceneFileTest, Template_instantiatesWithInternalReferencesAndOverrides) {
    ASSERT_TRUE(driver->LoadScene("First"));
    SceneObject* embedded = Root("Embedded");
    ASSERT_NE(embedded, nullptr);
    SceneObject* right = embedded->FindChild("Right");
    // The template's path is resolved inside this instance, although the scene has no root called
    // Right.
    EXPECT_EQ(embedded->GetComponent<Wired>()->partner.Get(), right->GetComponent<Wired>());
    EXPECT_EQ(embedded->GetComponent<Wired>()->target.Get(), embedded);
    EXPECT_EQ(right->GetComponent<Wired>()->word, "changed");
    EXPECT_EQ(right->GetComponent<Wired>()->target.Get(), Root("Other"))
        << "overrides refer to the outer file";

    // Run-time instantiation below a parent at a world position; each copy points at its own parts.
    auto tpl = Root("Level")->GetComponent<Wired>()->spawn;
    SceneObject* parent = Root("Other");
    // Moving the parent away from the origin makes world and local positions differ; otherwise the
    // checks below could not tell them apart.
    parent->transform.localPosition = {10, 0, 0};
    SceneObject* a = tpl->Instantiate(driver->GetEngine(), parent, {12, 3, 0});
    SceneObject* b = tpl->Instantiate(driver->GetEngine(), parent, {0, 0, 0});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Parent(), parent);
    EXPECT_EQ(a->transform.Position(), (Vec3{12, 3, 0}));
    // Instantiate takes a world position, so the local one is the difference: 12 - 10 = 2 in x,
    // with y and z unchanged.
    EXPECT_EQ(a->transform.localPosition, (Vec3{2, 3, 0}));
    EXPECT_EQ(a->GetComponent<Wired>()->partner.Get(), a->FindChild("Right")->GetComponent<Wired>());
    // With two copies under one parent, references shared between copies or bound to the template
    // would fail here.
    EXPECT_EQ(b->GetComponent<Wired>()->partner.Get(), b->FindChild("Right")->GetComponent<Wired>());
}

TEST_F(SceneFileTest, SceneLoad_isAsynchronous_keepsPersistentObjects_andCopiesRemoveThemselves) {
    ASSERT_TRUE(driver->LoadScene("First"));
    driver->Frame();
    // Refs rather than raw pointers, because they turn false once their object is gone and can
    // still be tested after the load.
    Ref<SceneObject> keep(Root("Keep"));
    Ref<SceneObject> level(Root("Level"));

    auto op = driver->GetEngine().Scenes().LoadSceneAsync("Second");
    EXPECT_FALSE(op->Done());
    EXPECT_TRUE(level) << "the old scene stays until the frame ends";
    driver->Frame();
    EXPECT_TRUE(op->Done());
    EXPECT_FALSE(op->Failed());
    EXPECT_FALSE(level);
    EXPECT_TRUE(keep) << "kept across the load";
    EXPECT_EQ(driver->GetWorld().FindAllWithTag("Keep").size(), 1u) << "the second copy removed itself";
    // A count of one does not say which copy survived; this shows it is the original.
    EXPECT_EQ(driver->GetWorld().FindWithTag("Keep"), keep.Get());
    EXPECT_NE(Root("Fresh"), nullptr);
    EXPECT_EQ(driver->GetEngine().Scenes().ActiveSceneName(), "Second");
}

TEST_F(SceneFileTest, SendMessage_reachesComponentsWithTheOperation_withOrWithoutArgument) {
    ASSERT_TRUE(driver->LoadScene("First"));
    SceneObject* other = Root("Other");
    auto* l = other->GetComponent<Listener>();
    other->SendMessage("Poke");
    other->SendMessage("Poke", std::any(7)); // takes no argument: called without it
    other->SendMessage("Push", std::any(42));
    other->SendMessage("Push", std::any(std::string("wrong type"))); // no fitting form: ignored
    other->SendMessage("Nobody");
    // Two Pokes count, with and without an argument. Only the Push with 42 counts: the string fits
    // no form, and the unknown name "Nobody" is ignored.
    EXPECT_EQ(l->plain, 2);
    EXPECT_EQ(l->withNumber, 1);
    EXPECT_EQ(l->lastNumber, 42);
}

struct BadContentCase {
    const char* name;
    std::string scene;
    const char* expectedFragment;
    // GoogleTest prints parameters through this function, so a failure shows the short name
    // instead of the whole scene, which is huge for deepNesting.
    friend void PrintTo(const BadContentCase& c, std::ostream* os) { *os << c.name; }
};

/// A scene whose one object has children `depth` deep (a few hundred kilobytes at 100,000).
std::string DeepScene(int depth) {
    // Both strings grow in the same loop so that brackets balance. Each level opens an object and
    // an array, which adds two to the nesting.
    std::string open, close;
    for (int i = 0; i < depth; ++i)
        open += R"({"name":"N","children":[)", close += "]}";
    return R"({"kind":"scene","version":1,"objects":[)" + open + R"({"name":"Leaf"})" + close + "]}";
}

class BadContentTest : public SceneFileTest, public ::testing::WithParamInterface<BadContentCase> {};

TEST_P(BadContentTest, LoadErrors_nameFilePathAndReason_andKeepTheCurrentScene) {
    const auto& c = GetParam();
    ASSERT_TRUE(driver->LoadScene("First"));
    content.Write("scenes/Bad.json", c.scene);
    // Drops earlier messages, so the fragment can only be found in what the bad load reports.
    driver->GetEngine().Log().Clear();
    EXPECT_FALSE(driver->LoadScene("Bad"));
    std::string all;
    for (const auto& m : driver->GetEngine().Log().Messages())
        all += m + "\n";
    EXPECT_NE(all.find(c.expectedFragment), std::string::npos) << all;
    EXPECT_EQ(driver->GetEngine().Scenes().ActiveSceneName(), "First");
    EXPECT_NE(Root("Level"), nullptr);
}

// The numbers follow from the texts. 4294967297 is 2^32 + 1 and would wrap to 1, the default of
// count. In deepNesting, 39 characters open two brackets and each 24-character level opens two
// more, so 127 levels reach 256 at column 3087 and the next bracket, at 3088, is one too many.
// Editing a scene's text therefore moves the expected column.
INSTANTIATE_TEST_SUITE_P(
    Table, BadContentTest,
    ::testing::Values(
        BadContentCase{
            "unknownType",
            R"({"kind":"scene","version":1,"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Nope"}]}]}]})",
            "content/scenes/Bad.json: A/B: unknown component type \"Nope\""},
        BadContentCase{
            "unknownField",
            R"({"kind":"scene","version":1,"objects":[{"name":"A","components":[{"type":"Wired","sped":1}]}]})",
            "content/scenes/Bad.json: A: Wired: unknown field \"sped\""},
        BadContentCase{
            "wrongType",
            R"({"kind":"scene","version":1,"objects":[{"name":"A","components":[{"type":"Wired","count":"four"}]}]})",
            "content/scenes/Bad.json: A: Wired.count: expected a whole number, found a string"},
        BadContentCase{
            "badReference",
            R"({"kind":"scene","version":1,"objects":[{"name":"A","components":[{"type":"Wired","partner":"A/Missing"}]}]})",
            "Wired.partner: no object at path \"A/Missing\""},
        BadContentCase{
            "wrongComponent",
            R"({"kind":"scene","version":1,"objects":[{"name":"A","components":[{"type":"Wired","partner":"B"}]},{"name":"B"}]})",
            "object \"B\" has no Wired"},
        BadContentCase{"missingTemplate",
                       R"({"kind":"scene","version":1,"objects":[{"template":"prefabs/Gone"}]})",
                       "cannot load template \"prefabs/Gone\""},
        BadContentCase{"syntax", "{\"kind\":\"scene\",\n\"version\":1,\n\"objects\": [ { ] }",
                       "content/scenes/Bad.json:3:"},
        BadContentCase{"wrongKind", R"({"kind":"template","version":1,"objects":[]})",
                       "\"kind\" must be \"scene\""},
        BadContentCase{
            "nestedArrayElement",
            R"({"kind":"scene","version":1,"objects":[{"name":"A","components":[{"type":"Wired","lines":[{"text":"ok"},{"text":3}]}]}]})",
            "Wired.lines[1].text: expected a string"},
        BadContentCase{
            "numberBeyondADouble",
            R"({"kind":"scene","version":1,"objects":[{"name":"A","components":[{"type":"Wired","speed":-1e400}]}]})",
            "content/scenes/Bad.json:1:90: the number -1e400 is too large"},
        BadContentCase{
            "wholeNumberBeyondAnInt",
            R"({"kind":"scene","version":1,"objects":[{"name":"A","components":[{"type":"Wired","count":4294967297}]}]})",
            "A: Wired.count: the whole number 4294967297 is out of range"},
        BadContentCase{"deepNesting", DeepScene(100000), "content/scenes/Bad.json:1:"
                                                         "3088: nested more than 256 arrays and objects deep"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFileTest, MissingScene_isReported) {
    EXPECT_FALSE(driver->LoadScene("NoSuchScene"));
    ASSERT_FALSE(driver->GetEngine().Log().Messages().empty());
    // A name that climbs out of the scenes folder must fail like a missing one. The failure still
    // completes the operation, so code waiting for Done does not wait forever.
    auto op = driver->GetEngine().Scenes().LoadSceneAsync("../../etc/passwd");
    driver->Frame();
    EXPECT_TRUE(op->Done());
    EXPECT_TRUE(op->Failed());
}

} // namespace
} // namespace vx::test
