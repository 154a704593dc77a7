#pragma once
// The title's way into the game. The first time, X introduces the facility
// and Z the training, and the first training test starts; a player who has
// begun the training but not finished it is welcomed back and may start over
// or continue with the first test not yet complete; once the basic training is
// done ("BasicTrainingDone"), play goes straight to the mode selection. The
// training tests return to that scene, however they were reached.

#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "game/progress/Dialogue.h"

namespace vx {

class Button;
class DialogueBox;
class SaveData;
class SoundManager;

class PlayButton : public Component {
    VX_COMPONENT(PlayButton, Component)
public:
    static constexpr const char* TRAINING_DONE_FLAG = "BasicTrainingDone";
    static constexpr float PANEL_ALPHA = 0.75f; // the black behind the talk

    // Scene values.
    TemplateRef dialogueBoxObject;
    std::vector<std::string> trainingSceneNames; // the basic training, in order
    std::string defaultSceneName = "ModeSelect";

    // Found or made.
    Ref<SaveData> saveData;
    Ref<SoundManager> soundManager;
    Ref<Button> button;
    Ref<DialogueBox> dialogueBox;

    /// Before the first frame: the lasting objects; binds Clicked.
    void Start() override;
    /// Disables itself; the mode selection, the welcome back, or the introduction.
    void Clicked();
    /// After X's introduction: Z's two lines, then the first training test.
    void XTalked();
    void StartTraining();
    /// The first training test not yet complete (counted, wherever it stands), or the last.
    void ContinueTraining();
    /// Makes the test of that scene the current one, returning to the mode selection, and goes there.
    void GotoScene(const std::string& sceneName);

    /// The scene ContinueTraining chooses with `complete` training tests done.
    static std::size_t ContinueIndex(std::size_t complete, std::size_t count);

    static std::vector<Dialogue> IntroductionLines(); // X's seven
    static std::vector<Dialogue> TrainingLines();     // Z's two
    static Dialogue WelcomeBackLine();                // X's, before "Start Over" / "Continue"

    static void Describe(TypeBuilder<PlayButton>& t);
};

} // namespace vx
