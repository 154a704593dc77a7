#pragma once
// One test on a selection scene, labelled with its number. Before its first
// frame it shows what the save says of the test:
//   locked         the lock, no number; a press only buzzes ("menuInvalid");
//   new            the alert icon (entered never);
//   complete       the complete icon;
//   variant        the variant picture, when the test is complete and its variant
//                  is open: a press asks whether to attempt the variant or the
//                  original, with the game paused meanwhile; an unfinished variant
//                  carries the alert icon while it is new;
//   not available  the test's level is not in the game yet: the construction
//                  plate; a press buzzes and a member of staff says so.
// A press on an open test stores it as the current test, with this scene as
// the one to come back to, and changes to the test's scene. Buttons of the
// "Unstable" zone flicker (FlickerRoutine, 1 to 10 s).
//
// A group makes its buttons and gives each its test (SetTest) right after
// creation; a button placed by hand names its test by difficulty and number.

#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "game/progress/Dialogue.h"
#include "game/screens/selection/FlickerRoutine.h"

namespace vx {

class AlertIcon;
class Button;
class DialogueBox;
class Image;
class SelectTestCanvas;
class Text;
struct Test;

class TestButton : public Component {
    VX_COMPONENT(TestButton, Component)
public:
    TemplateRef dialogueBoxObject;
    Ref<Image> flickerPanel, lockIcon, completeIcon, variantImage; // hidden until shown
    Ref<Image> unavailableIcon;                                    // the construction plate
    std::string testDifficulty;                                    // with testNumber: a button placed by hand
    int testNumber = 0;
    int overrideIndex = -1;
    /// Who says that a test is not available, and what: the first speaker that is the test's
    /// character, else the first.
    std::vector<std::string> unavailableSpeakers;
    std::vector<Dialogue> unavailableLines;

    Ref<SelectTestCanvas> canvas;
    Ref<AlertIcon> alertIcon;
    Ref<Text> text; // the number; default: the first child label
    Ref<Button> button;
    const Test* test = nullptr;
    const Test* testVariant = nullptr;
    Ref<DialogueBox> dialogueBox;
    bool locked = false;
    bool variant = false;   // the choice is offered
    bool available = true;  // the test's scene is there to load
    FlickerRoutine flicker{1, 10};

    static constexpr const char* VARIANT_QUESTION = "<color=red>ATTEMPT TEST VARIANT?</color>";

    void Awake() override;
    void Start() override;

    void SetTest(const Test& t);
    /// The same, labelled `overrideNumber`.
    void SetTest(const Test& t, int overrideNumber);
    void Clicked();
    /// Stops the music, makes `t` the current test with this scene to return to, and changes to it.
    void PlayTest(const Test* t);
    void PlayBase() { PlayTest(test); }
    void PlayVariant() { PlayTest(testVariant); }
    /// Restarts the flicker, unless "DisableFlickering" is on.
    void CheckOptions();
    /// Closes the "not available" line and resumes the game.
    void CloseDialogue();

    static void Describe(TypeBuilder<TestButton>& t);

private:
    void ShowProgress();
    void ShowUnavailable();
    void OfferChoice();
    void SayUnavailable();
    DialogueBox* MakeBox();
    const Dialogue* UnavailableLine(std::string& speaker) const;
};

} // namespace vx
