#pragma once
// The level's camera panel: a world object behind the level whose box collider
// covers every cell of the level's tile map. It sizes the level's background,
// grid and border graphics to the level, and pans the orthographic camera when
// the player drags a finger over the level: the level follows the finger
// exactly and, with the option "InertialScroll", glides on after the finger
// lifts, slowing down linearly over 1 / friction seconds. Every camera move in
// a level goes through SetCameraPosition, which keeps the view inside the play
// area: the level less one cell at its low edges and two at its high edges.
//
// Touches reach it as the message OnTouchDown, which the level sends to the
// object under a new touch on the play field; the drag itself then follows that
// finger in the engine's touch list, frame by frame on real time, so that it
// works while the game is paused. It stops while the level is out of focus and
// while scrollDisabled is set (the zoom button sets it while it shows the whole
// level).
//
// Cell coordinates are world coordinates: the level's tile map has one-unit
// cells, cell (0, 0) at the world origin. The bounds are taken once, on
// creation (or, when the panel is created before the tile map has placed its
// cells, when they are first needed) and stay as they are when tiles break.

#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/world/CellBounds.h"
#include "game/level/interfaces/CameraScroll.h"

namespace vx {

class Camera;
class Level;
class SaveData;
class SpriteRenderer;

class ScrollPanel : public Component, public CameraScroll {
    VX_COMPONENT(ScrollPanel, Component)
public:
    // Background colour index by test group (BackgroundVariant).
    static constexpr int DEFAULT_BG = 0, TRAINING_BG = 1, UNSTABLE_BG = 2, SECRET_BG = 3, AQUATIC_BG = 4;

    // Scene values.
    std::vector<Color> bgVariants;                    // background colours by test group
    Ref<SpriteRenderer> background;                   // coloured by bgVariants
    Ref<SpriteRenderer> grid;                         // shown while the option "ViewGrid" is on
    std::vector<Ref<SpriteRenderer>> scalableSprites; // tiled or sliced, sized to the play area
    Ref<SpriteRenderer> topBorderPanel, leftBorderPanel, rightBorderPanel, bottomBorderPanel;
    float friction = 4;          // deceleration of the glide: it lasts 1 / friction seconds
    bool scrollDisabled = false; // written by the zoom button: no drags, running ones stop

    // Set on creation.
    Ref<Level> level;
    Ref<SaveData> saveData; // on the object tagged "GameData"
    Ref<Camera> mainCamera;
    CellBounds levelBounds; // the level's view bounds (Level::ViewBounds)

    // Runtime.
    bool inertialScroll = false; // the option "InertialScroll"
    bool dragging = false;
    int scrollTouchId = 0; // finger of the drag
    Vec3 oldMousePosition; // world point under the finger at the drag's last step
    Vec3 difference;       // camera displacement of the drag's last step; the glide goes on from it

    // Lifecycle.
    /// On creation: finds the save data, the camera and the level; sizes the
    /// collider, the scalable sprites and the border strips to the level.
    void Awake() override;
    /// Before the first frame: colours the background by test group, follows the
    /// options panel and applies the options.
    void Start() override;

    // Options.
    /// Re-reads "InertialScroll" and shows the grid exactly while "ViewGrid" is on.
    void CheckOptions();

    // Touches.
    /// A new touch on the level: starts a drag with its finger, unless one runs
    /// or scrolling is disabled; a glide still running ends.
    void OnTouchDown(Touch touch);
    /// The drag, once per frame: the camera moves so that the world point under
    /// the finger stays put; lifting the finger may start the glide.
    Routine TouchDrag();
    /// The glide: the last drag step, applied once per frame and shrinking to zero.
    Routine TaperDrag();

    // CameraScroll.
    /// Puts the camera at the position, clamped to the play area for the current view size, at z = -10.
    void SetCameraPosition(Vec2 position) override;
    /// Ends the drag and the glide.
    void StopScroll() override;

    /// The bgVariants index for a test of that mode and zone.
    static int BackgroundVariant(const std::string& mode, const std::string& zone);

    static void Describe(TypeBuilder<ScrollPanel>& t);

private:
    void TakeLevelBounds();
    void EnsureLevelBounds();
    void SizeToLevel();
    void ColourBackground();
    bool Halted() const; // the level is out of focus or scrolling is disabled
    Vec3 WorldPointUnder(Vec2 screen) const;
    Vec3 CameraPosition() const;
};

} // namespace vx
