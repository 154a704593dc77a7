#pragma once
// The panel all talk goes through: one line of text at a time, the speaker's
// portrait in the line's expression, and under it either a middle button
// (continue) or a left and a right button (a choice). After each line, and once
// the box has opened, the three buttons ignore presses for a moment of real
// time, so a quick double tap never skips a line unseen.
//
// Speakers: "Z", "X", "Q" show their faces by expression; "Z!" (Z after the
// spark experiment) shows DEFAULT, HAPPY or UNHAPPY; "S" (the spark) shows a
// random face tinted sFaceColor; any other code shows no portrait.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/progress/Dialogue.h"
#include "game/story/panels/FramedMenu.h"

namespace vx {

class Button;
class Image;
class Sprite;
class Text;

class DialogueBox : public FramedMenu {
    VX_COMPONENT(DialogueBox, FramedMenu)
public:
    using Faces = std::vector<std::shared_ptr<const Sprite>>;

    Ref<Image> panel;          // the box's background; some callers recolour it
    Ref<Image> characterImage; // the portrait
    Ref<Text> dialogueText;
    Ref<Button> leftButton, middleButton, rightButton; // each captioned by a child text label
    Ref<SceneObject> textLayout, buttonLayout;         // the contents
    Faces zFaces, xFaces, qFaces;                      // one per expression, in the order of the constants
    Faces zSparkedFaces; // DEFAULT, HAPPY, UNHAPPY; higher expressions show the third
    Faces sFaces;        // any number of the spark's faces
    Color sFaceColor{1, 1, 1, 1};
    float delayAdvanceSeconds = 0.25f; // length of the button lock, real seconds
    Ref<SceneObject> soundManager;     // tagged "SoundManager", found on creation
    std::string middleButtonSound;     // clip name; empty: "menuContinue"

    static constexpr float DEFAULT_DELAY_SECONDS = 0.25f;

    /// On creation: finds the sound manager and hides all three buttons.
    void Awake() override;

    /// Shows a line with the portrait of `character` in the line's expression.
    void SetupText(const std::string& character, const Dialogue& dialogue);
    /// Shows only the middle button; a press plays the middle sound, then calls `call`.
    void SetupButton(const std::string& text, std::function<void()> call);
    /// The same, with `buttonSound` as the middle sound.
    void SetupButton(const std::string& text, std::function<void()> call, const std::string& buttonSound);
    /// A choice: left plays "menuSelect" then calls leftCall, right plays "menuCancel" then rightCall.
    void SetupButtons(const std::string& leftText, std::function<void()> leftCall,
                      const std::string& rightText, std::function<void()> rightCall);

    void LeftSound();
    void MiddleSound();
    void RightSound();

    /// (Re)starts the button lock.
    void DelayAdvance();
    void SetFirstDelay(float delaySeconds) { delayAdvanceSeconds = delaySeconds; }

    /// Opened: the first line's lock starts now.
    void OnOpened() override;
    void ActivateContents(bool active) override;

    static void Describe(TypeBuilder<DialogueBox>& t);

private:
    Routine Lock();
    void SetLocked(bool locked);
    void Bind(Button& button, const std::string& caption, void (DialogueBox::*sound)(),
              std::function<void()> call);
    void PlayMenuSound(const std::string& clip);
};

} // namespace vx
