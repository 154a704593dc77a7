/*
 * Runs the hint dialogue in two boxes that take turns: Clicked shows the prompt, OpenHints swaps
 * it for the help lines, and CloseDialogue ends either one. The level loses focus at the click and
 * stays that way across the swap, until CloseDialogue gives the focus back, or Clicked itself when
 * there is no box. The callbacks hold a Ref to this button and test it, so an answer that comes
 * after the button is gone has no effect.
 */
#include "game/ui/toolbar/HelpButton.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/level/controller/Level.h"
#include "game/progress/Characters.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/story/dialogue/DialogueSequence.h"
#include "game/story/panels/MenuSounds.h"

namespace vx {

VX_REGISTER_COMPONENT(HelpButton)

void HelpButton::Describe(TypeBuilder<HelpButton>& t) {
    t.Field("dialogueBoxObject", &HelpButton::dialogueBoxObject);
    t.Method("Clicked", &HelpButton::Clicked)
        .Method("OpenHints", &HelpButton::OpenHints)
        .Method("CloseDialogue", &HelpButton::CloseDialogue);
}

void HelpButton::Awake() {
    ToolbarEndButton::Awake();
    level = Object().GetComponentInParent<Level>(true);
    button = GetComponent<Button>();
}

void HelpButton::Start() {
    if (Button* b = button.Get()) b->onClick.AddListener(*this, [this] { Clicked(); });
}

Dialogue HelpButton::PromptLine(const std::string& character, int specialUpgrades) {
    if (character == Characters::Z)
        return {"Stuck? That's what this button is for: press it any time and I'll give you a hint. "
                "Would you like one now?",
                Dialogue::HAPPY};
    // For X, a count of 0 or less gets the hint offer, while 1 or more falls through to the
    // blueprint line below.
    if (character == Characters::X && specialUpgrades <= 0)
        return {"You're asking for a hint on this test. Shall I give you one?", Dialogue::DEFAULT};
    if (character == Characters::X)
        return {"There's no hint for this test. I can explain how the experimental blueprint works, "
                "though. Do you want that?",
                Dialogue::DEFAULT};
    if (character == Characters::Q)
        return {"Oh! Um. I could... give you a hint? If you want one. You don't have to.", Dialogue::AWKWARD};
    if (character == Characters::S) return {"<color=red>HINT? YOU WANT HINT?</color>", Dialogue::DEFAULT};
    if (character == Characters::Z_SPARKED) return {"Need a hint?", Dialogue::DEFAULT};
    return {"Would you like a hint?", Dialogue::DEFAULT};
}

DialogueBox* HelpButton::MakeBox() {
    Level* l = level.Get();
    SceneObject* canvas = l ? l->canvas.Get() : nullptr;
    // Callers must expect nullptr: it is returned without a template, a level or a canvas, and
    // also when the instance has no DialogueBox.
    if (!dialogueBoxObject || !canvas) return nullptr;
    SceneObject* made = dialogueBoxObject->Instantiate(GetEngine(), canvas);
    return made ? made->GetComponent<DialogueBox>() : nullptr;
}

void HelpButton::Clicked() {
    Level* l = level.Get();
    // A further click while the dialogue is open also ends here, because the level stays out of
    // focus until the dialogue closes.
    if (!l || l->outOfFocus) return;
    l->LoseFocus();
    if (MenuSounds* sounds = FindMenuSounds(l->soundManager)) sounds->PlayMenuSound("menuOpen");
    // Text and buttons are set once, when the box is made, so a reopened prompt keeps the line
    // chosen at the first click.
    if (!dialogueBox1) {
        dialogueBox1 = MakeBox();
        if (DialogueBox* box = dialogueBox1.Get()) {
            box->SetupText(l->testCharacter, PromptLine(l->testCharacter, l->specialUpgradeCount));
            const Ref<HelpButton> self(this);
            box->SetupButtons(
                "Yes",
                [self] {
                    if (HelpButton* h = self.Get()) h->OpenHints();
                },
                "No",
                [self] {
                    if (HelpButton* h = self.Get()) h->CloseDialogue();
                });
        }
    }
    if (DialogueBox* box = dialogueBox1.Get()) {
        box->Object().SetActive(true);
        box->OpenMenu();
    } else {
        l->RegainFocus(); // no box to show: never leave the level frozen
    }
}

void HelpButton::OpenHints() {
    Level* l = level.Get();
    if (!l) return;
    // An inactive prompt is skipped by CloseDialogue, so hiding it here keeps it from being closed
    // a second time.
    if (DialogueBox* box = dialogueBox1.Get()) box->Object().SetActive(false);
    if (!dialogueBox2) dialogueBox2 = MakeBox();
    DialogueBox* box = dialogueBox2.Get();
    // A level without help lines has nothing to walk through: close at once
    // rather than leave the level out of focus with no box to answer.
    if (!box || l->helpMessage.empty()) return CloseDialogue();
    const Ref<HelpButton> self(this);
    // The box is reused, but a new sequence is created on each call; its callback leads to
    // CloseDialogue, which returns the focus.
    DialogueSequence::Create(
        *box, l->testCharacter, l->helpMessage,
        [self] {
            if (HelpButton* h = self.Get()) h->CloseDialogue();
        },
        "menuClose", false);
    box->OpenMenu();
}

void HelpButton::CloseDialogue() {
    for (const Ref<DialogueBox>& ref : {dialogueBox1, dialogueBox2})
        if (DialogueBox* box = ref.Get(); box && box->Object().ActiveSelf()) box->CloseMenu();
    // Runs even if no box was active, which OpenHints relies on when it could not get a box for
    // the hints.
    if (Level* l = level.Get()) l->RegainFocus();
}

} // namespace vx
