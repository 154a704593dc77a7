/*
 * Wires a level scene together, then turns camera changes, touches and upgrade choices into calls
 * on the parts it found. Awake gathers the references and settles the current test, Start places
 * the camera and chooses the track that StartMusic plays shortly after, and Update follows the
 * aspect ratio before it sends out new touches. UsesLeft and SpendUse both go through UsesAt, so
 * reading and spending agree on which count an index means. The control mode decides which
 * selection bar is refreshed, disabled or laid out again.
 */
#include "game/level/controller/Level.h"
#include "game/progress/LastingObjects.h"

#include <algorithm>
#include <any>

#include "engine/assets/SceneManager.h"
#include "engine/audio/HighPassFilter.h"
#include "engine/audio/ReverbFilter.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Animator.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics2D.h"
#include "game/level/devices/Exit.h"
#include "game/level/devices/Generator.h"
#include "game/level/interfaces/CameraScroll.h"
#include "game/level/interfaces/CommandButtonBar.h"
#include "game/level/interfaces/LevelSounds.h"
#include "game/level/interfaces/SceneChanger.h"
#include "game/level/interfaces/ToolbarResize.h"
#include "game/level/interfaces/UpgradeButtonBar.h"
#include "game/level/interfaces/UpgradeToggleBar.h"
#include "game/level/interfaces/ZoomSteps.h"
#include "game/progress/SaveData.h"
#include "game/progress/TempData.h"
#include "game/progress/TestData.h"

namespace vx {

VX_REGISTER_COMPONENT(Level)

namespace {
// An empty reference and an object lacking the component both come back as nullptr, so callers
// need just one check.
template <class I> I* Find(const Ref<SceneObject>& object) {
    SceneObject* o = object.Get();
    return o ? o->GetComponent<I>() : nullptr;
}
} // namespace

LevelSounds* Level::Sounds() const {
    return Find<LevelSounds>(soundManager);
}
// Temp and Tests look on the save data's own object, so both give nullptr until Awake has set
// saveData.
TempData* Level::Temp() const {
    return saveData ? saveData->Object().GetComponent<TempData>() : nullptr;
}
TestData* Level::Tests() const {
    return saveData ? saveData->Object().GetComponent<TestData>() : nullptr;
}
SceneChanger* Level::Transition() const {
    return Find<SceneChanger>(transitionCanvas);
}
UpgradeToggleBar* Level::Toggles() const {
    return Find<UpgradeToggleBar>(blueprintToggles);
}
UpgradeButtonBar* Level::Buttons() const {
    return Find<UpgradeButtonBar>(blueprintButtons);
}
CommandButtonBar* Level::Commands() const {
    return Find<CommandButtonBar>(commandButtons);
}
CameraScroll* Level::Scroll() const {
    return Find<CameraScroll>(scrollPanel);
}

void Level::Describe(TypeBuilder<Level>& t) {
    t.Field("tiles", &Level::tiles)
        .Field("terrain", &Level::terrain)
        .Field("canvas", &Level::canvas)
        .Field("scrollPanel", &Level::scrollPanel)
        .Field("toolbar", &Level::toolbar)
        .Field("winCanvas", &Level::winCanvas)
        .Field("blueprintToggles", &Level::blueprintToggles)
        .Field("blueprintButtons", &Level::blueprintButtons)
        .Field("commandButtons", &Level::commandButtons)
        .Field("menuButton", &Level::menuButton)
        .Field("zoomButton", &Level::zoomButton)
        .Field("pauseButton", &Level::pauseButton)
        .Field("speedUpButton", &Level::speedUpButton)
        .Field("failResetButton", &Level::failResetButton)
        .Field("pauseIcon", &Level::pauseIcon)
        .Field("speedUpIcon", &Level::speedUpIcon)
        .Field("fastForwardMult", &Level::fastForwardMult)
        .Field("winFailDelay", &Level::winFailDelay)
        .Field("blueprintObject", &Level::blueprintObject)
        .Field("upgradeObjects", &Level::upgradeObjects)
        .Field("securityBlueprintObject", &Level::securityBlueprintObject)
        .Field("upgradeCounts", &Level::upgradeCounts)
        .Field("specialUpgradeIndex", &Level::specialUpgradeIndex)
        .Field("specialUpgradeCount", &Level::specialUpgradeCount)
        .Field("monoSpark", &Level::monoSpark)
        .Field("securityCommands", &Level::securityCommands)
        .Field("maxBlueprints", &Level::maxBlueprints)
        .Field("blueprintDelay", &Level::blueprintDelay)
        .Field("testCharacter", &Level::testCharacter)
        .Field("underwater", &Level::underwater)
        .Field("helpMessage", &Level::helpMessage)
        .Field("winMessage", &Level::winMessage)
        .Field("flagOnWin", &Level::flagOnWin)
        .Field("useCellIndex", &Level::useCellIndex)
        .Field("viewCells", &Level::viewCells);
    // Methods are registered by text, and Start schedules StartMusic through that text, so a
    // rename has to change both places.
    t.Method("StartMusic", &Level::StartMusic)
        .Method("LoseFocus", &Level::LoseFocus)
        .Method("RegainFocus", &Level::RegainFocus)
        .Method("TestNext", &Level::TestNext)
        .Method("TestExit", &Level::TestExit)
        .Method("TestReset", &Level::TestReset);
}

// ---- Creation, first frame, every frame -----------------------------------

void Level::Awake() {
    CollectParts();
    World& world = Object().GetWorld();
    mainCamera = Camera::Main(world);
    cameraAspect_ = mainCamera ? mainCamera->Aspect() : 1;
    soundManager = FindLasting(world, Lasting::SOUND_MANAGER);
    transitionCanvas = FindLasting(world, Lasting::TRANSITION_CANVAS);
    SceneObject* gameData = FindLasting(world, Lasting::GAME_DATA);
    saveData = gameData ? gameData->GetComponent<SaveData>() : nullptr;
    const std::string scene = GetEngine().Scenes().ActiveSceneName();
    if (saveData) saveData->InitLevel(scene);
    TempData* temp = Temp();
    // The test played is the one whose scene this is, whichever scene led here
    // and whatever test was current there (a test left through its menu stays
    // current otherwise, and its group's next test would follow this one).
    if (const TestData* tests = Tests(); temp && tests)
        if (const Test* played = tests->GetTest(scene)) temp->currentTest = played;
    // The level keeps its own copy, so a later change of the current test leaves this one as it
    // was. With no current test the member stays empty, which is why SetupMusic checks it before
    // use.
    if (temp && temp->currentTest)
        test = *temp->currentTest;
    else
        TestExit(); // entered without a test: back to the parent scene
}

// Each list is cleared before it is filled, so a second call rebuilds the lists instead of
// doubling them. The searches given true take in inactive objects as well; those for the generator
// and the exits do not ask for them.
void Level::CollectParts() {
    canvasGroups.clear();
    for (CanvasGroup* g : Object().GetComponentsInChildren<CanvasGroup>(true))
        canvasGroups.emplace_back(g);
    generator = tiles ? tiles->Object().GetComponentInChildren<Generator>() : nullptr;
    exits.clear();
    if (tiles)
        for (Exit* e : tiles->Object().GetComponentsInChildren<Exit>())
            exits.emplace_back(e);
    blueprintToggleIcons_.clear();
    if (SceneObject* bar = blueprintToggles.Get())
        for (Animator* a : bar->GetComponentsInChildren<Animator>(true))
            blueprintToggleIcons_.emplace_back(a);
    toolbarButtons_.clear();
    if (SceneObject* bar = toolbar.Get())
        for (Button* b : bar->GetComponentsInChildren<Button>(true))
            toolbarButtons_.emplace_back(b);
    // Found by object name, so renaming the button in the scene leaves discardButton empty.
    SceneObject* buttons = blueprintButtons.Get();
    discardButton = buttons ? buttons->FindChild("DiscardButton") : nullptr;
}

void Level::Start() {
    if (generator)
        if (CameraScroll* scroll = Scroll())
            scroll->SetCameraPosition(generator->Object().transform.Position().XY());
    if (LevelSounds* sounds = Sounds()) sounds->SetMusicTime(0);
    // Must come before StartMusic runs, since that plays whatever musicTrack holds by then.
    SetupMusic();
    Invoke("StartMusic", 0.02f);
}

void Level::Update() {
    // Takes precedence over the first framing: if the aspect has already changed by the first
    // frame, ResetAspect frames the view itself and sets viewFramed_, so it is not framed twice.
    // Both branches stand before the focus check and therefore run while a menu covers the level
    // too.
    if (mainCamera && mainCamera->Aspect() != cameraAspect_) {
        ResetAspect();
    } else if (!viewFramed_) {
        // After every Start: the toolbar and the bars are laid out.
        viewFramed_ = true;
        FrameView();
    }
    if (outOfFocus) return;
    // Copied: a touch's message may change the scene under the loop.
    const std::vector<Touch> touches = GetEngine().GetInput().Touches();
    for (const Touch& touch : touches) {
        // Checked again for every touch, because the message sent for one finger may take the
        // focus away before the next finger is handled.
        if (outOfFocus) return;
        if (touch.phase == TouchPhase::BEGAN) HandleTouch(touch);
    }
}

// Casts a ray from the camera through the touched pixel and sends the message, with the touch as
// its argument, to the object whose collider is hit. Touches over the UI are dropped first, so
// pressing a button does not also reach a grid object behind it.
void Level::HandleTouch(const Touch& touch) {
    if (IsPointerOverUIObject(touch) || !mainCamera) return;
    const Ray ray = mainCamera->ScreenPointToRay(touch.position);
    const RaycastHit2D hit = Physics2D::Of(GetEngine()).RaycastProjected(ray.origin, ray.direction);
    if (hit) hit.collider->Object().SendMessage("OnTouchDown", std::any(touch));
}

// Without an event system no touch counts as being over the UI, and all of them go on to the ray
// cast.
bool Level::IsPointerOverUIObject(const Touch& touch) const {
    EventSystem* events = GetEngine().Get<EventSystem>();
    return events && events->IsPointerOverUi(touch.position);
}

void Level::ResetAspect() {
    // Stored first, so that Update sees no difference on the next frame and this runs once for
    // each change.
    cameraAspect_ = mainCamera ? mainCamera->Aspect() : cameraAspect_;
    // Only the bar of the current mode is laid out again; in command mode neither branch runs.
    if (UpgradeMode()) {
        if (UpgradeToggleBar* bar = Toggles()) bar->ResetPositions();
    } else if (securityCommands == 0) {
        if (UpgradeButtonBar* bar = Buttons()) bar->ResetPositions();
    }
    // The zoom steps and the toolbar are brought up to date before FrameView, which frames through
    // the zoom button and keeps clear of the bars.
    if (ZoomSteps* zoom = Find<ZoomSteps>(zoomButton)) zoom->CalculateSizes();
    if (ToolbarResize* bar = Find<ToolbarResize>(toolbar)) bar->Resize();
    // A screen of another shape frames the level as it would start on it.
    viewFramed_ = true;
    FrameView();
}

// ---- Music ----------------------------------------------------------------

void Level::StartMusic() {
    // The focus may have been lost during the delay set in Start; the track is then not started by
    // this call.
    if (outOfFocus) return;
    if (LevelSounds* sounds = Sounds()) sounds->PlayMusic(musicTrack);
}

void Level::SetupMusic() {
    SceneObject* camera = mainCamera ? &mainCamera->Object() : nullptr;
    // The filters are added only where the camera has none, so calling this again neither stacks a
    // second one nor resets its values.
    if (underwater && camera && !camera->GetComponent<ReverbFilter>()) {
        auto* reverb = camera->AddComponent<ReverbFilter>();
        reverb->SetPreset("bathroom");
        reverb->SetPreset("user"); // the bathroom's values stay as the starting point
        reverb->dryLevel = -500;
        reverb->roomLF = -1200;
    }
    if (test && test->mode == "ZSparkedTests" && camera && !camera->GetComponent<HighPassFilter>()) {
        auto* highPass = camera->AddComponent<HighPassFilter>();
        highPass->cutoffFrequency = 2000;
        highPass->resonanceQ = 10;
    }
    // Without a test the zone is empty and ends at musTestPrimary, like every zone other than the
    // two named.
    const std::string zone = test ? test->zone : std::string();
    if (zone == "Aquatic")
        musicTrack = "musTestAquatic";
    else if (zone == "Unstable")
        musicTrack = "musTestUnstable";
    else
        musicTrack = "musTestPrimary";
}

// ---- Upgrades -------------------------------------------------------------

const int* Level::UsesAt(int upgradeIndex) const {
    // With six entries in upgradeCounts, indexes 0 to 5 read the list, 6 reads the special count
    // if specialUpgradeIndex is 6, and 7 or -1 gives nullptr. The list is tried first, so it wins
    // if the special index falls inside it.
    if (upgradeIndex >= 0 && upgradeIndex < static_cast<int>(upgradeCounts.size()))
        return &upgradeCounts[static_cast<std::size_t>(upgradeIndex)];
    // The lower bound keeps -1, the value for no selection, from matching a specialUpgradeIndex of
    // -1.
    if (upgradeIndex >= 0 && upgradeIndex == specialUpgradeIndex) return &specialUpgradeCount;
    return nullptr;
}

int Level::UsesLeft(int upgradeIndex) const {
    const int* uses = UsesAt(upgradeIndex);
    return uses ? *uses : 0;
}

void Level::SpendUse(int upgradeIndex) {
    // Dropping the const is allowed because this method is not const and the counts are ordinary
    // members. A count of 0 is left alone instead of going negative.
    if (int* uses = const_cast<int*>(UsesAt(upgradeIndex)); uses && *uses > 0) --*uses;
}

TemplateRef Level::BlueprintSelected() const {
    if (monoSpark) return nullptr;
    UpgradeToggleBar* bar = Toggles();
    const int i = bar ? bar->BlueprintSelected() : -1;
    if (i < 0) return nullptr;
    // Both conditions are needed: an index can have uses left, the special one included, and still
    // lie past the end of upgradeObjects.
    if (UsesLeft(i) > 0 && i < static_cast<int>(upgradeObjects.size()))
        return upgradeObjects[static_cast<std::size_t>(i)];
    return nullptr;
}

void Level::DoUpgrade() {
    if (monoSpark) return;
    UpgradeToggleBar* bar = Toggles();
    const int i = bar ? bar->BlueprintSelected() : -1;
    // With no toggle on at this moment nothing is spent: -1 names no count.
    SpendUse(i);
    // Refreshed after the spending, so that the bar works from the new count.
    if (bar) bar->Refresh();
}

int Level::UpgradesRemaining() const {
    // Starts from the special count and adds the plain ones: counts of 2, 0 and 1 with a special
    // count of 1 give 4.
    int sum = specialUpgradeCount;
    for (int c : upgradeCounts)
        sum += c;
    return sum;
}

void Level::DoMonoSpawn(int blueprintIndex) {
    // All checks come before SpendUse, so a call that cannot release anything leaves the counts
    // and the bar untouched.
    if (!DeployMode() || !generator) return;
    // An index without a template releases nothing and spends nothing.
    if (blueprintIndex < 0 || blueprintIndex >= static_cast<int>(upgradeObjects.size())) return;
    SpendUse(blueprintIndex);
    if (UpgradeButtonBar* b = Buttons()) {
        b->Refresh();
        // Undone by SparkReturned, which calls Disable(false) on the same bar. It follows Refresh,
        // so the disabled state is the last one set here.
        b->Disable(true);
    }
    generator->Open(upgradeObjects[static_cast<std::size_t>(blueprintIndex)]);
}

void Level::ReturnSpark() {
    if (!DeployMode()) return;
    // Acts on the discard control alone; the bar as a whole is switched by DoMonoSpawn and
    // SparkReturned.
    if (UpgradeButtonBar* b = Buttons()) b->DisableDiscard(true);
}

void Level::SparkReturned() {
    if (!DeployMode()) return;
    if (UpgradeButtonBar* b = Buttons()) b->Disable(false);
}

void Level::EnableSecurityCommands() {
    // No mode check is made here, unlike in ReturnSpark and SparkReturned; a level without a
    // command bar simply ignores the call.
    if (CommandButtonBar* c = Commands()) c->Disable(false);
}

} // namespace vx
