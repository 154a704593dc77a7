/*
 * Loads a small scene whose cue holds an event written in JSON, fires that event and compares the
 * calls that arrive on the stage pieces. Each piece appends its object's name and the operation to
 * one static list, which the fixture clears before a test, so the list shows both targets and
 * order. Other tests feed in faulty events and look for the reason in the engine log, or write a
 * loaded event back to JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AuthoredEvent.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "tests/support/TempContent.h"

namespace vx::test {
namespace {

class Cue : public Component {
    VX_COMPONENT(Cue, Component)
public:
    AuthoredEvent function;
    // The name given here is the key under which the scene file holds the event, and it reappears
    // in error messages as "Cue.function".
    static void Describe(TypeBuilder<Cue>& t) { t.Field("function", &Cue::function); }
};
VX_REGISTER_COMPONENT(Cue)

/// Operations of a stage piece: they note what was called, in order, on one shared list.
class Stage : public Component {
    VX_COMPONENT(Stage, Component)
public:
    // The list belongs to no instance, so it keeps the order of calls across objects and its
    // entries outlive an object that is removed. It also lasts from one test to the next, which is
    // why SetUp has to clear it.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    void Lights() { Calls().push_back(Object().name + ".Lights"); }
    void Curtain() {
        // The note comes first because RemoveNow destroys the object, and this component with it,
        // before it returns; the name could not be read afterwards.
        Calls().push_back(Object().name + ".Curtain");
        Object().GetWorld().RemoveNow(&Object()); // the curtain falls on itself
    }
    // Takes a parameter, while an event entry has room for just an object and an operation, so
    // naming it must fail at load.
    void Volume(float) {}
    static void Describe(TypeBuilder<Stage>& t) {
        t.Method("Lights", &Stage::Lights).Method("Curtain", &Stage::Curtain).Method("Volume", &Stage::Volume);
    }
};
VX_REGISTER_COMPONENT(Stage)

struct AuthoredEventTest : ::testing::Test {
    // Members are destroyed in reverse order, so this outlives the driver that was given its root
    // as content folder.
    TempContent content;
    std::unique_ptr<HeadlessDriver> driver;
    void SetUp() override {
        HeadlessDriver::Options o;
        o.contentRoot = content.Root();
        driver = std::make_unique<HeadlessDriver>(o);
        Stage::Calls().clear();
    }
    /// A scene with two stage pieces and a cue whose "function" is `event`; whether it loaded.
    bool Load(const std::string& event) {
        // The event text is spliced in unquoted, which lets a test pass JSON of a wrong shape as
        // well as a valid array. "Inner" is a child of "Left" and is therefore addressed as
        // "Left/Inner", while the roots are Left, Right and Prompt in that order.
        content.Write("scenes/Play.json", R"({ "kind": "scene", "version": 1, "objects": [
            { "name": "Left", "components": [ { "type": "Stage" } ],
              "children": [ { "name": "Inner", "components": [ { "type": "Stage" } ] } ] },
            { "name": "Right", "components": [ { "type": "Stage" } ] },
            { "name": "Prompt", "components": [ { "type": "Cue", "function": )" +
                                                event + R"( } ] } ] })");
        return driver->LoadScene("Play");
    }
    std::string Errors() {
        std::string all;
        for (const std::string& m : driver->GetEngine().Log().Messages()) all += m + "\n";
        return all;
    }
    Cue* TheCue() { return driver->GetWorld().FindComponent<Cue>(); }
};

TEST_F(AuthoredEventTest, callsEveryPairInOrder_onTheObjectNamedByItsPath) {
    ASSERT_TRUE(Load(R"([ { "object": "Right", "operation": "Lights" },
                          { "object": "Left/Inner", "operation": "Lights" },
                          { "object": "Left", "operation": "Lights" } ])"))
        << Errors();
    TheCue()->function.Invoke();
    EXPECT_EQ(Stage::Calls(), (std::vector<std::string>{"Right.Lights", "Inner.Lights", "Left.Lights"}));
}

TEST_F(AuthoredEventTest, aTargetRemovedBeforeTheEventFires_isSkipped_andOneRemovedByAnEarlierCallToo) {
    ASSERT_TRUE(Load(R"([ { "object": "Left", "operation": "Lights" }, { "object": "Right", "operation": "Curtain" },
                          { "object": "Right", "operation": "Lights" }, { "object": "Left", "operation": "Lights" } ])"));
    // Roots keep the order of the file, so index 0 is "Left".
    driver->GetWorld().RemoveNow(driver->GetWorld().Roots()[0].get()); // "Left" goes before the event
    // Of the four entries, the first and the last have lost "Left" already. The second calls
    // Curtain, which removes "Right" while the event is still going through its entries, so the
    // third finds its target gone and one call remains.
    TheCue()->function.Invoke();
    EXPECT_EQ(Stage::Calls(), (std::vector<std::string>{"Right.Curtain"}));
}

TEST_F(AuthoredEventTest, faultyEvents_areErrorsOfTheFileThatNameThePlace_andTheSceneDoesNotLoad) {
    struct Case {
        const char* event;
        // A fragment looked for anywhere in the collected log, so the wording around it is free to
        // change.
        const char* reason;
    };
    const Case cases[] = {
        {R"([ { "object": "Nobody", "operation": "Lights" } ])", "no object at path \"Nobody\""},
        {R"([ { "object": "Right", "operation": "Dance" } ])", "no component of \"Right\" has an operation \"Dance\""},
        {R"([ { "object": "Right", "operation": "Volume" } ])", "needs an argument"},
        {R"([ { "object": "Right" } ])", "\"operation\" must name an operation"},
        {R"([ { "object": "Right", "operation": "" } ])", "\"operation\" must name an operation"},
        {R"([ { "operation": "Lights" } ])", "\"object\" must be the path"},
        {R"([ { "object": 3, "operation": "Lights" } ])", "\"object\" must be the path"},
        {R"([ { "object": "Right", "operation": "Lights", "when": 2 } ])", "unknown key \"when\""},
        {R"([ "Right.Lights" ])", "expected {\"object\", \"operation\"}"},
        {R"({ "object": "Right", "operation": "Lights" })", "expected an array"},
    };
    for (const Case& c : cases) {
        // GoogleTest has called SetUp once before the body; calling it again per case gives a new
        // driver with a new log. Without that, messages left by an earlier case could satisfy the
        // searches below.
        SetUp();
        EXPECT_FALSE(Load(c.event)) << c.event;
        const std::string errors = Errors();
        EXPECT_NE(errors.find("Play.json"), std::string::npos) << errors;
        EXPECT_NE(errors.find("Prompt"), std::string::npos) << "the object that holds the event: " << errors;
        EXPECT_NE(errors.find("Cue.function"), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.reason), std::string::npos) << c.event << "\n" << errors;
        EXPECT_TRUE(Stage::Calls().empty()) << "nothing fires while loading";
    }
}

TEST_F(AuthoredEventTest, writesBackAsItWasWritten) {
    ASSERT_TRUE(Load(R"([ { "object": "Left/Inner", "operation": "Lights" } ])"));
    // The function handed to the writer turns a target object back into text. It has to give the
    // whole path, since the bare name "Inner" would not match the "Left/Inner" that was read.
    const Json written = FieldCodec<AuthoredEvent>::Write(TheCue()->function, FieldWriter([](const SceneObject* o) {
                                                              return o->PathName();
                                                          }));
    // Comparing parsed values keeps spacing in the text from mattering.
    EXPECT_EQ(written, Json::parse(R"([ { "object": "Left/Inner", "operation": "Lights" } ])"));
}

} // namespace
} // namespace vx::test
