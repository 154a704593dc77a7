/*
 * Exercises point queries, raycasts and trigger messages of the 2D physics in a headless world.
 * The fixture's Box creates an object with a collider and a ContactLog, and all these logs write
 * into the fixture's one list. Query tests run no frames, since queries must see transforms, flags
 * and removals as they stand at the call. Contact tests advance the simulation, one step per
 * frame, and compare the list with the expected receivers, senders and step numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics2D.h"

namespace vx::test {
namespace {

// Records "<own name><-<other's name>@<step>" for every trigger enter it receives.
class ContactLog : public Component {
    VX_COMPONENT(ContactLog, Component)
public:
    // Not owned. Box points it at the fixture's list; while it is null, messages are received
    // without being recorded.
    std::vector<std::string>* log = nullptr;
    bool removeSelf = false;
    void OnTriggerEnter2D(Ref<BoxCollider2D> other) {
        if (log && other)
            log->push_back(Object().name + "<-" + other->Object().name + "@" +
                           std::to_string(GetEngine().GetTime().StepCount()));
        // Runs while the physics is still delivering this step's messages. It is the last
        // statement, so no member is used after the object has been removed.
        if (removeSelf) Object().GetWorld().RemoveNow(&Object());
    }
    static void Describe(TypeBuilder<ContactLog>& t) {
        // Registers the handler under its message name; unlike Walker's FixedUpdate, it is not
        // marked as an override.
        t.Method("OnTriggerEnter2D", &ContactLog::OnTriggerEnter2D);
    }
};
VX_REGISTER_COMPONENT(ContactLog)

// Moves its object by `velocity` (units per step) in every simulation step.
class Walker : public Component {
    VX_COMPONENT(Walker, Component)
public:
    Vec2 velocity;
    // The contact test relies on this move coming before the contact check of the same step: a
    // walker that first overlaps after its ninth move is logged at step 9.
    void FixedUpdate() override { Object().transform.localPosition += Vec3(velocity, 0); }
};
VX_REGISTER_COMPONENT(Walker)

struct PhysicsTest : ::testing::Test {
    HeadlessDriver driver{{}};
    std::vector<std::string> log;

    // The position is local to `parent` when one is given, and its z sets the depth: a smaller z
    // is nearer the camera. As every box carries a log, both sides of a contact are recorded.
    BoxCollider2D* Box(const std::string& name, Vec3 position, Vec2 size = {1, 1},
                       SceneObject* parent = nullptr) {
        SceneObject* o = driver.GetWorld().CreateObject(name, parent);
        o->transform.localPosition = position;
        auto* c = o->AddComponent<BoxCollider2D>();
        c->size = size;
        o->AddComponent<ContactLog>()->log = &log;
        return c;
    }
    Physics2D& Physics() { return Physics2D::Of(driver.GetEngine()); }
    std::string Under(Vec2 point) {
        BoxCollider2D* c = Physics().OverlapPoint(point);
        return c ? c->Object().name : "none";
    }
};

// A level: a scroll panel behind the whole level, a generator holding a blueprint.
TEST_F(PhysicsTest, OverlapPoint_choosesTheFrontmostCollider) {
    SceneObject* level = driver.GetWorld().CreateObject("Level");
    BoxCollider2D* panel = Box("Panel", {15, 7, 0}, {30, 14}, level);
    BoxCollider2D* generator = Box("Generator", {3.5f, 3.5f, 0}, {1, 1}, level);
    Box("Blueprint", {2, 0, 0}, {1, 1}, &generator->Object()); // at (5.5, 3.5)
    EXPECT_EQ(Under({5.5f, 3.5f}), "Blueprint") << "a child comes after its parent in hierarchy order";
    EXPECT_EQ(Under({3.5f, 3.5f}), "Generator") << "later than the panel, its earlier sibling";
    EXPECT_EQ(Under({20, 10}), "Panel");
    EXPECT_EQ(Under({40, 10}), "none");

    panel->Object().transform.localPosition.z = -1; // now in front of everything
    EXPECT_EQ(Under({5.5f, 3.5f}), "Panel") << "nearer the camera wins over hierarchy order";
    panel->Object().transform.localPosition.z = 1;
    // The list runs from front to back. Generator is missing because it only spans x from 3 to 4.
    auto all = Physics().OverlapPointAll({5.5f, 3.5f});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Object().name, "Blueprint");
    EXPECT_EQ(all[1]->Object().name, "Panel");
}

TEST_F(PhysicsTest, OverlapPoint_skipsDisabledInactiveAndOptionallyTriggerColliders) {
    // Lies behind the other boxes, so it is found only when each collider in front of it is passed
    // over.
    Box("Back", {0, 0, 1}, {10, 10});
    BoxCollider2D* off = Box("Off", {0, 0, 0});
    BoxCollider2D* hidden = Box("Hidden", {0, 0, 0});
    BoxCollider2D* area = Box("Area", {0, 0, -1});
    area->isTrigger = true;
    off->SetEnabled(false);
    hidden->Object().SetActive(false);
    EXPECT_EQ(Under({0, 0}), "Area") << "triggers are found by default";
    Physics().queriesHitTriggers = false;
    EXPECT_EQ(Under({0, 0}), "Back");
    hidden->Object().SetActive(true);
    EXPECT_EQ(Under({0, 0}), "Hidden");
    driver.GetWorld().RemoveNow(&hidden->Object());
    EXPECT_EQ(Under({0, 0}), "Back");
    BoxCollider2D* flat = Box("Flat", {0, 0, -2});
    // At z -2 this box would win every query at the origin if it still counted. A zero scale
    // leaves it no area, and no inverse for mapping a point back into the box.
    flat->Object().transform.localScale = {0, 1}; // shrunk away, as by a closing animation
    EXPECT_EQ(Under({0, 0}), "Back");
    EXPECT_EQ(Under({3, 3}), "Back");
    // The ray starts inside Back, which spans -5 to 5, and passes over both the flat box and the
    // trigger Area, since queriesHitTriggers is still false.
    EXPECT_EQ(Physics().Raycast({-3, 0}, {1, 0}).collider->Object().name, "Back");
}

// `offset` and `size` are in the object's local units, while `inside` and `outside` are world
// points around an object placed at (10, 10).
struct ShapeCase {
    const char* name;
    Vec2 size, offset, scale;
    float rotation;
    Vec2 inside, outside;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

// PhysicsTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PhysicsShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(PhysicsShapeTest, OverlapPoint_followsOffsetScaleAndRotation) {
    const ShapeCase& c = GetParam();
    BoxCollider2D* box = Box("Box", {10, 10, 0}, c.size);
    box->offset = c.offset;
    box->Object().transform.localScale = c.scale;
    box->Object().transform.localRotation = c.rotation;
    EXPECT_TRUE(box->OverlapPoint(c.inside));
    EXPECT_FALSE(box->OverlapPoint(c.outside));
    const WorldBox bounds = box->Bounds();
    EXPECT_TRUE(bounds.Contains(c.inside));
}

// The plain case's inside point is the box's exact corner, so edges count as inside for queries.
// Mirrored: an offset of 1 at scale -1 puts the centre at 10 - 1 = 9. Turned: a 4 x 1 box at 90
// degrees spans x 9.5 to 10.5 and y 8 to 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsShapeTest,
    ::testing::Values(ShapeCase{"plain", {1, 1}, {}, {1, 1}, 0, {10.5f, 9.5f}, {10.6f, 10}},
                      ShapeCase{"offset", {1, 1}, {2, 0}, {1, 1}, 0, {12.4f, 10}, {10, 10}},
                      ShapeCase{"scaled", {1, 1}, {}, {4, 1}, 0, {11.9f, 10}, {10, 10.6f}},
                      ShapeCase{"mirrored", {1, 1}, {1, 0}, {-1, 1}, 0, {9, 10}, {11, 10}},
                      ShapeCase{"turned", {4, 1}, {}, {1, 1}, 90, {10, 11.9f}, {11.9f, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, Raycast_findsTheNearestAlongTheRay_andAZeroRayActsAsAPointQuery) {
    Box("Near", {3, 0, 0});
    Box("Far", {6, 0, -5});
    Box("Below", {0, -5, 0});
    RaycastHit2D hit = Physics().Raycast({0, 0}, {2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->Object().name, "Near")
        << "nearer along the ray, although farther from the camera";
    // Distance is in world units whatever the direction's length: Near's left side is at 3 - 0.5 =
    // 2.5, although the direction given is 2 long.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-5f);
    EXPECT_FALSE(Physics().Raycast({0, 0}, {1, 0}, 2.0f)) << "too short";
    EXPECT_FALSE(Physics().Raycast({0, 0}, {-1, 0}));
    EXPECT_EQ(Physics().Raycast({0, 0}, {0, -1}).collider->Object().name, "Below");

    // A camera ray looks straight along +z: on the plane it is a point.
    RaycastHit2D under = Physics().RaycastProjected({6.2f, 0.3f, -10}, {0, 0, 1});
    ASSERT_TRUE(under);
    EXPECT_EQ(under.collider->Object().name, "Far");
    EXPECT_EQ(under.distance, 0);
}

TEST_F(PhysicsTest, OverlapScreenPoint_findsTheColliderUnderAPixelThroughTheCamera) {
    SceneObject* cam = driver.GetWorld().CreateObject("Camera");
    cam->tag = Camera::MAIN_CAMERA_TAG;
    cam->transform.localPosition = {10, 5, -10};
    Camera* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5;
    Box("Centre", {10, 5, 0});
    // The view is 10 units high around (10, 5), so this box fills its top-right corner, up to x
    // 18.89 and y 10. Pixel 1279 maps to 10 + 639 / 72 = 18.875, just inside. The numbers depend
    // on the driver's default screen being 1280 x 720.
    Box("TopRight", {10 + 5 * 1280.0f / 720 - 0.5f, 9.5f, 0});
    auto at = [&](Vec2 pixel) {
        auto hits = CollidersAtScreenPoint(driver.GetEngine(), *camera, pixel);
        EXPECT_EQ(hits, Physics().OverlapScreenPoint(*camera, pixel));
        return hits.empty() ? std::string("none") : hits.front()->Object().name;
    };
    EXPECT_EQ(at({640, 360}), "Centre");
    EXPECT_EQ(at({1279, 719}), "TopRight");
    EXPECT_EQ(at({0, 0}), "none");

    // This world holds a camera but no collider, so the query has to return an empty list without
    // creating the physics system.
    HeadlessDriver bare{{}};
    Camera* lone = bare.GetWorld().CreateObject("Camera")->AddComponent<Camera>();
    EXPECT_TRUE(CollidersAtScreenPoint(bare.GetEngine(), *lone, {640, 360}).empty());
    EXPECT_EQ(bare.GetEngine().FindSystem<Physics2D>(), nullptr) << "asking adds no system";
}

TEST_F(PhysicsTest, TriggerEnter_isSentToBothObjectsOncePerContact) {
    BoxCollider2D* area = Box("Area", {5, 0, 0});
    area->isTrigger = true;
    BoxCollider2D* walker = Box("Walker", {2, 0, 0});
    auto* walk = walker->Object().AddComponent<Walker>();
    walk->velocity = {0.25f, 0};
    driver.Frames(8); // steps 1..8: right edge at 2.5 + 0.25 × 8 = 4.5, touching only
    EXPECT_TRUE(log.empty()) << "boxes that only touch are not in contact";
    driver.Frame(); // step 9: overlapping
    EXPECT_EQ(log, (std::vector<std::string>{"Area<-Walker@9", "Walker<-Area@9"}));
    driver.Frames(10); // still overlapping, then through and out at step 16
    EXPECT_EQ(log.size(), 2u);

    walk->velocity = {-0.25f, 0}; // back again
    // The walker turns at step 19 with its centre at 6.75. Its left side is at 5.5, the area's
    // right side, on step 22 and overlaps on step 23. By step 31 it has left on the other side,
    // which adds no entry.
    driver.Frames(12);
    EXPECT_EQ(log.size(), 4u) << "a new contact after separating";
    EXPECT_EQ(log[2], "Area<-Walker@23") << "step 22 only touches again";
}

TEST_F(PhysicsTest, TriggerEnter_forAnAreaSwitchedOnWhileSomethingIsInside_andBetweenTwoTriggers) {
    Box("Blueprint", {0, 0, 0});
    BoxCollider2D* area = Box("Area", {0.5f, 0, 0});
    area->isTrigger = true;
    area->Object().SetActive(false);
    BoxCollider2D* other = Box("OtherArea", {0.8f, 0, 0});
    other->isTrigger = true;
    driver.Frames(3);
    // Blueprint ends at 0.5 and OtherArea starts at 0.3, so they overlap from step 1; steps 2 and
    // 3 add nothing. With a single trigger in the pair, the trigger's object is told first, here
    // as in the test above.
    EXPECT_EQ(log, (std::vector<std::string>{"OtherArea<-Blueprint@1", "Blueprint<-OtherArea@1"}));
    log.clear();
    area->Object().SetActive(true);
    driver.Frame();
    // The order among these four messages is not part of the expectation, so they are sorted
    // before comparing.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"Area<-Blueprint@4", "Area<-OtherArea@4", "Blueprint<-Area@4",
                                             "OtherArea<-Area@4"}))
        << "one contact between two triggers, reported to both";
}

TEST_F(PhysicsTest, TriggerEnter_receiverThatRemovesItself_leavesTheOtherContactsIntact) {
    BoxCollider2D* area = Box("Area", {0, 0, 0});
    area->isTrigger = true;
    area->Object().GetComponent<ContactLog>()->removeSelf = true;
    Box("First", {0.5f, 0, 0});
    Box("Second", {-0.5f, 0, 0});
    // Area overlaps both boxes, while First and Second only touch at x 0. Once Area removes
    // itself, neither First's side of that contact nor the contact with Second may add an entry.
    driver.Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Area<-First@1"})) << "the area is gone after its first message";
    EXPECT_EQ(Under({0.6f, 0}), "First");
}

} // namespace
} // namespace vx::test
