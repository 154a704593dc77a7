#pragma once
// Walks a dialogue box through lines, one per press of its middle button, and
// calls a final callback when the middle button is pressed on the last line.
// The sequence pauses the game and shows the first line; the caller opens the
// box, and its final callback closes the box and resumes time.
//
// A sequence is kept alive only by the listener it binds to the middle button:
// once the last line binds the final callback instead, it goes away.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/progress/Dialogue.h"

namespace vx {

class DialogueBox;

class DialogueSequence : public std::enable_shared_from_this<DialogueSequence> {
public:
    Ref<DialogueBox> dialogueBox;
    int dialogueIndex = 0;         // the next line to show
    std::string dialogueCharacter; // speaker of every line
    std::vector<Dialogue> dialogues;
    std::function<void()> callback; // the last line's press
    std::string buttonSound;        // clip of the last press; empty: the box's usual sound
    std::string continueText;       // "..." with ellipsisContinues, else "OK"

    /// Builds the sequence and, unless there are no lines, pauses the game,
    /// activates the box and shows the first line. With no lines nothing is
    /// shown or paused and `finalCall` is never called.
    static std::shared_ptr<DialogueSequence> Create(DialogueBox& box, std::string character,
                                                    std::vector<Dialogue> dialoguesList,
                                                    std::function<void()> finalCall,
                                                    std::string finalButtonSound = {},
                                                    bool ellipsisContinues = false);

    /// Shows the next line and binds the middle button to the line after it,
    /// or to the final callback on the last line.
    void NextBox();

private:
    DialogueSequence() = default;
};

} // namespace vx
