#pragma once
// A cutscene that asks the player first: a character greets with the lines of
// a first or a later visit (the triggers' flags decide which entrance runs),
// then asks a yes/no question. "No" plays the refusal and leaves for
// `exitScene` before the cutscene ends, so it plays again next time; "Yes"
// plays the agreement and resumes the game, and the cutscene's steps follow at
// their authored moments, counted from there.

#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "game/progress/Dialogue.h"
#include "game/story/cutscenes/Cutscene.h"

namespace vx {

class DialogueBox;

class DialogueCutscene : public Cutscene {
    VX_COMPONENT(DialogueCutscene, Cutscene)
public:
    TemplateRef dialogueBoxObject;
    std::string exitScene; // where a "No" leads
    std::vector<Dialogue> firstEntranceDialogues, repeatEntranceDialogues;
    Dialogue questionDialogue;
    std::vector<Dialogue> exitDialogues, agreeDialogues;
    Ref<DialogueBox> dialogueBox; // made by the entrance step

    /// The character who speaks every line.
    virtual const char* Speaker() const = 0;

    void FirstEntrance();
    void RepeatEntrance();
    /// The yes/no question in the open box.
    void AskQuestion();
    /// "Yes": the agreement lines, then CloseDialogue.
    void AgreeMessage();
    /// "No": the refusal lines, then ExitScene.
    void ExitMessage();
    /// Closes the box and changes scene to `exitScene`.
    virtual void ExitScene();
    /// Closes the box and resumes the game.
    void CloseDialogue();

    static void Describe(TypeBuilder<DialogueCutscene>& t);

private:
    void Entrance(const std::vector<Dialogue>& lines);
    void Talk(const std::vector<Dialogue>& lines, void (DialogueCutscene::*then)(), const char* sound);
};

} // namespace vx
