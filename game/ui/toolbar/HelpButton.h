#pragma once
// The toolbar's help button. A click takes the level out of focus and asks,
// in the voice of the level's test character, whether a hint is wanted: "Yes"
// walks through the level's help lines, "No" (or the last line) closes the
// box and gives the focus back. Both boxes are made on first use below the
// level's canvas and reused.

#include <string>

#include "engine/assets/Template.h"
#include "game/progress/Dialogue.h"
#include "game/ui/toolbar/ToolbarEndButton.h"

namespace vx {

class Button;
class DialogueBox;
class Level;

class HelpButton : public ToolbarEndButton {
    VX_COMPONENT(HelpButton, ToolbarEndButton)
public:
    TemplateRef dialogueBoxObject; // the dialogue box template
    Ref<Level> level;              // found on creation
    Ref<Button> button;            // its own, found on creation
    Ref<DialogueBox> dialogueBox1; // the prompt, made on first use
    Ref<DialogueBox> dialogueBox2; // the hints, made on first use

    /// On creation: the base, then the level and its own button.
    void Awake() override;
    /// Before the first frame: attaches Clicked to the button.
    void Start() override;

    /// Ignored out of focus; otherwise takes the focus and opens the prompt.
    void Clicked();
    /// Hides the prompt and shows the level's help lines one after another.
    void OpenHints();
    /// Closes whichever box is open and gives the level its focus back.
    void CloseDialogue();

    /// The prompt line of a test character; `specialUpgrades` is the level's special upgrade count.
    static Dialogue PromptLine(const std::string& character, int specialUpgrades);

    static void Describe(TypeBuilder<HelpButton>& t);

private:
    DialogueBox* MakeBox();
};

} // namespace vx
