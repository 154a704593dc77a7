/*
 * Drives one office figure through its exchange with the player. Awake decides whether the figure
 * is available, a silhouette or hidden, and Start binds its buttons to Clicked. From there control
 * moves through callbacks handed to the boxes and the menu: Clicked, ChooseQuestion, AskQuestion,
 * DoneAnswer, then ChooseQuestion again or CloseDialogue. The boxes, the menu and the gauge are
 * made on first use and kept for later rounds. AskQuestion leaves its outcome in updateAlerts and
 * setFlag for DoneAnswer, and ChooseQuestion clears both, so each round has to pass through it.
 */
#include "game/story/office/OfficeCharacter.h"

#include "engine/audio/HighPassFilter.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "game/level/interfaces/LevelSounds.h"
#include "game/progress/Characters.h"
#include "game/progress/DialogueCodec.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/Question.h"
#include "game/progress/QuestionData.h"
#include "game/progress/SaveData.h"
#include "game/progress/TempData.h"
#include "game/progress/UnlockData.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/story/dialogue/DialogueSequence.h"
#include "game/story/office/QuestionMenu.h"
#include "game/story/office/SavingIndicator.h"
#include "game/story/office/TrustDisplay.h"
#include "game/story/panels/AlertIcon.h"
#include "game/story/panels/MenuSounds.h"

namespace vx {

VX_REGISTER_COMPONENT(OfficeCharacter)

void OfficeCharacter::Describe(TypeBuilder<OfficeCharacter>& t) {
    t.Field("dialogueBoxObject", &OfficeCharacter::dialogueBoxObject)
        .Field("questionMenuObject", &OfficeCharacter::questionMenuObject)
        .Field("trustDisplayObject", &OfficeCharacter::trustDisplayObject)
        .Field("questionsCanvas", &OfficeCharacter::questionsCanvas)
        .Field("character", &OfficeCharacter::character)
        .Field("bodyParts", &OfficeCharacter::bodyParts)
        .Field("introMessage", &OfficeCharacter::introMessage)
        .Field("continueMessage", &OfficeCharacter::continueMessage)
        .Field("failedTrustMessage", &OfficeCharacter::failedTrustMessage)
        .Field("showWhenLocked", &OfficeCharacter::showWhenLocked)
        .Field("showName", &OfficeCharacter::showName)
        .Field("flagHide", &OfficeCharacter::flagHide)
        .Field("flagShowAgain", &OfficeCharacter::flagShowAgain)
        .Field("flagShowTrust", &OfficeCharacter::flagShowTrust)
        .Field("audioFilter", &OfficeCharacter::audioFilter);
    t.Method("Clicked", &OfficeCharacter::Clicked)
        .Method("ChooseQuestion", &OfficeCharacter::ChooseQuestion)
        .Method("DoneAnswer", &OfficeCharacter::DoneAnswer)
        .Method("CloseDialogue", &OfficeCharacter::CloseDialogue)
        .Method("UpdateAlert", &OfficeCharacter::UpdateAlert);
}

// Collects the references first and settles visibility last, because CharacterHidden and
// UpdateAlert read saveData and alertIcon.
void OfficeCharacter::Awake() {
    World& world = Object().GetWorld();
    if (Canvas* canvas = Object().GetComponentInParent<Canvas>(true)) {
        officeCanvas = canvas->Object().GetComponent<CanvasGroup>();
        // The figures sharing this canvas are listed so that a story flag set by one of them can
        // update the others. Without a parent canvas the list stays empty.
        for (OfficeCharacter* c : canvas->Object().GetComponentsInChildren<OfficeCharacter>())
            allCharacters.emplace_back(c);
    }
    button = GetComponent<Button>();
    text = Object().GetComponentInChildren<Text>(true);
    alertIcon = Object().GetComponentInChildren<AlertIcon>(true);
    if (Text* label = text.Get()) {
        // Only the label changes for Z_SPARKED. The character field keeps its own value, which the
        // unlock rule, the trust and the save are looked up by.
        label->SetText(character == Characters::Z_SPARKED ? Characters::Z : character);
        label->Object().SetActive(showName);
    }
    soundManager = FindLasting(world, Lasting::SOUND_MANAGER);
    saveData = FindLasting<SaveData>(world, Lasting::GAME_DATA);
    transitionCanvas = FindLasting(world, Lasting::TRANSITION_CANVAS);

    const UnlockData* unlocks = saveData ? saveData->Object().GetComponent<UnlockData>() : nullptr;
    const Unlockable* rule = unlocks ? unlocks->GetUnlockable(Unlockable::CHARACTER, character) : nullptr;
    // Without unlock data nothing can be locked, and the figure counts as available.
    locked_ = unlocks && !unlocks->CheckUnlocked(rule);
    if (!locked_) {
        if (CharacterHidden())
            SetShown(false);
        else
            UpdateAlert();
        return;
    }
    if (!showWhenLocked) {
        SetShown(false);
        return;
    }
    // The silhouette covers the figure and its body parts alike: each is made inert and its image
    // black.
    for (Button* b : Buttons()) {
        b->SetInteractable(false);
        if (Image* image = b->GetComponent<Image>()) image->SetColor(LOCKED_COLOUR);
    }
    // Undoes the showName setting applied above, so a silhouette does not give away its name.
    if (Text* label = text.Get()) label->Object().SetActive(false);
    if (AlertIcon* icon = alertIcon.Get()) icon->Object().SetActive(false);
}

void OfficeCharacter::Start() {
    for (Button* b : Buttons())
        b->onClick.AddListener(*this, [this] { Clicked(); });
    if (SceneObject* o = soundManager.Get())
        if (LevelSounds* sounds = o->GetComponent<LevelSounds>()) sounds->PlayMusic("musOffice");
}

// Lists the figure's own button and then its body parts, skipping references that are empty, so
// callers need no null checks.
std::vector<Button*> OfficeCharacter::Buttons() const {
    std::vector<Button*> out;
    if (Button* b = button.Get()) out.push_back(b);
    for (const Ref<Button>& part : bodyParts)
        if (Button* b = part.Get()) out.push_back(b);
    return out;
}

// Body parts are referenced objects of their own, so they are switched one by one as well as the
// figure itself.
void OfficeCharacter::SetShown(bool shown) {
    for (const Ref<Button>& part : bodyParts)
        if (Button* b = part.Get()) b->Object().SetActive(shown);
    Object().SetActive(shown);
}

// The second flag overrules the first. With flagHide set and flagShowAgain unset or empty the
// figure is hidden; once both are set it is visible again. Without a save, or with an empty
// flagHide, it is not hidden.
bool OfficeCharacter::CharacterHidden() const {
    const SaveData* save = saveData.Get();
    if (!save || flagHide.empty() || !save->CheckFlag(flagHide)) return false;
    return flagShowAgain.empty() || !save->CheckFlag(flagShowAgain);
}

// Recomputes the icon from the save, then passes the refresh on to the question menu if one
// exists. A locked figure or missing data leaves waiting false, which switches the icon off.
void OfficeCharacter::UpdateAlert() {
    const SaveData* save = saveData.Get();
    bool waiting = false;
    if (save && !locked_) {
        const SceneObject& data = save->Object();
        const QuestionData* table = data.GetComponent<QuestionData>();
        const UnlockData* unlocks = data.GetComponent<UnlockData>();
        if (table && unlocks) {
            std::vector<const Question*> all;
            for (const Question& q : table->questions)
                all.push_back(&q);
            waiting = !save->CheckQuestionsAsked(unlocks->GetUnlockedQuestions(all), {character});
        }
    }
    if (AlertIcon* icon = alertIcon.Get()) icon->Object().SetActive(waiting);
    if (QuestionMenu* menu = questionMenu.Get()) menu->UpdateAlerts();
}

bool OfficeCharacter::AlertShown() const {
    const AlertIcon* icon = alertIcon.Get();
    return icon && icon->Object().ActiveSelf();
}

void OfficeCharacter::PlayMenuSound(const char* clip) {
    if (MenuSounds* sounds = FindMenuSounds(soundManager)) sounds->PlayMenuSound(clip);
}

void OfficeCharacter::ShowTrustDisplay() {
    // Without a save the gauge is shown; otherwise flagShowTrust decides.
    if (TrustDisplay* display = trustDisplay.Get())
        display->Object().SetActive(!saveData || saveData->CheckFlag(flagShowTrust));
}

void OfficeCharacter::SetAudioFilter(bool on) {
    if (Camera* camera = Camera::Main(Object().GetWorld()))
        if (HighPassFilter* filter = camera->Object().GetComponent<HighPassFilter>()) filter->SetEnabled(on);
}

// Opens the exchange. The greeting box and the gauge are made on the first click and reused on
// later ones, so their text, buttons and character are set just once.
void OfficeCharacter::Clicked() {
    PlayMenuSound("menuOpen");
    SceneObject* canvas = questionsCanvas.Get();
    if (!dialogueBox && dialogueBoxObject && canvas) {
        SceneObject* made = dialogueBoxObject->Instantiate(GetEngine(), canvas);
        dialogueBox = made ? made->GetComponent<DialogueBox>() : nullptr;
        if (DialogueBox* box = dialogueBox.Get()) {
            box->SetupText(character, introMessage);
            box->SetupButtons(
                "Yes", [this] { ChooseQuestion(); }, "No", [this] { CloseDialogue(); });
        }
    }
    if (!trustDisplay && trustDisplayObject && canvas) {
        SceneObject* made = trustDisplayObject->Instantiate(GetEngine(), canvas->Parent());
        trustDisplay = made ? made->GetComponentInChildren<TrustDisplay>(true) : nullptr;
        if (TrustDisplay* display = trustDisplay.Get()) display->SetupTrust(character);
    }
    // Asked again on each click, because CloseDialogue hides the gauge and the flag may have been
    // set since the last exchange.
    ShowTrustDisplay();
    if (DialogueBox* box = dialogueBox.Get()) {
        box->Object().SetActive(true);
        box->OpenMenu();
    }
    // The other figures take no clicks from here until CloseDialogue makes the canvas interactable
    // again.
    if (CanvasGroup* group = officeCanvas.Get()) group->SetInteractable(false);
    if (audioFilter) SetAudioFilter(true);
}

// Reached by "Yes" on the greeting and by "Yes" on the continue line, so either box may be open
// and both are put away.
void OfficeCharacter::ChooseQuestion() {
    if (DialogueBox* box = dialogueBox.Get()) box->Object().SetActive(false);
    if (DialogueBox* box = answerBox.Get()) box->Object().SetActive(false);
    // Runs on first use, and again after AskQuestion has dropped the menu because of a new story
    // flag.
    if (!questionMenu && questionMenuObject && questionsCanvas) {
        SceneObject* made = questionMenuObject->Instantiate(GetEngine(), questionsCanvas.Get());
        questionMenu = made ? made->GetComponent<QuestionMenu>() : nullptr;
        if (QuestionMenu* menu = questionMenu.Get())
            menu->SetupQuestions(
                character, [this](const Question& q) { AskQuestion(q); }, [this] { CloseDialogue(); });
    }
    if (QuestionMenu* menu = questionMenu.Get()) {
        menu->CancelCategory();
        menu->Object().SetActive(true);
        menu->OpenMenu();
    }
    // Both flags describe a single question. If they stayed set, the next answer would refresh the
    // figures and show the saving sign even when it changed nothing.
    updateAlerts = false;
    setFlag = false;
}

// Compares the required trust with the player's, records a first asking, picks the lines to speak
// and starts them. The lines run on after this method returns; DoneAnswer is called by the press
// on the last one.
void OfficeCharacter::AskQuestion(const Question& question) {
    if (QuestionMenu* menu = questionMenu.Get()) menu->Object().SetActive(false);
    // The answer box comes from the same template as the greeting but is a separate object, so
    // rebinding its buttons leaves the greeting's "Yes" and "No" alone.
    if (!answerBox && dialogueBoxObject && questionsCanvas) {
        SceneObject* made = dialogueBoxObject->Instantiate(GetEngine(), questionsCanvas.Get());
        answerBox = made ? made->GetComponent<DialogueBox>() : nullptr;
    }
    SaveData* save = saveData.Get();
    const TempData* temp = save ? save->Object().GetComponent<TempData>() : nullptr;
    const float req = question.TrustReq(character);
    // Without the temporary data trust counts as 0, so a question that requires more than that
    // fails.
    const float trust = temp ? temp->Trust(character) : 0;
    // Read before the save is written below. It keeps a repeated question from being recorded, and
    // its flag from being handled, a second time.
    const bool asked = save && save->CheckQuestionAsked(question, {character});
    std::vector<Dialogue> lines;
    // Matching the requirement is enough: with a requirement of 3, trust 3 gets the answer and
    // trust 2 gets the failed-trust lines.
    if (req > trust) {
        if (!asked && save) {
            // The false records an attempt short of trust, which the menu entry later shows by its
            // colour.
            save->AskQuestion(question, character, false);
            updateAlerts = true;
        }
        if (TrustDisplay* display = trustDisplay.Get()) display->ShowTrustReq(req);
        PlayMenuSound("menuInvalid");
        lines = failedTrustMessage;
    } else {
        if (!asked && save) {
            save->AskQuestion(question, character, true);
            // Comes after the question is recorded, so that the gauge can take in trust earned by
            // it.
            if (TrustDisplay* display = trustDisplay.Get()) display->UpdateTrust();
            updateAlerts = true;
            const std::string* flag = question.AskedFlag(character);
            // Only a flag that is not yet in the save counts. One already set by another question
            // leaves the menu in place and setFlag false.
            if (flag && !flag->empty() && !save->CheckFlag(*flag)) {
                save->AddFlag(*flag);
                // Dropping the menu makes ChooseQuestion build a new one from the save as it
                // stands after the flag. The question itself lives in the question table, not in
                // the menu, so it can still be read below.
                if (QuestionMenu* menu = questionMenu.Get()) Object().GetWorld().Remove(&menu->Object());
                questionMenu = nullptr;
                setFlag = true;
            }
        }
        PlayMenuSound("menuContinue");
        if (const std::vector<Dialogue>* answer = question.GetAnswer(character)) lines = *answer;
    }
    // The callback holds a Ref and tests it, because the figure may no longer exist when the last
    // line is pressed.
    if (DialogueBox* box = answerBox.Get())
        DialogueSequence::Create(*box, character, std::move(lines), [self = Ref<OfficeCharacter>(this)] {
            if (self) self->DoneAnswer();
        });
    if (!updateAlerts) return;
    // A new flag can change what is unlocked for others, so the figures on the canvas are all
    // refreshed; otherwise only this one can have changed. This happens while the answer is still
    // on screen.
    if (setFlag) {
        for (const Ref<OfficeCharacter>& c : allCharacters)
            if (c) c->UpdateAlert();
    } else {
        UpdateAlert();
    }
}

void OfficeCharacter::DoneAnswer() {
    if (TrustDisplay* display = trustDisplay.Get()) display->HidePointers();
    if (setFlag) {
        // Figures hidden by the new flag leave only now, after the last line, so the speaker does
        // not vanish in mid-answer. Nothing is shown again here.
        for (const Ref<OfficeCharacter>& c : allCharacters)
            if (c && c->CharacterHidden()) c->SetShown(false);
        // The new flag may be the very one that reveals the gauge.
        ShowTrustDisplay();
    }
    // The answer may have hidden this figure itself; the exchange then ends instead of offering
    // another question.
    if (!Object().ActiveInHierarchy()) {
        CloseDialogue();
        return;
    }
    // updateAlerts also tells that this round wrote to the save, so a repeated question shows no
    // saving sign.
    if (updateAlerts)
        if (SceneObject* o = transitionCanvas.Get())
            if (SavingIndicator* saving = o->GetComponent<SavingIndicator>()) saving->ShowSaving();
    if (DialogueBox* box = answerBox.Get()) {
        // The answer box now serves as the continue prompt. Its text and buttons are set each
        // round, since the sequence has used the box for the answer's lines.
        box->SetupText(character, continueMessage);
        box->SetupButtons(
            "Yes", [this] { ChooseQuestion(); }, "No", [this] { CloseDialogue(); });
        box->DelayAdvance();
    }
}

// Can be reached from the greeting, the menu or the answer box, so it closes whichever of them is
// active, then hides the gauge and gives the office its clicks back.
void OfficeCharacter::CloseDialogue() {
    if (DialogueBox* box = dialogueBox.Get(); box && box->Object().ActiveSelf()) box->CloseMenu();
    if (QuestionMenu* menu = questionMenu.Get(); menu && menu->Object().ActiveSelf()) menu->CloseMenu();
    if (DialogueBox* box = answerBox.Get(); box && box->Object().ActiveSelf()) box->CloseMenu();
    if (TrustDisplay* display = trustDisplay.Get()) display->Object().SetActive(false);
    for (Button* b : Buttons()) {
        b->SetEnabled(false);
        b->SetEnabled(true);
    }
    if (CanvasGroup* group = officeCanvas.Get()) group->SetInteractable(true);
    // Does not ask audioFilter: the main camera's filter ends up off after an exchange with a
    // figure that did not turn it on, too.
    SetAudioFilter(false);
}

} // namespace vx
