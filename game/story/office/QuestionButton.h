#pragma once
// One entry of the question menu: a question, a category, or a plain entry
// ("Never mind", "(Another topic)"), or a locked "???". A question entry colours
// its caption and lights its alert icon from what the save records:
//
//   never asked, or asked short of trust that is now there: alert (and yellow
//                when it was asked before without the trust)
//   asked short of trust, still short:                       red, no alert
//   answered:                                                green, no alert
//
// A category entry shows the alert while one of its unlocked questions is not
// asked of the character, and turns green once all are answered. Entries do not
// refresh themselves: the menu calls UpdateAlert after every change.

#include <functional>
#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vx {

class AlertIcon;
class Button;
class Question;
class QuestionData;
class SaveData;
class Text;
class UnlockData;

class QuestionButton : public Component {
    VX_COMPONENT(QuestionButton, Component)
public:
    using ButtonCallback = std::function<void(const Question&)>;
    using CategoryCallback = std::function<void(int)>;

    static constexpr Color NEW_TRUST_COLOUR{1, 235.0f / 255, 4.0f / 255, 1};
    static constexpr Color SHORT_OF_TRUST_COLOUR{1, 0, 0, 1};
    static constexpr Color ANSWERED_COLOUR{0, 1, 0, 1};
    static constexpr int NO_CATEGORY = -1;

    Ref<SceneObject> soundManager; // tag "SoundManager"
    Ref<SaveData> saveData;        // tag "GameData"
    Ref<Button> button;            // the own button
    Ref<Text> text;                // the child label
    Color defaultTextColour{1, 1, 1, 1};
    Ref<AlertIcon> alertIcon; // the child alert icon
    int category = NO_CATEGORY;
    std::string character;
    const Question* question = nullptr; // question entries only; lives in the question table
    ButtonCallback callback;
    CategoryCallback callback2;
    std::string buttonSound; // clip played after the entry's action; empty: none

    /// Finds the lasting objects, the own button, the child label and the alert icon.
    void Awake() override;

    /// "???", not interactable.
    void SetupLocked();
    /// A plain entry: `call`, then `sound`.
    void SetupCallback(const std::string& questionText, std::function<void()> call, const std::string& sound);
    /// A question entry for `newCharacter`; calls `call` with the question; no sound of its own.
    void SetupCallback(const Question& newQuestion, const std::string& newCharacter, ButtonCallback call);
    /// A category entry: calls `call` with the category, then plays "menuContinue".
    void SetupCallback(const std::string& categoryText, int questionCategory, const std::string& newCharacter,
                       CategoryCallback call);

    void QuestionCallback();
    void SelectCategory();
    void ButtonSound();
    /// Shown when it holds a question of `shownCategory`; hidden otherwise (and always without a question).
    void ActiveCategory(int shownCategory);
    /// Colour and alert from the save; `questionNotCategory` picks the question or the category rule.
    void UpdateAlert(bool questionNotCategory);

    bool AlertShown() const;
    Color CaptionColour() const;
    std::string Caption() const;

    static void Describe(TypeBuilder<QuestionButton>& t);

private:
    void FindParts();
    void SetCaption(const std::string& caption);
    void Bind(std::function<void()> call, bool withSound);
    void UpdateQuestionAlert();
    void UpdateCategoryAlert();
    void ShowAlert(bool shown);

    bool partsFound_ = false;
};

} // namespace vx
