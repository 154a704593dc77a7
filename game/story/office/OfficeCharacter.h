#pragma once
// A figure standing in the office, clickable with its body parts. A click opens
// a short exchange:
//
//   greeting ("Yes" / "No") → question menu → the answer, line by line
//     → the continue line ("Yes": the menu again / "No": everything closes)
//
// While it runs the office canvas takes no clicks, the trust gauge shows the
// character's trust (once `flagShowTrust` is set), and with `audioFilter` the
// high-pass filter on the main camera thins out every sound. Asking is where
// trust is earned: an answered question that rewards the character makes the
// gauge rise; one that needs more trust than the player has makes it flash the
// requirement, and the character says its failed-trust lines instead.
//
// Visibility is decided when the office loads: hidden while `flagHide` is set
// (unless `flagShowAgain` is), locked by its character rule (a black, inert
// silhouette with `showWhenLocked`, else hidden), or available. An answer that
// sets a story flag hides the figures that flag hides at once; a figure the
// flag reveals appears on the next visit.

#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "game/progress/Dialogue.h"

namespace vx {

class AlertIcon;
class Button;
class CanvasGroup;
class DialogueBox;
class Question;
class QuestionMenu;
class SaveData;
class Text;
class TrustDisplay;

class OfficeCharacter : public Component {
    VX_COMPONENT(OfficeCharacter, Component)
public:
    // Scene values.
    TemplateRef dialogueBoxObject;    // the greeting box and the answer box
    TemplateRef questionMenuObject;   // QuestionMenu
    TemplateRef trustDisplayObject;   // TrustDisplay
    Ref<SceneObject> questionsCanvas; // boxes and menu go below it, the gauge below its parent
    std::string character;
    std::vector<Ref<Button>> bodyParts; // share the figure's click, colour and visibility
    Dialogue introMessage;
    Dialogue continueMessage;
    std::vector<Dialogue> failedTrustMessage;
    bool showWhenLocked = false;
    bool showName = false;
    std::string flagHide, flagShowAgain;
    std::string flagShowTrust;
    bool audioFilter = false;

    // Found on creation.
    Ref<SceneObject> soundManager, transitionCanvas;
    Ref<SaveData> saveData;
    Ref<Button> button;
    Ref<Text> text;
    Ref<AlertIcon> alertIcon;
    Ref<CanvasGroup> officeCanvas;
    std::vector<Ref<OfficeCharacter>> allCharacters;

    // Made on first use.
    Ref<DialogueBox> dialogueBox, answerBox;
    Ref<QuestionMenu> questionMenu;
    Ref<TrustDisplay> trustDisplay;

    // During an exchange.
    bool updateAlerts = false, setFlag = false;

    static constexpr Color LOCKED_COLOUR{0, 0, 0, 1};

    void Awake() override;
    /// Binds the clicks and starts the office music.
    void Start() override;

    void Clicked();
    void ChooseQuestion();
    void AskQuestion(const Question& question);
    void DoneAnswer();
    void CloseDialogue();
    void UpdateAlert();
    bool CharacterHidden() const;

    /// Locked by its character rule (shown as a silhouette or hidden).
    bool Locked() const { return locked_; }
    bool AlertShown() const;

    static void Describe(TypeBuilder<OfficeCharacter>& t);

private:
    void SetShown(bool shown);
    void ShowTrustDisplay();
    void SetAudioFilter(bool on);
    void PlayMenuSound(const char* clip);
    std::vector<Button*> Buttons() const;

    bool locked_ = false;
};

} // namespace vx
