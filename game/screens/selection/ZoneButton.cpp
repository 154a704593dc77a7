/*
 * Runs a button that leads to one zone's scene, or explains why the zone is closed. Awake collects
 * the shared data objects and the mode, and Start uses them to look up the zone's unlock rule and
 * settle locked once. From that flag follow the look, with either blueprint icons or the lock, and
 * what a press does. For a locked zone the dialogue box is prepared at the start, and Clicked
 * merely shows it. ShowMarks adds the complete and alert icons on top.
 */
#include "game/screens/selection/ZoneButton.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/Characters.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/SaveData.h"
#include "game/progress/TestData.h"
#include "game/progress/UnlockData.h"
#include "game/screens/buttons/GamePause.h"
#include "game/screens/selection/LockedDialogue.h"
#include "game/services/SoundManager.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/story/panels/AlertIcon.h"

namespace vx {

VX_REGISTER_COMPONENT(ZoneButton)

void ZoneButton::Describe(TypeBuilder<ZoneButton>& t) {
    t.Field("dialogueBoxObject", &ZoneButton::dialogueBoxObject)
        .Field("flickerPanel", &ZoneButton::flickerPanel)
        .Field("zoneText", &ZoneButton::zoneText)
        .Field("blueprintGroup", &ZoneButton::blueprintGroup)
        .Field("blueprintIcons", &ZoneButton::blueprintIcons)
        .Field("blueprintUnseenSprites", &ZoneButton::blueprintUnseenSprites)
        .Field("blueprintSeenFlags", &ZoneButton::blueprintSeenFlags)
        .Field("lockedGroup", &ZoneButton::lockedGroup)
        .Field("lockedText", &ZoneButton::lockedText)
        .Field("completeIcon", &ZoneButton::completeIcon)
        .Field("zone", &ZoneButton::zone)
        .Field("zoneName", &ZoneButton::zoneName)
        .Field("blueprintsUsed", &ZoneButton::blueprintsUsed)
        .Field("flagOnClick", &ZoneButton::flagOnClick)
        .Field("flagShowAlert", &ZoneButton::flagShowAlert)
        .Field("flagCancelAlert", &ZoneButton::flagCancelAlert)
        .Field("alertWhenLocked", &ZoneButton::alertWhenLocked)
        .Field("overrideIndex", &ZoneButton::overrideIndex);
    t.Method("Clicked", &ZoneButton::Clicked)
        .Method("CloseDialogue", &ZoneButton::CloseDialogue)
        .Method("CheckOptions", &ZoneButton::CheckOptions);
}

// Picks the line by two questions: who speaks, and whether the rule asks for a story flag or a
// number. A rule naming any character other than X is spoken by Q. The flag is checked first, so a
// rule that has one never mentions its number; otherwise a requirement of 14 is put into the
// sentence as "14".
Dialogue ZoneButton::LockedLine(const Unlockable& rule, std::string& speaker) {
    const bool byX = rule.character == Characters::X;
    speaker = byX ? Characters::X : Characters::Q;
    if (!rule.flagRequirement.empty() && byX)
        return {"Sorry, this zone is off limits. What goes on in there is... my own project. If you really "
                "want to know, come and ask me about it in the office.",
                Dialogue::AWKWARD};
    if (!rule.flagRequirement.empty())
        return {"This zone is not open to staff. Not without my personal permission, that is. Come and see me "
                "in the office if you would like to talk about it.",
                Dialogue::DEFAULT};
    const std::string needed = std::to_string(rule.requirement);
    if (byX)
        return {"The tests in this zone are a little tricky, so you'll need a security level of " + needed +
                    " to get access.",
                Dialogue::DEFAULT};
    return {"You will need a security level of at least " + needed + " before you can access this zone.",
            Dialogue::DEFAULT};
}

// Start and the methods it calls rely on these references. Each may be empty if its object is not
// found, so they are checked again where they are used.
void ZoneButton::Awake() {
    if (overrideIndex >= 0) Object().SetSiblingIndex(overrideIndex);
    const World& world = Object().GetWorld();
    soundManager = FindLasting<SoundManager>(world, Lasting::SOUND_MANAGER);
    unlockData = FindLasting<UnlockData>(world, Lasting::GAME_DATA);
    saveData = FindLasting<SaveData>(world, Lasting::GAME_DATA);
    testData = FindLasting<TestData>(world, Lasting::GAME_DATA);
    // The active scene's name serves as the mode, and ShowMarks looks up the zone's tests under
    // it.
    mode = GetEngine().Scenes().ActiveSceneName();
}

void ZoneButton::Start() {
    button = GetComponent<Button>();
    if (Button* b = button.Get()) b->onClick.AddListener(*this, [this] { Clicked(); });
    if (Text* label = zoneText.Get()) label->SetText(zoneName);
    if (auto icons = Object().GetComponentsInChildren<AlertIcon>(true); !icons.empty()) alertIcon = icons.front();

    const UnlockData* unlocks = unlockData.Get();
    // Asks with the same TargetScene that Clicked later changes to, so the rule checked belongs to
    // the scene that is opened.
    zoneUnlock = unlocks ? unlocks->GetUnlockable(Unlockable::ZONE, zone, TargetScene()) : nullptr;
    // Without unlock data the zone counts as open.
    locked = unlocks && !unlocks->CheckUnlocked(zoneUnlock);
    if (locked)
        ShowLock();
    else
        ShowIcons();
    // A locked zone normally shows neither the complete nor the alert icon; alertWhenLocked lets
    // it show both kinds.
    if (!locked || alertWhenLocked) ShowMarks();
    if (zone == "Unstable") FlickerRoutine::Register(*this);
}

// The blueprint lists run in parallel by index and may be shorter than the icons. An icon with no
// entry in blueprintsUsed is hidden: three icons with the entries true, false show the first
// alone.
void ZoneButton::ShowIcons() {
    if (SceneObject* group = lockedGroup.Get()) group->SetActive(false);
    const SaveData* save = saveData.Get();
    for (std::size_t i = 0; i < blueprintIcons.size(); ++i) {
        Image* icon = blueprintIcons[i].Get();
        if (!icon) continue;
        const bool used = i < blueprintsUsed.size() && blueprintsUsed[i];
        icon->Object().SetActive(used);
        const std::string flag = i < blueprintSeenFlags.size() ? blueprintSeenFlags[i] : std::string();
        const bool seen = save && save->CheckFlag(flag);
        // The icon's own sprite stands for a seen blueprint and is replaced only for a used,
        // unseen one that has a sprite to offer. Without save data every blueprint counts as
        // unseen.
        if (used && !seen && i < blueprintUnseenSprites.size() && blueprintUnseenSprites[i])
            icon->SetSprite(blueprintUnseenSprites[i]);
    }
    if (SceneObject* group = blueprintGroup.Get()) group->SetActive(true);
}

// Reads zoneUnlock directly, so it may run only when a rule has locked the zone.
void ZoneButton::ShowLock() {
    if (SceneObject* group = blueprintGroup.Get()) group->SetActive(false);
    if (SceneObject* group = lockedGroup.Get()) group->SetActive(true);
    const Unlockable& rule = *zoneUnlock;
    if (Text* number = lockedText.Get()) {
        // The number is shown for a plain security rule alone; a flag or trust rule hides it and
        // leaves the explaining to the dialogue.
        const bool byNumber = rule.flagRequirement.empty() && !rule.trustUnlock;
        number->Object().SetActive(byNumber);
        if (byNumber) number->SetText(std::to_string(rule.requirement));
    }
    std::string speaker;
    const Dialogue line = LockedLine(rule, speaker);
    // The callback goes through a Ref, so it checks that the button is still there before closing
    // the dialogue.
    const Ref<ZoneButton> self(this);
    dialogueBox = LockedDialogue::Create(*this, dialogueBoxObject, speaker, line, [self] {
        if (ZoneButton* b = self.Get()) b->CloseDialogue();
    });
}

// Needs both the catalogue and the save, and without either leaves the icons as they are. A zone
// that is neither complete nor new gets no mark from its tests.
void ZoneButton::ShowMarks() {
    const TestData* tests = testData.Get();
    const SaveData* save = saveData.Get();
    if (!tests || !save) return;
    const std::vector<const Test*> list = tests->GetTests(mode, zone);
    AlertIcon* alert = alertIcon.Get();
    if (save->CheckTestsComplete(list)) {
        if (Image* done = completeIcon.Get()) done->Object().SetActive(true);
    } else if (save->CheckTestsNew(list) && alert) {
        alert->Object().SetActive(true);
    }
    // Independent of the tests above, so a completed zone can carry the alert beside its complete
    // icon. Once flagCancelAlert is set, this condition no longer raises it, even if flagShowAlert
    // is set too.
    if (!flagShowAlert.empty() && save->CheckFlag(flagShowAlert) && !save->CheckFlag(flagCancelAlert) && alert)
        alert->Object().SetActive(true);
}

// flagOnClick is recorded only by a press on a locked zone, and before the dialogue is shown; a
// press on an open zone goes straight to the scene without touching the save.
void ZoneButton::Clicked() {
    SoundManager* sounds = soundManager.Get();
    if (locked) {
        if (SaveData* save = saveData.Get(); save && !flagOnClick.empty()) save->AddFlag(flagOnClick);
        LockedDialogue::ShowPaused(GetEngine(), sounds, dialogueBox.Get());
        return;
    }
    if (sounds) sounds->PlayMenuSound(sounds->menuSelect);
    GamePause::ChangeScene(Object().GetWorld(), TargetScene());
}

// The counterpart of ShowPaused in Clicked, reached from the dialogue's own callback or by its
// registered name.
void ZoneButton::CloseDialogue() {
    LockedDialogue::CloseResumed(GetEngine(), soundManager.Get(), dialogueBox.Get());
}

void ZoneButton::CheckOptions() {
    flicker.Restart(*this, flickerPanel);
}

} // namespace vx
