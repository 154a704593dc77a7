#pragma once
// The framed panel that lists, for one character, the question categories and
// then the questions of the chosen one. Entries stand in one layout parent in
// creation order: the questions the character answers (hidden until their
// category is chosen), the categories ("???" where every question in it is
// still locked), "Never mind" and "(Another topic)". A locked question never
// shows; a category the character answers nothing in gets no entry.
//
// Entries are named for the tools that press controls by name: "Question7" (its
// number in the table), "CategoryPersonal", "NeverMind", "AnotherTopic".
//
// The menu is built once per instance; its owner drops it and builds a new one
// when a story flag may have opened questions.

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "game/story/office/QuestionButton.h"
#include "game/story/panels/FramedMenu.h"

namespace vx {

class AdvancePanel;
class Button;
class UnlockData;

class QuestionMenu : public FramedMenu {
    VX_COMPONENT(QuestionMenu, FramedMenu)
public:
    Ref<AdvancePanel> panel;           // with "BgAdvance", a tap backs out
    TemplateRef questionButtonObject;  // every entry
    Ref<SceneObject> instructionsText; // part of the contents
    Ref<SceneObject> questionParent;   // layout parent of the entries; part of the contents
    std::string character;
    Ref<SceneObject> soundManager;                    // tag "SoundManager"
    Ref<UnlockData> unlockData;                       // tag "GameData"
    std::vector<Ref<QuestionButton>> categoryButtons; // display order
    std::vector<Ref<QuestionButton>> questionButtons; // table order
    Ref<QuestionButton> cancelButton;                 // "Never mind"
    Ref<QuestionButton> backButton;                   // "(Another topic)"

    /// The category entries: their order and captions.
    struct CategoryEntry {
        int category;
        const char* caption;
        const char* entryName; // the entry's object name, as a headless --press names it
    };
    static const CategoryEntry CATEGORIES[6];

    void Awake() override;

    /// Builds every entry for `questionCharacter`; once per menu.
    void SetupQuestions(const std::string& questionCharacter, QuestionButton::ButtonCallback questionCallback,
                        std::function<void()> cancelCallback);
    void ChooseCategory(int category);
    void CancelCategory();
    void UpdateAlerts();
    void ActivateContents(bool active) override;
    /// Presses `button` when it is shown and interactable; false otherwise.
    static bool CheckAdvance(Button* button);

    static void Describe(TypeBuilder<QuestionMenu>& t);

private:
    QuestionButton* MakeEntry(std::string name);
};

} // namespace vx
