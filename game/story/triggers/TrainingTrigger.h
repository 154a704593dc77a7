#pragma once
// On a selection screen, once a difficulty has opened there, Z asks once
// whether the player wants a training test first. "Train me!" goes to the
// training scene, which returns here; "No thanks" gets six lines of Z taking it in her stride and
// pointing to the training area for later. The flag is set when the question
// is asked, so a refusal is final. Several prompts in one scene take turns:
// each waits 0.04 s for every prompt listed in `delayFlags` that has not yet
// been asked, and a prompt on screen pauses the game, so the later ones wait.

#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "game/progress/Dialogue.h"

namespace vx {

class DialogueBox;
class SaveData;

class TrainingTrigger : public Component {
    VX_COMPONENT(TrainingTrigger, Component)
public:
    static constexpr float DELAY_PER_FLAG = 0.04f;
    static constexpr float ASK_DELAY = 0.05f;

    TemplateRef dialogueBoxObject;
    std::string trainingScene;
    std::string difficultyNeeded; // e.g. "Medium": asked only once it is unlocked in this scene
    std::string trainingFlag;     // set when asked; already set: never asks
    std::vector<std::string> delayFlags;
    Dialogue askDialogue; // spoken by "Z"

    Ref<DialogueBox> dialogueBox;
    Ref<SceneObject> soundManager;
    Ref<SaveData> saveData;

    /// Before the first frame: removes itself when the difficulty is still locked or
    /// the prompt was asked before; otherwise asks after DelayTime() + 0.05 s.
    void Start() override;
    /// 0.04 s for every entry of delayFlags not yet set.
    float DelayTime() const;
    void AskTraining();
    void DoTraining();
    void CancelTraining();
    void DialogueEnd();

    /// Z's reply to "No thanks", in the expressions the reply is written for.
    static std::vector<Dialogue> RefusalLines();

    static void Describe(TypeBuilder<TrainingTrigger>& t);
};

} // namespace vx
