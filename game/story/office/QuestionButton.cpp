/*
 * Fills in one entry of the question menu and keeps its colour and alert in step with the save. A
 * set-up method finds the parts, stores what the entry stands for and binds the click; question
 * and category entries then call UpdateAlert for their first look. A click runs QuestionCallback
 * or SelectCategory, which hand the stored question or category to the menu's callback, while a
 * plain entry runs its given call directly.
 */
#include "game/story/office/QuestionButton.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/Question.h"
#include "game/progress/QuestionData.h"
#include "game/progress/SaveData.h"
#include "game/progress/UnlockData.h"
#include "game/story/panels/AlertIcon.h"
#include "game/story/panels/MenuSounds.h"

namespace vx {

VX_REGISTER_COMPONENT(QuestionButton)

void QuestionButton::Describe(TypeBuilder<QuestionButton>& t) {
    t.Field("text", &QuestionButton::text).Field("alertIcon", &QuestionButton::alertIcon);
    t.Method("QuestionCallback", &QuestionButton::QuestionCallback)
        .Method("SelectCategory", &QuestionButton::SelectCategory)
        .Method("ButtonSound", &QuestionButton::ButtonSound);
}

void QuestionButton::Awake() {
    FindParts();
}

// Entries are often made below a hidden layout and set up before they are ever
// shown (and so before their Awake): every set-up step finds the parts first.
void QuestionButton::FindParts() {
    if (partsFound_) return;
    // Set before the search, so the parts are looked for once, whether a set-up step or Awake
    // comes first.
    partsFound_ = true;
    World& world = Object().GetWorld();
    soundManager = FindLasting(world, Lasting::SOUND_MANAGER);
    saveData = FindLasting<SaveData>(world, Lasting::GAME_DATA);
    button = GetComponent<Button>();
    // A label or icon already assigned through the fields is kept; the search only fills gaps.
    if (!text) text = Object().GetComponentInChildren<Text>(true);
    if (!alertIcon) alertIcon = Object().GetComponentInChildren<AlertIcon>(true);
    // Has to be read before UpdateAlert first colours the caption. Reading it again later could
    // take green or red for the default.
    if (const Text* label = text.Get()) defaultTextColour = label->GetColor();
}

void QuestionButton::SetCaption(const std::string& caption) {
    if (Text* label = text.Get()) label->SetText(caption);
}

std::string QuestionButton::Caption() const {
    const Text* label = text.Get();
    return label ? label->GetText() : std::string();
}

// Replaces whatever the button did before, so setting an entry up twice does not run two actions
// on one click. The action is added ahead of the sound.
void QuestionButton::Bind(std::function<void()> call, bool withSound) {
    Button* b = button.Get();
    if (!b) return;
    b->onClick.RemoveAllListeners();
    if (call) b->onClick.AddListener(*this, std::move(call));
    if (withSound) b->onClick.AddListener(*this, [this] { ButtonSound(); });
}

void QuestionButton::SetupLocked() {
    FindParts();
    SetCaption("???");
    if (Button* b = button.Get()) b->SetInteractable(false);
}

void QuestionButton::SetupCallback(const std::string& questionText, std::function<void()> call,
                                   const std::string& sound) {
    FindParts();
    SetCaption(questionText);
    Bind(std::move(call), true);
    // May follow Bind because ButtonSound reads the field at the click, not when it is bound.
    buttonSound = sound;
}

void QuestionButton::SetupCallback(const Question& newQuestion, const std::string& newCharacter,
                                   ButtonCallback call) {
    FindParts();
    // Only the address is kept, so the question must outlive this entry.
    question = &newQuestion;
    character = newCharacter;
    callback = std::move(call);
    SetCaption(newQuestion.text);
    // Bound without a sound because OfficeCharacter::AskQuestion plays "menuContinue" or
    // "menuInvalid", depending on trust.
    Bind([this] { QuestionCallback(); }, false);
    UpdateAlert(true);
}

void QuestionButton::SetupCallback(const std::string& categoryText, int questionCategory,
                                   const std::string& newCharacter, CategoryCallback call) {
    FindParts();
    category = questionCategory;
    character = newCharacter;
    callback2 = std::move(call);
    SetCaption(categoryText);
    Bind([this] { SelectCategory(); }, true);
    buttonSound = "menuContinue";
    UpdateAlert(false);
}

void QuestionButton::QuestionCallback() {
    if (callback && question) callback(*question);
}

void QuestionButton::SelectCategory() {
    if (callback2) callback2(category);
}

void QuestionButton::ButtonSound() {
    if (buttonSound.empty()) return;
    if (MenuSounds* sounds = FindMenuSounds(soundManager)) sounds->PlayMenuSound(buttonSound);
}

void QuestionButton::ActiveCategory(int shownCategory) {
    Object().SetActive(question && question->category == shownCategory);
}

void QuestionButton::ShowAlert(bool shown) {
    if (AlertIcon* icon = alertIcon.Get()) icon->Object().SetActive(shown);
}

bool QuestionButton::AlertShown() const {
    const AlertIcon* icon = alertIcon.Get();
    return icon && icon->Object().ActiveSelf();
}

Color QuestionButton::CaptionColour() const {
    const Text* label = text.Get();
    return label ? label->GetColor() : defaultTextColour;
}

// Returns the entry to its plain look before applying a rule. The rules only add marks, and they
// return early when data is missing, so an old colour or alert would otherwise remain.
void QuestionButton::UpdateAlert(bool questionNotCategory) {
    FindParts();
    ShowAlert(false);
    if (Text* label = text.Get()) label->SetColor(defaultTextColour);
    if (questionNotCategory)
        UpdateQuestionAlert();
    else
        UpdateCategoryAlert();
}

// Take a question that requires trust 3. Asked at trust 2, it has a record with trustMet false and
// turns red. When trust reaches 3 it counts as not asked again, so it gets the alert and yellow.
// Once answered, trustMet is true and it turns green.
void QuestionButton::UpdateQuestionAlert() {
    const SaveData* save = saveData.Get();
    if (!question || character.empty() || !save) return;
    const AnswerSave* record = save->GetAnswer(*question, character);
    Text* label = text.Get();
    if (!save->CheckQuestionAsked(*question, {character})) {
        ShowAlert(true);
        // Without a record the question is new, and the caption keeps its default colour beside
        // the alert.
        if (record && !record->trustMet && label) label->SetColor(NEW_TRUST_COLOUR);
        return;
    }
    if (record && label) label->SetColor(record->trustMet ? ANSWERED_COLOUR : SHORT_OF_TRUST_COLOUR);
}

void QuestionButton::UpdateCategoryAlert() {
    const SaveData* save = saveData.Get();
    if (character.empty() || !save) return;
    const SceneObject& data = save->Object();
    const QuestionData* table = data.GetComponent<QuestionData>();
    const UnlockData* unlocks = data.GetComponent<UnlockData>();
    if (!table || !unlocks) return;
    // Locked questions are left out, so they neither light the alert nor hold back the green.
    const std::vector<const Question*> open = unlocks->GetUnlockedQuestions(table->GetQuestions(category));
    if (!save->CheckQuestionsAsked(open, {character})) {
        ShowAlert(true);
        return;
    }
    // Asked is not the same as completed. With three open questions, two answered and one still
    // short of trust, the category shows neither alert nor green.
    if (save->CheckQuestionsCompleted(open, {character}))
        if (Text* label = text.Get()) label->SetColor(ANSWERED_COLOUR);
}

} // namespace vx
