/*
 * Coordinates one level: it finds the tagged objects around it, picks the music, counts upgrades,
 * freezes play while focus is elsewhere and moves between scenes. Awake must run first, because
 * sounds, save data and scene changes are reached through the references it stores. LoseFocus and
 * RegainFocus form a pair, the first saving music position and time scale in fields and the second
 * restoring them. Helpers that find no component give null, and the callers then skip that part of
 * their work.
 */
#include "game/level/Level.h"

#include <algorithm>

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "game/level/AspectFollower.h"
#include "game/level/CameraScroll.h"
#include "game/level/CommandButtonBar.h"
#include "game/level/LevelOutcomeScreens.h"
#include "game/level/LevelSounds.h"
#include "game/level/SceneChanger.h"
#include "game/level/UpgradeButtonBar.h"
#include "game/level/UpgradeToggleBar.h"

namespace vx {

VX_REGISTER_COMPONENT(Level)

namespace {
template <class I> I* Find(const Ref<SceneObject>& object) {
    SceneObject* o = object.Get();
    return o ? o->GetComponent<I>() : nullptr;
}
} // namespace

LevelSounds* Level::Sounds() const { return Find<LevelSounds>(soundManager); }
LevelProgress* Level::Progress() const { return Find<LevelProgress>(saveData); }
SceneChanger* Level::Transition() const { return Find<SceneChanger>(transitionCanvas); }
UpgradeToggleBar* Level::Toggles() const { return Find<UpgradeToggleBar>(blueprintToggles); }
UpgradeButtonBar* Level::Buttons() const { return Find<UpgradeButtonBar>(blueprintButtons); }
CommandButtonBar* Level::Commands() const { return Find<CommandButtonBar>(commandButtons); }
CameraScroll* Level::Scroll() const { return Find<CameraScroll>(scrollPanel); }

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
        .Field("useCellIndex", &Level::useCellIndex);
    // These names are how methods are reached by text: Start passes "StartMusic" to Invoke, so a
    // rename has to change both places.
    t.Method("StartMusic", &Level::StartMusic)
        .Method("LoseFocus", &Level::LoseFocus)
        .Method("RegainFocus", &Level::RegainFocus)
        .Method("TestNext", &Level::TestNext)
        .Method("TestExit", &Level::TestExit)
        .Method("TestReset", &Level::TestReset);
}

// ---- Lifecycle ------------------------------------------------------------

void Level::Awake() {
    World& world = Object().GetWorld();
    mainCamera = world.FindWithTag("MainCamera");
    const Input& input = GetEngine().GetInput();
    // The casts keep the fraction, about 1.78 for 1920 by 1080, and the lower limit of 1 prevents
    // a division by zero when the height is 0.
    cameraAspect = static_cast<float>(input.ScreenWidth()) / static_cast<float>(std::max(1, input.ScreenHeight()));
    soundManager = world.FindWithTag("SoundManager");
    transitionCanvas = world.FindWithTag("TransitionCanvas");
    saveData = world.FindWithTag("GameData");
    LevelProgress* progress = Progress();
    if (progress) progress->InitLevel(GetEngine().Scenes().ActiveSceneName());
    test = progress ? progress->CurrentTest() : std::nullopt;
    // TestExit works through transitionCanvas and saveData, so both lookups have to come before
    // it. If either one is missing, no transition starts and the level stays open.
    if (!test) TestExit();
}

void Level::Start() {
    if (LevelSounds* sounds = Sounds()) sounds->SetMusicTime(0);
    // Chooses musicTrack before the delayed StartMusic reads it.
    SetupMusic();
    Invoke("StartMusic", 0.02f);
}

void Level::Update() {
    const Input& input = GetEngine().GetInput();
    const float aspect =
        static_cast<float>(input.ScreenWidth()) / static_cast<float>(std::max(1, input.ScreenHeight()));
    // Both sides come from the same division, so exact comparison is enough. A resize from 1280 by
    // 720 to 1920 by 1080 keeps the ratio and causes no new layout.
    if (aspect != cameraAspect) ResetAspect();
    if (outOfFocus) return;
}

void Level::ResetAspect() {
    const Input& input = GetEngine().GetInput();
    // Stored first so that Update sees equal ratios on the next frame and the layout runs once per
    // change.
    cameraAspect = static_cast<float>(input.ScreenWidth()) / static_cast<float>(std::max(1, input.ScreenHeight()));
    // At most one of the two bars is repositioned. Outside upgrade mode, a level with security
    // commands repositions neither.
    if (UpgradeMode()) {
        if (UpgradeToggleBar* bar = Toggles()) bar->ResetPositions();
    } else if (securityCommands == 0) {
        if (UpgradeButtonBar* bar = Buttons()) bar->ResetPositions();
    }
    if (ZoomSteps* zoom = Find<ZoomSteps>(zoomButton)) zoom->CalculateSizes();
    if (ToolbarResize* bar = Find<ToolbarResize>(toolbar)) bar->Resize();
}

// ---- Upgrades -------------------------------------------------------------

int& Level::CountFor(int upgradeIndex) {
    // An index outside upgradeCounts, negative ones included, falls through to
    // specialUpgradeCount, so callers must rule out -1 themselves. The result is a reference so
    // that DoUpgrade can lower the count in place.
    if (upgradeIndex >= 0 && upgradeIndex < static_cast<int>(upgradeCounts.size()))
        return upgradeCounts[static_cast<std::size_t>(upgradeIndex)];
    return specialUpgradeCount;
}

TemplateRef Level::BlueprintSelected() const {
    if (monoSpark) return nullptr;
    UpgradeToggleBar* bar = Toggles();
    const int i = bar ? bar->BlueprintSelected() : -1;
    if (i < 0) return nullptr;
    // Follows the same mapping as CountFor. With upgradeCounts {2, 0}, index 1 has nothing left
    // and gives null, while index 2 draws on specialUpgradeCount.
    const int count = i < static_cast<int>(upgradeCounts.size()) ? upgradeCounts[static_cast<std::size_t>(i)]
                                                                 : specialUpgradeCount;
    // upgradeObjects has its own bound because its length need not match upgradeCounts; the
    // special upgrade's object sits past the end of the counts.
    if (count > 0 && i < static_cast<int>(upgradeObjects.size())) return upgradeObjects[static_cast<std::size_t>(i)];
    return nullptr;
}

void Level::DoUpgrade() {
    if (monoSpark) return;
    UpgradeToggleBar* bar = Toggles();
    const int i = bar ? bar->BlueprintSelected() : -1;
    // With no toggle on at this moment nothing is spent (an index of -1 names no count).
    if (i >= 0) {
        int& count = CountFor(i);
        if (count > 0) --count;
    }
    // Comes after the spending so that the bar refreshes with the new count already in place.
    if (bar) bar->Refresh();
}

int Level::UpgradesRemaining() const {
    // Starts from the special count, which is not part of upgradeCounts: {2, 1} with one special
    // upgrade gives 4.
    int sum = specialUpgradeCount;
    for (int c : upgradeCounts) sum += c;
    return sum;
}

void Level::ReturnSpark() {
    // Outside deploy mode this and SparkReturned do nothing. Within it, discarding is disabled
    // here and SparkReturned later calls Disable(false) on the same bar.
    if (!DeployMode()) return;
    if (UpgradeButtonBar* b = Buttons()) b->DisableDiscard(true);
}

void Level::SparkReturned() {
    if (!DeployMode()) return;
    if (UpgradeButtonBar* b = Buttons()) b->Disable(false);
}

void Level::EnableSecurityCommands() {
    if (CommandButtonBar* c = Commands()) c->Disable(false);
}

// ---- Focus ----------------------------------------------------------------

void Level::LoseFocus() {
    // Expects a matching RegainFocus before the next call: a second call in a row would save the
    // frozen time scale of 0 and the menu music's position.
    outOfFocus = true;
    SetCanvasGroupsInteractable(false);
    if (SceneObject* icon = speedUpIcon.Get()) icon->SetActive(false);
    if (CameraScroll* s = Scroll()) s->StopScroll();
    LevelSounds* sounds = Sounds();
    if (sounds) {
        sounds->SetSoundVolume(sounds->SoundVolume());
        // Has to be read before the menu music starts, or RegainFocus would resume the level's
        // track at the menu track's position.
        musicTime = sounds->MusicTime();
        sounds->PlayMusic("musMenu");
        if (sounds->MenuSoundLooping()) sounds->StopMenuSound();
        sounds->SetAudioPaused(true);
    }
    Time& time = GetEngine().GetTime();
    // The limit of 1 drops fast forward: a scale of 3 comes back as 1, while a game paused at 0
    // stays paused.
    timeScale = std::clamp(time.TimeScale(), 0.0f, 1.0f);
    time.SetTimeScale(0);
    time.SetFixedDeltaTime(0);
}

void Level::RegainFocus() {
    Time& time = GetEngine().GetTime();
    time.SetTimeScale(timeScale);
    // The fixed step shrinks along with the time scale, so at 0.5 it is half of DEFAULT_STEP and
    // the number of steps per real second stays the same.
    time.SetFixedDeltaTime(timeScale * Time::DEFAULT_STEP);
    if (LevelSounds* sounds = Sounds()) {
        sounds->PlayMusic(musicTrack, musicTime);
        // A level that was paused before it lost focus keeps its sounds paused.
        if (timeScale > 0) sounds->SetAudioPaused(false);
    }
    SetCanvasGroupsInteractable(true);
    outOfFocus = false;
}

void Level::SetCanvasGroupsInteractable(bool) {}

// ---- Leaving --------------------------------------------------------------

void Level::TestNext() {
    LevelProgress* progress = Progress();
    std::optional<LevelTest> next;
    // The next test differs in its number alone: after test 4 it asks for 5 in the same mode, zone
    // and difficulty. Past the last one there is none, and the level exits.
    if (progress && test) next = progress->GetTest(test->mode, test->zone, test->difficulty, test->number + 1);
    // Getting past this line also proves that progress is not null, since next is filled only
    // after that check.
    if (!next) return TestExit();
    // Set before the transition, because the next scene's Level asks for the current test in
    // Awake.
    progress->SetCurrentTest(*next);
    if (SceneChanger* t = Transition()) t->SceneTransition(next->Name());
}

void Level::TestExit() {
    LevelProgress* progress = Progress();
    SceneChanger* t = Transition();
    if (progress && t) t->SceneTransition(progress->ParentScene());
}

void Level::TestReset() {
    if (LevelSounds* sounds = Sounds()) sounds->StopMusic();
    // Loads the active scene again without touching the current test, so the same test starts
    // over.
    if (SceneChanger* t = Transition()) t->SceneTransition(GetEngine().Scenes().ActiveSceneName());
}

// ---- Music ----------------------------------------------------------------

void Level::StartMusic() {
    // Start delays this call, and focus may be lost in the meantime. Playing now would replace the
    // menu music; RegainFocus starts musicTrack itself.
    if (outOfFocus) return;
    if (LevelSounds* sounds = Sounds()) sounds->PlayMusic(musicTrack);
}

void Level::SetupMusic() {
    // Without a test, as with a zone not named below, the choice falls to musTestPrimary.
    const std::string zone = test ? test->zone : std::string();
    if (zone == "Aquatic") musicTrack = "musTestAquatic";
    else if (zone == "Unstable") musicTrack = "musTestUnstable";
    else musicTrack = "musTestPrimary";
}

} // namespace vx
