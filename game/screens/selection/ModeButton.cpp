/*
 * Sets up one mode on the selection gear and acts when the gear has turned to it. Awake finds the
 * lasting objects and may switch the whole button off by story flags; Start then fills in face and
 * name, works out `locked` from the unlock data and, for a locked mode, prepares its dialogue.
 * Rotated relies on that stored result. Both Awake and Start run the GearButton step first.
 */
#include "game/screens/selection/ModeButton.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/Characters.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/SaveData.h"
#include "game/progress/UnlockData.h"
#include "game/screens/buttons/GamePause.h"
#include "game/screens/selection/LockedDialogue.h"
#include "game/services/SoundManager.h"
#include "game/story/dialogue/DialogueBox.h"

namespace vx {

VX_REGISTER_COMPONENT(ModeButton)

void ModeButton::Describe(TypeBuilder<ModeButton>& t) {
    t.Field("dialogueBoxObject", &ModeButton::dialogueBoxObject)
        .Field("characterImage", &ModeButton::characterImage)
        .Field("zFace", &ModeButton::zFace)
        .Field("xFace", &ModeButton::xFace)
        .Field("qFace", &ModeButton::qFace)
        .Field("zSparkedFace", &ModeButton::zSparkedFace)
        .Field("lockedIcon", &ModeButton::lockedIcon)
        .Field("lockedText", &ModeButton::lockedText)
        .Field("mode", &ModeButton::mode)
        .Field("modeName", &ModeButton::modeName)
        .Field("character", &ModeButton::character)
        .Field("requiredFlag", &ModeButton::requiredFlag)
        .Field("hideFlag", &ModeButton::hideFlag);
    t.Method("CloseDialogue", &ModeButton::CloseDialogue);
}

// Only the character "Z!" gets the first line, which ignores the requirement; any other gets the
// second, where a requirement of 3 reads "at least 3".
Dialogue ModeButton::LockedLine(const std::string& character, int requirement) {
    if (character == Characters::Z_SPARKED)
        return {"This laboratory is mine now. The work in here is not for you yet. Entry is not permitted.",
                Dialogue::DEFAULT};
    return {"This is where <color=orange>Q</color>, the head of our facility, does his work. You'll need a "
            "security level of at least " +
                std::to_string(requirement) + " to get access.",
            Dialogue::DEFAULT};
}

void ModeButton::Awake() {
    GearButton::Awake();
    const World& world = Object().GetWorld();
    soundManager = FindLasting<SoundManager>(world, Lasting::SOUND_MANAGER);
    unlockData = FindLasting<UnlockData>(world, Lasting::GAME_DATA);
    saveData = FindLasting<SaveData>(world, Lasting::GAME_DATA);
    const SaveData* save = saveData.Get();
    // Missing save data counts as a flag not set: it hides a button that has a `requiredFlag`, but
    // not one that has only a `hideFlag`. With both given, the button stays only while the first
    // is set and the second is not.
    const bool missing = !requiredFlag.empty() && !(save && save->CheckFlag(requiredFlag));
    const bool hidden = !hideFlag.empty() && save && save->CheckFlag(hideFlag);
    if (missing || hidden) Object().SetActive(false);
}

// Gives nullptr for a character outside these four, and also when the matching sprite was not
// assigned; Start then hides the image.
std::shared_ptr<const Sprite> ModeButton::Face() const {
    if (character == Characters::Z) return zFace;
    if (character == Characters::X) return xFace;
    if (character == Characters::Q) return qFace;
    if (character == Characters::Z_SPARKED) return zSparkedFace;
    return nullptr;
}

void ModeButton::Start() {
    GearButton::Start();
    Image* face = characterImage.Get();
    if (face) {
        const std::shared_ptr<const Sprite> sprite = Face();
        if (sprite) face->SetSprite(sprite);
        face->Object().SetActive(sprite != nullptr);
    }
    // The number on the lock can itself be a child Text, so it is skipped; the first other label
    // found takes the mode's name and the search ends.
    for (Text* label : Object().GetComponentsInChildren<Text>(true))
        if (label != lockedText.Get()) {
            text = label;
            label->SetText(modeName);
            break;
        }

    const UnlockData* unlocks = unlockData.Get();
    modeUnlock = unlocks ? unlocks->GetUnlockable(Unlockable::MODE, mode) : nullptr;
    // Without unlock data the mode counts as open, the opposite of the experiment button, which
    // stays locked without its data.
    locked = unlocks && !unlocks->CheckUnlocked(modeUnlock);
    if (SceneObject* icon = lockedIcon.Get()) icon->SetActive(locked);
    if (!locked) return;

    // Undoes the activation above: a locked mode does not show whose face it has.
    if (face) face->Object().SetActive(false);
    if (Text* number = lockedText.Get()) {
        // The number appears only for a plain security rule: a requirement of 4 with no flag and
        // no trust shows "4", while a flag or trust rule hides the number.
        const bool byNumber = modeUnlock->flagRequirement.empty() && !modeUnlock->trustUnlock;
        number->Object().SetActive(byNumber);
        if (byNumber) number->SetText(std::to_string(modeUnlock->requirement));
    }
    // Z! speaks for her own laboratory and X for all the others, so a locked mode of Q is
    // explained by X.
    const std::string speaker = character == Characters::Z_SPARKED ? Characters::Z_SPARKED : Characters::X;
    const Ref<ModeButton> self(this);
    dialogueBox = LockedDialogue::Create(*this, dialogueBoxObject, speaker,
                                         LockedLine(character, modeUnlock->requirement), [self] {
                                             if (ModeButton* b = self.Get()) b->CloseDialogue();
                                         });
}

// The locked branch does not pause, which is why CloseDialogue only closes the box. If one of them
// starts to touch the pause, the other has to follow.
void ModeButton::Rotated() {
    SoundManager* sounds = soundManager.Get();
    if (locked) {
        if (sounds) sounds->PlayMenuSound(sounds->menuInvalid);
        LockedDialogue::Show(dialogueBox.Get());
        return;
    }
    if (sounds) sounds->PlayMenuSound(sounds->menuGearPress);
    // `mode` serves twice, as the key of the unlock rule in Start and as the scene name here, so
    // the two names must stay the same.
    GamePause::ChangeScene(Object().GetWorld(), mode);
}

void ModeButton::CloseDialogue() {
    if (DialogueBox* box = dialogueBox.Get()) box->CloseMenu();
}

} // namespace vx
