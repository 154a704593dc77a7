/*
 * Leads a dialogue box through one speaker's lines. Create pauses audio and game time, opens the
 * box and shows the first line; each press on the middle button then calls NextBox, and the last
 * line's button runs the caller's callback instead. The sequence does not undo the pause itself.
 */
#include "game/story/dialogue/DialogueSequence.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "game/progress/LastingObjects.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/story/panels/MenuSounds.h"

namespace vx {

std::shared_ptr<DialogueSequence> DialogueSequence::Create(DialogueBox& box, std::string character,
                                                           std::vector<Dialogue> dialoguesList,
                                                           std::function<void()> finalCall,
                                                           std::string finalButtonSound,
                                                           bool ellipsisContinues) {
    // NextBox calls shared_from_this, so a shared_ptr must own the sequence before the first line
    // is shown.
    std::shared_ptr<DialogueSequence> s(new DialogueSequence());
    s->dialogueBox = &box;
    s->dialogueCharacter = std::move(character);
    s->dialogues = std::move(dialoguesList);
    s->callback = std::move(finalCall);
    s->buttonSound = std::move(finalButtonSound);
    s->continueText = ellipsisContinues ? "..." : "OK";
    // Without lines nothing is paused or opened, and finalCall is not run.
    if (s->dialogues.empty()) return s;

    const Ref<SceneObject> soundManager = FindLasting(box.Object().GetWorld(), Lasting::SOUND_MANAGER);
    if (MenuSounds* sounds = FindMenuSounds(soundManager)) sounds->SetAudioPaused(true);
    Time& time = box.GetEngine().GetTime();
    time.SetTimeScale(0);
    time.SetFixedDeltaTime(0);
    // The box's Awake hides all its buttons, so it has to have run before NextBox shows one.
    box.Object().SetActive(true);
    s->NextBox();
    return s;
}

void DialogueSequence::NextBox() {
    DialogueBox* box = dialogueBox.Get();
    if (!box || dialogueIndex >= static_cast<int>(dialogues.size())) return;
    box->SetupText(dialogueCharacter, dialogues[static_cast<std::size_t>(dialogueIndex)]);
    // Counted up before the button is chosen: with three lines, 1 and 2 bind NextBox and 3 binds
    // the callback.
    ++dialogueIndex;
    if (dialogueIndex < static_cast<int>(dialogues.size())) {
        // The listener holds the sequence: it lives as long as this binding.
        box->SetupButton(continueText, [self = shared_from_this()] { self->NextBox(); });
    } else {
        box->SetupButton(continueText, callback);
        // Set after SetupButton, which clears the box's sound.
        if (!buttonSound.empty()) box->middleButtonSound = buttonSound;
    }
    box->DelayAdvance();
}

} // namespace vx
