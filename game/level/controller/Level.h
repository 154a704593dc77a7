#pragma once
// The level controller: the one component that governs a test level scene. It
// sits on the level's root object; grid objects and the level's UI find it by
// searching upwards.
//
// It wires the scene together on creation and records the level as entered;
// chooses and starts the music; turns each new touch on the play field into the
// message OnTouchDown sent to the object under the finger; owns the upgrade
// counts; freezes the level while a menu, help text or dialogue covers it (focus);
// decides after each exit or lost blueprint whether the test is won or failed and
// runs the win and fail sequences; and moves on, back, or restarts.
//
// Three control modes follow from monoSpark and securityCommands: upgrade mode
// (false, 0), deploy mode (true, 0) and command mode (true, above 0).
//
// The save data, temporary game state and catalogue are used directly. The
// in-level controls, the sound manager and the transition overlay are reached
// through narrow interfaces (LevelSounds, SceneChanger, CameraScroll,
// UpgradeToggleBar, UpgradeButtonBar, CommandButtonBar, ZoomSteps, ToolbarResize,
// WinScreen, FailResetMenu) taken with GetComponent from the objects named below;
// where one is absent the operation that needs it does nothing.

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/world/Tilemap.h"
#include "game/level/blueprints/UpgradeKinds.h"
#include "game/level/grid/CellIndex.h"
#include "game/level/interfaces/ZoomSteps.h"
#include "game/progress/DialogueCodec.h"
#include "game/progress/Test.h"

namespace vx {

class Animator;
class Button;
class Camera;
class CanvasGroup;
class Exit;
class Generator;
class SaveData;
class TempData;
class TestData;
class LevelSounds;
class SceneChanger;
class CameraScroll;
class UpgradeToggleBar;
class UpgradeButtonBar;
class CommandButtonBar;

class Level : public Component {
    VX_COMPONENT(Level, Component)
public:
    // Scene values.
    Ref<Tilemap> tiles;                // walls, floors, conveyors; grid objects lie below it
    Ref<Tilemap> terrain;              // track, updraft and water
    Ref<SceneObject> canvas;           // the level's UI canvas
    Ref<SceneObject> scrollPanel;      // CameraScroll
    Ref<SceneObject> toolbar;          // ToolbarResize; its buttons are toolbarButtons
    Ref<SceneObject> winCanvas;        // WinScreen
    Ref<SceneObject> blueprintToggles; // UpgradeToggleBar (upgrade mode)
    Ref<SceneObject> blueprintButtons; // UpgradeButtonBar (deploy mode)
    Ref<SceneObject> commandButtons;   // CommandButtonBar (command mode)
    Ref<SceneObject> menuButton, zoomButton, pauseButton, speedUpButton, failResetButton;
    Ref<SceneObject> pauseIcon, speedUpIcon; // shown while paused / fast-forwarding
    float fastForwardMult = 4;
    float winFailDelay = 0.5f; // real seconds between the deciding event and the outcome
    TemplateRef blueprintObject;
    std::vector<TemplateRef> upgradeObjects; // by upgrade index
    TemplateRef securityBlueprintObject;
    std::vector<int> upgradeCounts; // remaining uses by upgrade index
    int specialUpgradeIndex = UpgradeKinds::PlainCount(); // the first special kind
    int specialUpgradeCount = 0;
    bool monoSpark = false;
    int securityCommands = 0;
    int maxBlueprints = 8;
    float blueprintDelay = 1.5f;
    std::string testCharacter = "Z";
    bool underwater = false;
    std::vector<Dialogue> helpMessage;
    std::vector<Dialogue> winMessage;
    std::string flagOnWin;
    bool useCellIndex = true; // false: cell queries scan every grid object (tests, benchmarks)
    // The cells the camera frames, [x, y, xMax, yMax] (max exclusive); empty: the
    // tile map's cell bounds. The scroll panel and the zoom button work on them.
    std::vector<int> viewCells;

    // Set on creation.
    std::vector<Ref<CanvasGroup>> canvasGroups; // every canvas group below the level, inactive ones too
    Ref<Generator> generator;                   // the first generator below tiles
    Ref<SceneObject> soundManager;              // tagged "SoundManager"
    std::optional<Test> test;                   // the current test
    Ref<SceneObject> transitionCanvas;          // tagged "TransitionCanvas"
    Ref<SaveData> saveData;                     // on the object tagged "GameData", with TempData and TestData
    Ref<Camera> mainCamera;
    std::vector<Ref<Exit>> exits;   // every exit below tiles
    Ref<SceneObject> discardButton; // the object "DiscardButton" below blueprintButtons

    // Runtime.
    std::string musicTrack; // clip name of the level's music
    bool outOfFocus = false;

    // Lifecycle.
    /// On creation: collects the scene's parts, finds the persistent objects,
    /// records the level as entered and takes the current test (none: leaves).
    void Awake() override;
    /// Before the first frame: centres the camera on the generator, sets up the
    /// music and starts it 0.02 s later.
    void Start() override;
    /// Every frame: follows the aspect ratio (and frames the view again; the
    /// first frame frames it too), then (in focus) sends OnTouchDown for each
    /// touch that began this frame on the play field.
    void Update() override;

    // Upgrades.
    /// The selected upgrade's template while uses of it remain; none in deploy and command modes.
    TemplateRef BlueprintSelected() const;
    /// Spends one use of the selected upgrade.
    void DoUpgrade();
    int UpgradesRemaining() const;
    /// Uses left of the upgrade at that index: its count, or the special count at the
    /// special index; 0 for any other index (-1, past the table).
    int UsesLeft(int upgradeIndex) const;
    /// Deploy mode: spends one use of that upgrade and has the generator release it.
    void DoMonoSpawn(int blueprintIndex);
    void ReturnSpark();
    void SparkReturned();
    void EnableSecurityCommands();

    // Outcome.
    void DoExit();
    /// closed: every exit is closed; !closed: no exit is still waiting.
    bool CheckAllExits(bool closed) const;
    /// Starts the fail sequence and returns true when the test can no longer be won.
    bool CheckFailReset();
    Routine DoWin();
    Routine DoFailReset();

    // Focus.
    void LoseFocus();
    void RegainFocus();
    bool OutOfFocus() const { return outOfFocus; }

    // The view.
    /// The cells the camera frames: viewCells, else the tile map's cell bounds.
    CellBounds ViewBounds() const;
    /// The world rectangle of what the player must see from the start: the
    /// generator, the exits and the other objects placed in cells as drawn, the
    /// conveyor cells and every terrain cell. Empty when there is none of them.
    Rect KeyArea() const;
    /// The screen pixels along each edge that the level's toolbar and selection bar cover.
    ScreenInsets CoveredEdges() const;
    /// Frames the view on the key area, clear of the bars (the
    /// zoom button's FrameArea); at the first frame and when the aspect changes.
    void FrameView();

    // Leaving.
    void TestNext();
    void TestExit();
    void TestReset();

    // Music.
    void StartMusic();

    // The callees, or nullptr where absent.
    LevelSounds* Sounds() const;
    TempData* Temp() const;
    TestData* Tests() const;
    SceneChanger* Transition() const;
    UpgradeToggleBar* Toggles() const;
    UpgradeButtonBar* Buttons() const;
    CommandButtonBar* Commands() const;
    CameraScroll* Scroll() const;

    bool UpgradeMode() const { return !monoSpark; }
    bool DeployMode() const { return monoSpark && securityCommands <= 0; }

    /// The cell index of this level's grid objects.
    CellIndex& Cells() { return cells_; }

    static void Describe(TypeBuilder<Level>& t);

private:
    void SetupMusic();
    void ResetAspect();
    bool IsPointerOverUIObject(const Touch& touch) const;
    void HandleTouch(const Touch& touch);
    void CollectParts();
    void SetCanvasGroupsInteractable(bool interactable);
    void SetToggleIconsUnscaled(bool unscaled);
    /// The count UsesLeft reads; nullptr where it reads 0.
    const int* UsesAt(int upgradeIndex) const;
    /// One use less of that upgrade, unless none are left.
    void SpendUse(int upgradeIndex);

    // Set on creation, for the level's own use.
    std::vector<Ref<Animator>> blueprintToggleIcons_; // below blueprintToggles
    std::vector<Ref<Button>> toolbarButtons_;         // below toolbar
    // Runtime.
    float cameraAspect_ = 0;
    bool viewFramed_ = false; // the first frame has framed the view
    float timeScale_ = 1;   // the time scale to restore when focus returns
    float musicTime_ = 0;   // where the music was when focus was lost
    CellIndex cells_;
};

} // namespace vx
