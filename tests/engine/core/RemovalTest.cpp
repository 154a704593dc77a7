/*
 * Checks when objects and components go away, which callbacks they get on the way, and how active
 * state and lookups follow the object tree. Probes write their callbacks to the fixture's log, and
 * Ref handles show whether a target still exists after its raw pointer has become unusable. Remove
 * waits for the end of the frame, whereas RemoveNow acts before it returns.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "tests/support/Probe.h"

namespace vx::test {
namespace {

struct RemovalTest : ::testing::Test {
    HeadlessDriver driver{{}};
    std::vector<std::string> log;
    // Bound to the driver's world, so it must be declared after the driver.
    World& world = driver.GetWorld();

    // Label and log are set before Adopt, which already triggers the first callbacks. Without a
    // parent the object becomes a root of the world.
    Probe* Make(const std::string& label, SceneObject* parent = nullptr) {
        auto obj = world.CreateDetached(label);
        auto* p = obj->AddComponent<Probe>();
        p->label = label;
        p->log = &log;
        world.Adopt(std::move(obj), parent);
        return p;
    }
};

TEST_F(RemovalTest, Remove_isDeferredToTheEndOfTheFrame_RemoveNowIsNot) {
    Probe* deferred = Make("d");
    Probe* now = Make("n");
    // A Ref turns false once its target is destroyed, so it can be tested where the raw pointers
    // would dangle.
    Ref<Probe> dRef(deferred), nRef(now);
    driver.Frame();

    world.Remove(&deferred->Object());
    EXPECT_TRUE(dRef) << "still there until the frame ends";
    EXPECT_TRUE(deferred->Object().PendingRemoval());
    world.RemoveNow(&now->Object());
    EXPECT_FALSE(nRef);

    driver.Frame();
    EXPECT_FALSE(dRef);
    EXPECT_EQ(world.Roots().size(), 0u);
}

TEST_F(RemovalTest, RemovingAParent_takesChildrenAndTheirComponents_disableBeforeDestroy) {
    Probe* parent = Make("parent");
    Probe* child = Make("child", &parent->Object());
    Probe* grandchild = Make("grandchild", &child->Object());
    Ref<SceneObject> grandRef(&grandchild->Object());
    Ref<Probe> childRef(child);
    log.clear();

    world.RemoveNow(&parent->Object());
    EXPECT_FALSE(grandRef);
    EXPECT_FALSE(childRef);
    // Removal goes through the tree twice, parents before children: first OnDisable for all three,
    // then OnDestroy. By the time the first OnDestroy runs, the whole branch has been disabled.
    std::vector<std::string> expected = {"parent.OnDisable", "child.OnDisable", "grandchild.OnDisable",
                                         "parent.OnDestroy", "child.OnDestroy", "grandchild.OnDestroy"};
    EXPECT_EQ(log, expected);
}

TEST_F(RemovalTest, RemovingAComponent_leavesTheObject) {
    Probe* p = Make("p");
    Ref<Probe> ref(p);
    Ref<SceneObject> obj(&p->Object());
    // Removing a component is deferred in the same way as removing an object, so the Ref holds
    // until the next frame has run.
    world.Remove(p);
    EXPECT_TRUE(ref);
    driver.Frame();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(obj);
    EXPECT_EQ(obj->Components().size(), 0u);
}

TEST_F(RemovalTest, Activation_awakesOnFirstActivation_andTogglesEnable) {
    auto obj = world.CreateDetached("sleeper");
    // Has to happen before Adopt, which would run Awake and OnEnable at once on an active object.
    obj->SetActive(false);
    auto* p = obj->AddComponent<Probe>();
    p->label = "s";
    p->log = &log;
    SceneObject* o = world.Adopt(std::move(obj));
    driver.Frame();
    EXPECT_TRUE(log.empty()) << "an inactive object's components are not awake yet";
    o->SetActive(true);
    o->SetActive(false);
    o->SetActive(true);
    // Three switches give three enable or disable entries, but Awake comes with the first
    // activation alone.
    std::vector<std::string> expected = {"s.Awake", "s.OnEnable", "s.OnDisable", "s.OnEnable"};
    EXPECT_EQ(log, expected);
}

TEST_F(RemovalTest, ActiveInHierarchy_followsParents) {
    Probe* parent = Make("parent");
    Probe* child = Make("child", &parent->Object());
    parent->Object().SetActive(false);
    // The child's own flag is untouched by the parent; just the combined state changes, and it
    // comes back without a call on the child.
    EXPECT_TRUE(child->Object().ActiveSelf());
    EXPECT_FALSE(child->Object().ActiveInHierarchy());
    EXPECT_FALSE(child->IsActiveAndEnabled());
    parent->Object().SetActive(true);
    EXPECT_TRUE(child->Object().ActiveInHierarchy());
}

TEST_F(RemovalTest, Lookups_findInParentsChildrenAndByTag) {
    Probe* root = Make("root");
    Probe* mid = Make("mid", &root->Object());
    Probe* leaf = Make("leaf", &mid->Object());
    Probe* hidden = Make("hidden", &root->Object());
    hidden->Object().SetActive(false);
    hidden->Object().tag = "Secret";
    mid->Object().tag = "Middle";

    // The search upwards begins at the object itself, so the leaf finds its own probe and not that
    // of "mid".
    EXPECT_EQ(leaf->Object().GetComponentInParent<Probe>(), leaf);
    // Inactive objects are left out unless true is passed: root, mid and leaf make 3, and "hidden"
    // brings it to 4.
    EXPECT_EQ(root->Object().GetComponentsInChildren<Probe>().size(), 3u);
    EXPECT_EQ(root->Object().GetComponentsInChildren<Probe>(true).size(), 4u);
    auto all = root->Object().GetComponentsInChildren<Probe>(true);
    // The walk goes depth first, so "leaf" comes before "hidden" although "hidden" is a direct
    // child of the root.
    EXPECT_EQ(all[0], root);
    EXPECT_EQ(all[1], mid);
    EXPECT_EQ(all[2], leaf);
    EXPECT_EQ(all[3], hidden);
    EXPECT_EQ(world.FindWithTag("Middle"), &mid->Object());
    EXPECT_EQ(world.FindWithTag("Secret"), nullptr) << "tags find active objects only";
}

} // namespace
} // namespace vx::test
