// The win screen's set-up and its sequence: title, security count-up, win
// dialogue, unlock messages, buttons.

#include "game/ui/win/WinCanvas.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/controller/Level.h"
#include "game/level/interfaces/LevelSounds.h"
#include "game/progress/Characters.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/SaveData.h"
#include "game/progress/TempData.h"
#include "game/progress/UnlockData.h"
#include "game/services/TransitionCanvas.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/story/dialogue/DialogueSequence.h"
#include "game/story/office/TrustMeter.h"
#include "game/story/panels/MenuSounds.h"

namespace vx {

VX_REGISTER_COMPONENT(WinCanvas)

void WinCanvas::Describe(TypeBuilder<WinCanvas>& t) {
    t.Field("dialogueBoxObject", &WinCanvas::dialogueBoxObject)
        .Field("trustDisplayObject", &WinCanvas::trustDisplayObject)
        .Field("winPanel", &WinCanvas::winPanel)
        .Field("exitButton", &WinCanvas::exitButton)
        .Field("nextButton", &WinCanvas::nextButton)
        .Field("securityDisplay", &WinCanvas::securityDisplay)
        .Field("winText", &WinCanvas::winText)
        .Field("securityText", &WinCanvas::securityText)
        .Field("officeScene", &WinCanvas::officeScene)
        .Field("qTestsScene", &WinCanvas::qTestsScene)
        .Field("zWinLine", &WinCanvas::zWinLine)
        .Field("xIngeniousLines", &WinCanvas::xIngeniousLines)
        .Field("xWinLines", &WinCanvas::xWinLines)
        .Field("xExperimentLines", &WinCanvas::xExperimentLines)
        .Field("qZSparkedLines", &WinCanvas::qZSparkedLines)
        .Field("qIngeniousLines", &WinCanvas::qIngeniousLines)
        .Field("qWinLines", &WinCanvas::qWinLines)
        .Field("zSparkedWinLine", &WinCanvas::zSparkedWinLine)
        .Field("sWinLine", &WinCanvas::sWinLine)
        .Field("otherWinLine", &WinCanvas::otherWinLine)
        .Field("modeUnlockLine", &WinCanvas::modeUnlockLine)
        .Field("xZoneUnlockLine", &WinCanvas::xZoneUnlockLine)
        .Field("qTestsReminderLine", &WinCanvas::qTestsReminderLine)
        .Field("qZoneUnlockLine", &WinCanvas::qZoneUnlockLine)
        .Field("xDifficultyUnlockLine", &WinCanvas::xDifficultyUnlockLine)
        .Field("xSecretMoreLine", &WinCanvas::xSecretMoreLine)
        .Field("xSecretFirstLine", &WinCanvas::xSecretFirstLine)
        .Field("qDifficultyUnlockLine", &WinCanvas::qDifficultyUnlockLine)
        .Field("qSecretMoreLine", &WinCanvas::qSecretMoreLine)
        .Field("qSecretFirstLine", &WinCanvas::qSecretFirstLine)
        .Field("unknownUnlockLine", &WinCanvas::unknownUnlockLine);
    t.Method("Win", &WinCanvas::Win).Method("NextUnlock", &WinCanvas::NextUnlock).Method("GoToScene",
                                                                                         &WinCanvas::GoToScene);
}

// ---- The callees ----------------------------------------------------------

LevelSounds* WinCanvas::Sounds() const {
    SceneObject* o = soundManager.Get();
    return o ? o->GetComponent<LevelSounds>() : nullptr;
}
MenuSounds* WinCanvas::Menu() const {
    return FindMenuSounds(soundManager);
}
// Looked up afresh on each call, unlike the sound manager, which Awake stores.
TransitionCanvas* WinCanvas::Transition() const {
    SceneObject* o = FindLasting(GetEngine().GetWorld(), Lasting::TRANSITION_CANVAS);
    return o ? o->GetComponent<TransitionCanvas>() : nullptr;
}
// Null until InitPanel has instantiated the trust display, and for good when the test gives no
// trust reward.
TrustMeter* WinCanvas::Meter() const {
    SceneObject* o = trustDisplay.Get();
    return o ? o->GetComponentInChildren<TrustMeter>(true) : nullptr;
}
int WinCanvas::SecurityNow() const {
    return tempData ? tempData->SecurityLevel() : 0;
}
// Trust of the character named by the test's trustReward. InitPanel stores it as the old value and
// CrossedUnlocks compares the two.
float WinCanvas::TrustNow() const {
    return tempData && test ? tempData->Trust(test->trustReward) : 0;
}
// Missing save data reads as a flag that is not set.
bool WinCanvas::Flag(const std::string& flag) const {
    return saveData && saveData->CheckFlag(flag);
}
void WinCanvas::SetFlag(const std::string& flag) {
    if (saveData) saveData->AddFlag(flag);
}

// ---- Set-up ---------------------------------------------------------------

void WinCanvas::Awake() {
    World& world = Object().GetWorld();
    if (SceneObject* panel = winPanel.Get()) level = panel->GetComponentInParent<Level>(true);
    soundManager = FindLasting(world, Lasting::SOUND_MANAGER);
    if (SceneObject* gameData = FindLasting(world, Lasting::GAME_DATA)) {
        tempData = gameData->GetComponent<TempData>();
        saveData = gameData->GetComponent<SaveData>();
        unlockData = gameData->GetComponent<UnlockData>();
    }
    InitPanel();
    // Comes last, after the panel is set up; Win activates the object again.
    Object().SetActive(false);
}

void WinCanvas::InitPanel() {
    const std::string& sceneName = GetEngine().Scenes().ActiveSceneName();
    const LevelSave* record = saveData ? saveData->GetLevel(sceneName) : nullptr;
    // Keeps its own copy of the test, so the later steps of the sequence do not depend on
    // currentTest.
    if (tempData && tempData->currentTest) test = *tempData->currentTest;
    const bool rewardless = !test || (test->securityReward <= 0 && test->trustReward.empty());
    // A level already recorded as complete is treated like a test without rewards: the security
    // display is hidden and the method returns before possibleUnlock is set, so this path starts
    // no count-up and collects no unlocks.
    if (rewardless || (record && record->Complete())) {
        if (SceneObject* display = securityDisplay.Get()) display->SetActive(false);
        return;
    }
    // Records the standing on creation. UpdateRewards and CrossedUnlocks later compare it with the
    // current values, so this must run before the win is credited; otherwise old and new would be
    // equal and nothing would be announced.
    possibleUnlock = true;
    oldSecurity = SecurityNow();
    oldTrust = TrustNow();
    if (!test->trustReward.empty() && trustDisplayObject) {
        trustDisplay = trustDisplayObject->Instantiate(GetEngine(), &Object());
        if (TrustMeter* meter = Meter()) meter->SetupTrust(test->trustReward);
        // Set up but hidden; ShowWinDialogue shows it and updates its trust.
        if (SceneObject* meter = trustDisplay.Get()) meter->SetActive(false);
    }
}

// ---- The sequence ---------------------------------------------------------

void WinCanvas::Win() {
    // Starts a chain in which each step calls the next: ShowWinText, UpdateRewards,
    // IncreaseSecurity if there is something to count, ShowWinDialogue, then NextUnlock, which
    // brings the buttons back. A step that returns without calling on would leave the player
    // without buttons.
    Object().SetActive(true);
    SetIconColor(0);
    ShowButtons(false);
    StartRoutine("ShowWinText", ShowWinText());
}

// ExitButton and NextButton may have removed their own objects, and such a removal waits for the
// end of the frame. The PendingRemoval test keeps this from switching a button back on in that
// time.
void WinCanvas::ShowButtons(bool shown) {
    for (const Ref<SceneObject>* button : {&exitButton, &nextButton})
        if (SceneObject* b = button->Get(); b && !b->PendingRemoval()) b->SetActive(shown);
    buttonsShown_ = shown;
}

// Changes only the opacity of a white tint: 0 makes the icon invisible, 1 shows it in its own
// colours.
void WinCanvas::SetIconColor(float alpha) {
    SceneObject* display = securityDisplay.Get();
    if (Image* icon = display ? display->GetComponent<Image>() : nullptr) icon->SetColor({1, 1, 1, alpha});
}

// A security of 12 with a reward of 3 reads "12 (+3)".
std::string WinCanvas::SecurityLabel(int security) const {
    const int reward = test ? test->securityReward : 0;
    return std::to_string(security) + " (+" + std::to_string(reward) + ")";
}

// Types out the text the label already holds. For "WIN" the label shows a cursor and two spaces,
// then "W", a cursor and one space, then "WI" and a cursor, and at last "WIN". An empty title
// skips the loop but still pauses and goes on.
Routine WinCanvas::ShowWinText() {
    Text* label = winText.Get();
    const std::string full = label ? label->GetText() : std::string();
    if (label) label->SetText("");
    for (std::size_t i = 0; i < full.size(); ++i) {
        // The cursor and its padding keep the label at its full length, so the title never moves.
        if (Text* l = winText.Get()) l->SetText(l->GetText() + "_" + std::string(full.size() - i - 1, ' '));
        co_await WaitRealSeconds(CHARACTER_SECONDS);
        // The label is fetched again after the wait instead of keeping a pointer across it, since
        // the object could be gone by then.
        if (Text* l = winText.Get()) l->SetText(full.substr(0, i + 1));
        if (LevelSounds* sounds = Sounds()) sounds->PlayMenuSoundOverlay("menuCharacter");
    }
    co_await WaitRealSeconds(TITLE_PAUSE_SECONDS);
    UpdateRewards();
}

void WinCanvas::UpdateRewards() {
    // The count-up needs a first-time reward, a security level that has really risen since
    // creation and a positive amount to count. In all other cases the sequence goes straight to
    // the dialogue.
    if (!possibleUnlock || oldSecurity >= SecurityNow() || !test || test->securityReward <= 0)
        return ShowWinDialogue();
    SetIconColor(1);
    if (Text* label = securityText.Get()) label->SetText(SecurityLabel(oldSecurity));
    StartRoutine("IncreaseSecurity", IncreaseSecurity());
}

Routine WinCanvas::IncreaseSecurity() {
    const int reward = test ? test->securityReward : 0;
    // The total time is fixed and shared by the steps: a reward of 4 waits a quarter of
    // COUNT_SECONDS for each. From 12 with a reward of 3 the label runs through 13, 14 and 15,
    // with "(+3)" unchanged. A reward of 0 never reaches the division.
    for (int i = 1; i <= reward; ++i) {
        co_await WaitRealSeconds(COUNT_SECONDS / static_cast<float>(reward));
        if (Text* label = securityText.Get()) label->SetText(SecurityLabel(oldSecurity + i));
        if (LevelSounds* sounds = Sounds()) sounds->PlayMenuSoundOverlay("progressSecurityIncrease");
    }
    co_await WaitRealSeconds(COUNT_PAUSE_SECONDS);
    ShowWinDialogue();
}

void WinCanvas::ShowWinDialogue() {
    if (TransitionCanvas* overlay = Transition()) overlay->Save();
    // Collected before the dialogue is created, because whether any unlock follows decides the
    // last argument passed to it below.
    unlocks = possibleUnlock ? CrossedUnlocks() : std::vector<Unlockable>{};

    // The box goes under the level's canvas if there is one, else under this object.
    SceneObject* parent = level && level->canvas ? level->canvas.Get() : &Object();
    SceneObject* made = dialogueBoxObject ? dialogueBoxObject->Instantiate(GetEngine(), parent) : nullptr;
    dialogueBox = made ? made->GetComponent<DialogueBox>() : nullptr;
    DialogueBox* box = dialogueBox.Get();
    if (box)
        if (Image* panel = box->panel.Get()) panel->SetColor({0, 0, 0, 0});

    if (MenuSounds* menu = Menu()) menu->PlayMenuSound("testWin");
    if (LevelSounds* sounds = Sounds()) sounds->PlayMusic("musMenu");

    std::vector<Dialogue> lines = WinDialogues();
    if (box && !lines.empty()) {
        const std::string character = level ? level->testCharacter : std::string(Characters::Z);
        // NextUnlock runs as the sequence's callback, so unlock messages and buttons wait for the
        // win lines. "menuClose" is passed only when no unlock follows.
        DialogueSequence::Create(*box, character, std::move(lines), [this] { NextUnlock(); },
                                 unlocks.empty() ? "menuClose" : "");
        box->OpenMenu();
    } else {
        // Nothing to say (or no box): the unlocks and buttons must still come.
        if (box && !unlocks.empty()) box->OpenMenu();
        NextUnlock();
    }

    // The display exists only if InitPanel created it, for a trust reward on a level not yet
    // completed.
    if (SceneObject* meter = trustDisplay.Get()) {
        meter->SetActive(true);
        if (TrustMeter* m = Meter()) m->UpdateTrust();
    }
}

std::vector<Unlockable> WinCanvas::CrossedUnlocks() const {
    std::vector<Unlockable> crossed;
    if (!unlockData || !test) return crossed;
    const int security = SecurityNow();
    const float trust = TrustNow();
    for (const Unlockable& u : unlockData->unlockables) {
        // Hidden unlocks are never announced, even when their requirement has just been reached.
        if (u.hiddenUnlock) continue;
        const float required = static_cast<float>(u.requirement);
        // A requirement counts when it lies above the old value and at or below the new one, so
        // each is reported at the win that crosses it. Going from 10 to 13 reports 11, 12 and 13
        // but not 10. Trust unlocks must also belong to the character this test rewards.
        const bool reached = u.trustUnlock ? u.character == test->trustReward && oldTrust < required &&
                                                 required <= trust
                                           : oldSecurity < u.requirement && u.requirement <= security;
        if (reached) crossed.push_back(u);
    }
    return crossed;
}

// Announces one unlock per call and returns; the call that finds none left closes the box and
// shows the buttons.
void WinCanvas::NextUnlock() {
    DialogueBox* box = dialogueBox.Get();
    if (!unlocks.empty() && box) {
        // Copied, not referenced, because the next line erases the element while its data is still
        // needed below.
        const Unlockable unlock = unlocks.front();
        unlocks.erase(unlocks.begin());
        SetupUnlockDialogue(unlock);
        if (MenuSounds* menu = Menu()) menu->PlayMenuSound("progressNewUnlock");
        announcedUnlocks.push_back(unlock.name);
        if (onUnlockAnnounced) onUnlockAnnounced(unlock);
        return;
    }
    // Without a box the remaining unlocks cannot be shown; they are dropped so that the buttons
    // still appear.
    unlocks.clear();
    // An open box is closed in the normal way. One that was created but never opened, for want of
    // both lines and unlocks, is removed directly.
    if (box && box->IsOpen())
        box->CloseMenu();
    else if (box)
        Object().GetWorld().Remove(&box->Object()); // never opened
    ShowButtons(true);
}

void WinCanvas::GoToScene() {
    if (DialogueBox* box = dialogueBox.Get()) box->CloseMenu();
    // An unset or empty target falls back to the scene stored as parentScene. The change itself
    // goes through the transition canvas, so without one no scene is loaded here.
    const bool target = targetScene && !targetScene->empty();
    const std::string scene = target ? *targetScene : (tempData ? tempData->parentScene : std::string());
    if (TransitionCanvas* overlay = Transition()) overlay->SceneTransition(scene);
}

} // namespace vx
