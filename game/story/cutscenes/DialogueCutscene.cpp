/*
 * Runs a yes/no conversation in a dialogue box made from a template. An entrance creates the box
 * and starts its lines; Talk plays a list of lines and then calls the next step, so the path is
 * entrance, AskQuestion, then either AgreeMessage to CloseDialogue or ExitMessage to ExitScene.
 * The steps share dialogueBox, and those that speak do nothing until an entrance has set it.
 */
#include "game/story/cutscenes/DialogueCutscene.h"

#include "engine/core/Engine.h"
#include "game/progress/DialogueCodec.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/story/dialogue/DialogueSequence.h"

namespace vx {

VX_REGISTER_COMPONENT(DialogueCutscene)

void DialogueCutscene::Describe(TypeBuilder<DialogueCutscene>& t) {
    t.Field("dialogueBoxObject", &DialogueCutscene::dialogueBoxObject)
        .Field("exitScene", &DialogueCutscene::exitScene)
        .Field("firstEntranceDialogues", &DialogueCutscene::firstEntranceDialogues)
        .Field("repeatEntranceDialogues", &DialogueCutscene::repeatEntranceDialogues)
        .Field("questionDialogue", &DialogueCutscene::questionDialogue)
        .Field("exitDialogues", &DialogueCutscene::exitDialogues)
        .Field("agreeDialogues", &DialogueCutscene::agreeDialogues);
    t.Method("FirstEntrance", &DialogueCutscene::FirstEntrance)
        .Method("RepeatEntrance", &DialogueCutscene::RepeatEntrance)
        .Method("AskQuestion", &DialogueCutscene::AskQuestion)
        .Method("AgreeMessage", &DialogueCutscene::AgreeMessage)
        .Method("ExitMessage", &DialogueCutscene::ExitMessage)
        .Method("ExitScene", &DialogueCutscene::ExitScene)
        .Method("CloseDialogue", &DialogueCutscene::CloseDialogue);
}

void DialogueCutscene::FirstEntrance() {
    Entrance(firstEntranceDialogues);
}

void DialogueCutscene::RepeatEntrance() {
    Entrance(repeatEntranceDialogues);
}

void DialogueCutscene::Entrance(const std::vector<Dialogue>& lines) {
    // A box that already exists blocks a second entrance, so two triggers firing cannot open two
    // conversations.
    if (dialogueBox || !dialogueBoxObject) return;
    SceneObject* made = dialogueBoxObject->Instantiate(GetEngine(), Object().Parent());
    DialogueBox* box = made ? made->GetComponent<DialogueBox>() : nullptr;
    if (!box) return;
    // Stored before Talk, which reads it and would otherwise return without speaking.
    dialogueBox = box;
    Talk(lines, &DialogueCutscene::AskQuestion, nullptr);
    PlayMenuSound("menuOpen");
    box->OpenMenu();
}

void DialogueCutscene::Talk(const std::vector<Dialogue>& lines, void (DialogueCutscene::*then)(),
                            const char* sound) {
    DialogueBox* box = dialogueBox.Get();
    if (!box) return;
    // The sequence may finish after the cutscene is gone, so the callback holds a Ref and checks
    // it instead of keeping `this`.
    const Ref<DialogueCutscene> self(this);
    auto call = [self, then] {
        // The call is virtual: a `then` of &DialogueCutscene::ExitScene runs SInfuseCutscene's
        // override, which starts the menu music first.
        if (DialogueCutscene* c = self.Get()) (c->*then)();
    };
    // The next step runs within this call, and `sound` is not passed on.
    if (lines.empty()) return call(); // nothing to say: straight on
    DialogueSequence::Create(*box, Speaker(), lines, call, sound ? sound : "");
}

void DialogueCutscene::AskQuestion() {
    DialogueBox* box = dialogueBox.Get();
    if (!box) return;
    const Ref<DialogueCutscene> self(this);
    box->SetupText(Speaker(), questionDialogue);
    box->SetupButtons(
        "Yes",
        [self] {
            if (DialogueCutscene* c = self.Get()) c->AgreeMessage();
        },
        "No",
        [self] {
            if (DialogueCutscene* c = self.Get()) c->ExitMessage();
        });
    box->DelayAdvance();
}

void DialogueCutscene::AgreeMessage() {
    Talk(agreeDialogues, &DialogueCutscene::CloseDialogue, "menuClose");
}

void DialogueCutscene::ExitMessage() {
    Talk(exitDialogues, &DialogueCutscene::ExitScene, "menuCancel");
}

void DialogueCutscene::ExitScene() {
    if (DialogueBox* box = dialogueBox.Get()) box->CloseMenu();
    ChangeScene(exitScene);
}

void DialogueCutscene::CloseDialogue() {
    if (DialogueBox* box = dialogueBox.Get()) box->CloseMenu();
    ResumeGame();
}

} // namespace vx
