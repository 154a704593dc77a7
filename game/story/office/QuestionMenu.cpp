/*
 * Builds two layers of buttons for one character, categories and questions, and switches between
 * them. SetupQuestions creates the entries up front from the question table; ChooseCategory and
 * CancelCategory then only toggle which are active. SetupQuestions has to follow Awake, which
 * finds the unlock data, and precede the calls that walk the lists it fills. Category and back
 * buttons call into this menu, while the question and cancel callbacks come from the caller.
 */
#include "game/story/office/QuestionMenu.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/Question.h"
#include "game/progress/QuestionData.h"
#include "game/progress/UnlockData.h"
#include "game/story/panels/AdvancePanel.h"

namespace vx {

VX_REGISTER_COMPONENT(QuestionMenu)

const QuestionMenu::CategoryEntry QuestionMenu::CATEGORIES[6] = {
    {Question::INTRODUCTIONS, "Introductions...", "CategoryIntroductions"},
    {Question::VORNEX, "About this facility...", "CategoryVornex"},
    {Question::PERSONAL, "About you...", "CategoryPersonal"},
    {Question::INCIDENTAL, "Something frivolous...", "CategoryIncidental"},
    {Question::HELP, "I need help...", "CategoryHelp"},
    {Question::SPECIAL, "Something special...", "CategorySpecial"},
};

void QuestionMenu::Describe(TypeBuilder<QuestionMenu>& t) {
    t.Field("panel", &QuestionMenu::panel)
        .Field("questionButtonObject", &QuestionMenu::questionButtonObject)
        .Field("instructionsText", &QuestionMenu::instructionsText)
        .Field("questionParent", &QuestionMenu::questionParent);
    t.Method("CancelCategory", &QuestionMenu::CancelCategory)
        .Method("UpdateAlerts", &QuestionMenu::UpdateAlerts);
}

// With no unlock data found here, SetupQuestions has no table to walk and builds just "Never mind"
// and "(Another topic)".
void QuestionMenu::Awake() {
    World& world = Object().GetWorld();
    soundManager = FindLasting(world, Lasting::SOUND_MANAGER);
    unlockData = FindLasting<UnlockData>(world, Lasting::GAME_DATA);
}

// Gives nullptr when there is no template, when instantiation fails or when the template has no
// QuestionButton, so callers test the result before using it.
QuestionButton* QuestionMenu::MakeEntry(std::string name) {
    if (!questionButtonObject) return nullptr;
    SceneObject* made = questionButtonObject->Instantiate(GetEngine(), questionParent.Get());
    if (!made) return nullptr;
    made->name = std::move(name);
    return made->GetComponent<QuestionButton>();
}

void QuestionMenu::SetupQuestions(const std::string& questionCharacter,
                                  QuestionButton::ButtonCallback questionCallback,
                                  std::function<void()> cancelCallback) {
    character = questionCharacter;
    // Clearing drops the references but destroys no entries, so a second call would leave the
    // earlier ones standing under the parent.
    categoryButtons.clear();
    questionButtons.clear();
    std::map<int, bool> valid; // category → some question in it is open to this character
    const UnlockData* unlocks = unlockData.Get();
    // The table is looked up on the object that carries the unlock data, so a non-null table
    // implies non-null unlocks; the loop below relies on that.
    const QuestionData* table = unlocks ? unlocks->Object().GetComponent<QuestionData>() : nullptr;
    int number = 0;
    if (table)
        for (const Question& q : table->questions) {
            // Counted before the answer filter, so a name depends on the table alone: if this
            // character answers neither of the first two questions, the third is still
            // "Question3".
            ++number;
            if (!q.GetAnswer(character)) continue;
            QuestionButton* entry = MakeEntry("Question" + std::to_string(number));
            if (!entry) break;
            if (unlocks->CheckUnlocked(q)) {
                entry->SetupCallback(q, character, questionCallback);
                valid[q.category] = true;
            } else {
                entry->SetupLocked();
                // Adds false only where the category has no value yet, while an open question
                // overwrites with true. Locked, open, locked therefore gives false, true, true:
                // one open question opens the category wherever it stands.
                valid.try_emplace(q.category, false);
            }
            entry->Object().SetActive(false);
            questionButtons.emplace_back(entry);
        }
    // The order comes from CATEGORIES, not from the map, which would sort by category number. A
    // question whose category is missing from CATEGORIES has no button that leads to it.
    for (const CategoryEntry& c : CATEGORIES) {
        const auto found = valid.find(c.category);
        if (found == valid.end()) continue;
        QuestionButton* entry = MakeEntry(c.entryName);
        if (!entry) break;
        if (found->second)
            entry->SetupCallback(c.caption, c.category, character,
                                 [this](int chosen) { ChooseCategory(chosen); });
        else
            entry->SetupLocked();
        categoryButtons.emplace_back(entry);
    }
    if (QuestionButton* cancel = MakeEntry("NeverMind")) {
        cancel->SetupCallback("Never mind", std::move(cancelCallback), "menuCancel");
        cancelButton = cancel;
    }
    if (QuestionButton* back = MakeEntry("AnotherTopic")) {
        back->SetupCallback(
            "(Another topic)", [this] { CancelCategory(); }, "menuCancel");
        // The menu starts on the category layer, where there is nothing to go back from.
        back->Object().SetActive(false);
        backButton = back;
    }
    // Replaces whatever buttons the panel had. ChooseCategory and CancelCategory leave just one of
    // these two active, so a background tap means "Never mind" among the categories and "(Another
    // topic)" among the questions.
    if (AdvancePanel* advance = panel.Get()) {
        advance->advanceButtons.clear();
        for (const Ref<QuestionButton>* entry : {&cancelButton, &backButton})
            if (QuestionButton* e = entry->Get()) advance->advanceButtons.emplace_back(e->button.Get());
    }
}

void QuestionMenu::ChooseCategory(int category) {
    for (const Ref<QuestionButton>& entry : categoryButtons)
        if (entry) entry->Object().SetActive(false);
    for (const Ref<QuestionButton>& entry : questionButtons)
        if (entry) entry->ActiveCategory(category);
    if (cancelButton) cancelButton->Object().SetActive(false);
    if (backButton) backButton->Object().SetActive(true);
}

void QuestionMenu::CancelCategory() {
    for (const Ref<QuestionButton>& entry : categoryButtons)
        if (entry) entry->Object().SetActive(true);
    // Hides the questions of every category, so the chosen one need not be remembered.
    for (const Ref<QuestionButton>& entry : questionButtons)
        if (entry) entry->Object().SetActive(false);
    if (cancelButton) cancelButton->Object().SetActive(true);
    if (backButton) backButton->Object().SetActive(false);
}

void QuestionMenu::UpdateAlerts() {
    for (const Ref<QuestionButton>& entry : questionButtons)
        if (entry) entry->UpdateAlert(true);
    for (const Ref<QuestionButton>& entry : categoryButtons)
        if (entry) entry->UpdateAlert(false);
}

// Toggles the parent and leaves each entry's own active flag alone, so the layer that was showing
// comes back when the contents are shown again.
void QuestionMenu::ActivateContents(bool active) {
    FramedMenu::ActivateContents(active);
    if (SceneObject* o = questionParent.Get()) o->SetActive(active);
    if (SceneObject* o = instructionsText.Get()) o->SetActive(active);
}

bool QuestionMenu::CheckAdvance(Button* button) {
    // The hierarchy test also refuses a button whose own flag is on but whose parent is hidden, as
    // while the frame is still growing.
    if (!button || !button->Object().ActiveInHierarchy() || !button->IsInteractable()) return false;
    button->Press();
    return true;
}

} // namespace vx
