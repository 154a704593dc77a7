/*
 * Checks an orthographic camera's conversions between pixels and world points, and how the main
 * camera is chosen. Each test starts a headless driver, adds cameras to objects in its world, and
 * compares the results with values worked out from the screen size and orthographicSize. Pixels
 * count from the bottom-left corner with y upward, and a screen point's z is the distance in front
 * of the camera. The camera follows the engine's current screen size, so a change through the
 * input shows in the next call without running a frame.
 */
#include <gtest/gtest.h>

#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/world/Camera.h"

namespace vx::test {
namespace {

struct Shape {
    const char* name;
    int width, height;
};

class CameraShapes : public ::testing::TestWithParam<Shape> {};

// For values of a few units. Pixel positions near 1000 get 1e-2 instead, because floats there are
// about 6e-5 apart and several roundings add up.
constexpr float EPS = 1e-3f;

HeadlessDriver::Options OfSize(int width, int height) {
    HeadlessDriver::Options o;
    o.width = width, o.height = height;
    return o;
}

// A camera off the origin, as a level's camera that has scrolled.
TEST_P(CameraShapes, Camera_conversions_matchTheScreenShape) {
    const Shape s = GetParam();
    HeadlessDriver driver(OfSize(s.width, s.height));
    SceneObject* o = driver.GetWorld().CreateObject("Main Camera");
    o->transform.localPosition = {3, -2, -10};
    Camera* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 5;

    const float aspect = float(s.width) / float(s.height);
    EXPECT_NEAR(cam->Aspect(), aspect, EPS);
    // orthographicSize is half the view's height, so 10 units fill the screen: 1080 / 10 = 108
    // pixels per unit in landscape, with a half width of 5 × 16 / 9 = 8.89.
    EXPECT_NEAR(cam->PixelsPerUnit(), s.height / 10.0f, EPS);
    EXPECT_NEAR(cam->HalfExtents().x, 5 * aspect, EPS);

    // Centre, bottom-left and top-right corners of the screen.
    Vec3 centre = cam->ScreenToWorldPoint({s.width / 2.0f, s.height / 2.0f, 10});
    EXPECT_NEAR(centre.x, 3, EPS);
    EXPECT_NEAR(centre.y, -2, EPS);
    EXPECT_NEAR(centre.z, 0, EPS); // 10 in front of the camera: the level plane
    // A z of 0 lies on the camera's own plane. Depth does not affect x and y: in landscape the
    // corner is at 3 - 8.89 = -5.89 and -2 - 5 = -7.
    Vec3 bottomLeft = cam->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(bottomLeft.x, 3 - 5 * aspect, EPS);
    EXPECT_NEAR(bottomLeft.y, -7, EPS);
    Vec3 topRight = cam->ScreenToWorldPoint({float(s.width), float(s.height), 0});
    EXPECT_NEAR(topRight.x, 3 + 5 * aspect, EPS);
    EXPECT_NEAR(topRight.y, 3, EPS);

    // Back again, and the drawing map agrees with the point conversion.
    const Vec3 world{4.25f, 1.5f, 0};
    // In landscape this is pixel (960 + 1.25 × 108, 540 + 3.5 × 108) = (1095, 918). The returned z
    // of 10 is what lets the way back land on the same plane.
    Vec3 screen = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(screen.z, 10, EPS);
    Vec3 back = cam->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, world.x, EPS);
    EXPECT_NEAR(back.y, world.y, EPS);
    Vec2 drawn = cam->WorldToScreen().Apply(world.XY());
    EXPECT_NEAR(drawn.x, screen.x, 1e-2f);
    EXPECT_NEAR(drawn.y, screen.y, 1e-2f);

    // The ray starts at the pixel's own world x and y on the camera's plane, not at the camera's
    // position.
    Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
    EXPECT_NEAR(ray.origin.x, world.x, EPS);
    EXPECT_NEAR(ray.origin.z, -10, EPS);
    EXPECT_EQ(ray.direction, (Vec3{0, 0, 1}));
}

INSTANTIATE_TEST_SUITE_P(Shapes, CameraShapes,
                         ::testing::Values(Shape{"landscape16x9", 1920, 1080},
                                           Shape{"portrait9x16", 1080, 1920}, Shape{"square", 800, 800}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, Camera_rotatedView_turnsScreenAxes) {
    HeadlessDriver driver(OfSize(1000, 1000));
    SceneObject* o = driver.GetWorld().CreateObject("cam");
    o->transform.localRotation = 90; // the view's right points along world +y
    Camera* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 5;
    // 10 units over 1000 pixels give 100 pixels per unit, so the edge is 500 / 100 = 5 units to
    // the view's right, which the quarter turn maps to (0, 5).
    Vec3 rightEdge = cam->ScreenToWorldPoint({1000, 500, 0});
    EXPECT_NEAR(rightEdge.x, 0, EPS);
    EXPECT_NEAR(rightEdge.y, 5, EPS);
    Vec3 screen = cam->WorldToScreenPoint({0, 5, 0});
    EXPECT_NEAR(screen.x, 1000, 1e-2f);
    EXPECT_NEAR(screen.y, 500, 1e-2f);
}

TEST(Camera, Camera_screenChangesShape_aspectFollows) {
    HeadlessDriver driver(OfSize(1280, 720));
    Camera* cam = driver.GetWorld().CreateObject("cam")->AddComponent<Camera>();
    EXPECT_NEAR(cam->Aspect(), 16.0f / 9.0f, EPS);
    driver.GetEngine().GetInput().SetScreenSize(720, 1280); // the phone turned
    EXPECT_NEAR(cam->Aspect(), 9.0f / 16.0f, EPS);
    driver.GetEngine().GetInput().SetScreenSize(720, 0); // a window squashed to nothing
    EXPECT_EQ(cam->Aspect(), 1.0f);
    EXPECT_EQ(cam->PixelsPerUnit(), 0.0f);
    // With zero pixels per unit a plain division would yield infinity or NaN, so the conversion
    // has to handle this case itself.
    EXPECT_TRUE(std::isfinite(cam->ScreenToWorldPoint({10, 10, 0}).x));
}

TEST(Camera, Main_findsFirstActiveEnabledCameraTaggedMainCamera) {
    HeadlessDriver driver({});
    World& world = driver.GetWorld();
    EXPECT_EQ(Camera::Main(world), nullptr);
    world.CreateObject("untagged")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), nullptr);
    SceneObject* off = world.CreateObject("off");
    off->tag = "MainCamera";
    off->AddComponent<Camera>();
    off->SetActive(false);
    SceneObject* disabledObject = world.CreateObject("disabled");
    disabledObject->tag = "MainCamera";
    disabledObject->AddComponent<Camera>()->SetEnabled(false);
    // Three cameras exist by now, and each misses one condition: the tag, an active object or an
    // enabled component.
    EXPECT_EQ(Camera::Main(world), nullptr);
    SceneObject* main = world.CreateObject("main");
    main->tag = "MainCamera";
    Camera* cam = main->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), cam);
}

} // namespace
} // namespace vx::test
