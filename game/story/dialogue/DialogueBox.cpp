/*
 * Fills the talk panel and wires its buttons. SetupText sets portrait and words; SetupButton and
 * SetupButtons show the middle button or the outer pair and hide the rest, both through Bind,
 * which replaces what a press does. DelayAdvance locks the buttons for a moment and is called
 * separately, after a line is set up or when the box opens. Menu sounds go through the sound
 * manager that Awake looks up.
 */
#include "game/story/dialogue/DialogueBox.h"

#include <algorithm>

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Sprite.h"
#include "game/progress/Characters.h"
#include "game/progress/LastingObjects.h"
#include "game/story/panels/MenuSounds.h"

namespace vx {

VX_REGISTER_COMPONENT(DialogueBox)

void DialogueBox::Describe(TypeBuilder<DialogueBox>& t) {
    t.Field("panel", &DialogueBox::panel)
        .Field("characterImage", &DialogueBox::characterImage)
        .Field("dialogueText", &DialogueBox::dialogueText)
        .Field("leftButton", &DialogueBox::leftButton)
        .Field("middleButton", &DialogueBox::middleButton)
        .Field("rightButton", &DialogueBox::rightButton)
        .Field("textLayout", &DialogueBox::textLayout)
        .Field("buttonLayout", &DialogueBox::buttonLayout)
        .Field("zFaces", &DialogueBox::zFaces)
        .Field("xFaces", &DialogueBox::xFaces)
        .Field("qFaces", &DialogueBox::qFaces)
        .Field("zSparkedFaces", &DialogueBox::zSparkedFaces)
        .Field("sFaces", &DialogueBox::sFaces)
        .Field("sFaceColor", &DialogueBox::sFaceColor)
        .Field("delayAdvanceSeconds", &DialogueBox::delayAdvanceSeconds);
    t.Method("DelayAdvance", &DialogueBox::DelayAdvance);
}

void DialogueBox::Awake() {
    soundManager = FindLasting(Object().GetWorld(), Lasting::SOUND_MANAGER);
    // They stay hidden until a setup call shows the ones it needs through Bind.
    for (const Ref<Button>* b : {&leftButton, &middleButton, &rightButton})
        if (Button* button = b->Get()) button->Object().SetActive(false);
}

namespace {
// The face at `index`, or none where the art has no such face.
std::shared_ptr<const Sprite> FaceAt(const DialogueBox::Faces& faces, int index) {
    // Covers a negative expression, one beyond the art and an empty list alike.
    if (index < 0 || index >= static_cast<int>(faces.size())) return nullptr;
    return faces[static_cast<std::size_t>(index)];
}
} // namespace

void DialogueBox::SetupText(const std::string& character, const Dialogue& dialogue) {
    if (Image* portrait = characterImage.Get()) {
        // Back to white for each line, since an earlier line by S may have left its tint on the
        // portrait.
        portrait->SetColor({1, 1, 1, 1});
        const int expression = dialogue.expression;
        std::shared_ptr<const Sprite> face;
        if (character == Characters::Z) {
            face = FaceAt(zFaces, expression);
        } else if (character == Characters::X) {
            face = FaceAt(xFaces, expression);
        } else if (character == Characters::Q) {
            face = FaceAt(qFaces, expression);
        } else if (character == Characters::Z_SPARKED) {
            // Expression 5 shows face 2 and -1 shows face 0. A list shorter than three can still
            // give no face, which FaceAt handles.
            face = FaceAt(zSparkedFaces, std::clamp(expression, 0, 2));
        } else if (character == Characters::S) {
            // With no faces in the list FaceAt returns none for whatever index is drawn, and the
            // portrait is hidden.
            face = FaceAt(sFaces, GetEngine().GetRandom().Range(0, static_cast<int>(sFaces.size())));
            portrait->SetColor(sFaceColor);
        }
        // A speaker without art for this line hides the portrait; the text still shows.
        portrait->Object().SetActive(face != nullptr);
        if (face) portrait->SetSprite(std::move(face));
    }
    if (Text* label = dialogueText.Get()) label->SetText(dialogue.text);
}

void DialogueBox::SetupButton(const std::string& text, std::function<void()> call) {
    if (Button* b = leftButton.Get()) b->Object().SetActive(false);
    if (Button* b = rightButton.Get()) b->Object().SetActive(false);
    if (Button* b = middleButton.Get()) Bind(*b, text, &DialogueBox::MiddleSound, std::move(call));
    // Cleared so that a special sound set for an earlier line does not carry over to this one.
    middleButtonSound.clear();
}

void DialogueBox::SetupButton(const std::string& text, std::function<void()> call,
                              const std::string& buttonSound) {
    // The order matters: the plain overload clears middleButtonSound, so the sound can only be set
    // after it.
    SetupButton(text, std::move(call));
    middleButtonSound = buttonSound;
}

void DialogueBox::SetupButtons(const std::string& leftText, std::function<void()> leftCall,
                               const std::string& rightText, std::function<void()> rightCall) {
    if (Button* b = middleButton.Get()) b->Object().SetActive(false);
    if (Button* b = leftButton.Get()) Bind(*b, leftText, &DialogueBox::LeftSound, std::move(leftCall));
    if (Button* b = rightButton.Get()) Bind(*b, rightText, &DialogueBox::RightSound, std::move(rightCall));
}

void DialogueBox::Bind(Button& button, const std::string& caption, void (DialogueBox::*sound)(),
                       std::function<void()> call) {
    button.Object().SetActive(true);
    if (Text* label = button.Object().GetComponentInChildren<Text>(true)) label->SetText(caption);
    // Without this a press would also run the calls bound for earlier lines.
    button.onClick.RemoveAllListeners();
    // The sound is added ahead of the call because the call may set up the next line and so change
    // middleButtonSound. The sound's name is looked up at the press, not here, so it may still be
    // set after binding.
    button.onClick.AddListener(*this, [this, sound] { (this->*sound)(); });
    if (call) button.onClick.AddListener(*this, std::move(call));
}

void DialogueBox::LeftSound() {
    PlayMenuSound("menuSelect");
}
void DialogueBox::MiddleSound() {
    PlayMenuSound(middleButtonSound.empty() ? "menuContinue" : middleButtonSound);
}
void DialogueBox::RightSound() {
    PlayMenuSound("menuCancel");
}

void DialogueBox::PlayMenuSound(const std::string& clip) {
    if (MenuSounds* sounds = FindMenuSounds(soundManager)) sounds->PlayMenuSound(clip);
}

void DialogueBox::DelayAdvance() {
    // Stopping the running lock gives the new one its full length. With 0.25 seconds, a lock
    // restarted at 0.2 lasts until 0.45; the old one, left alone, would free the buttons at 0.25.
    StopRoutine("Lock");
    StartRoutine("Lock", Lock());
}

Routine DialogueBox::Lock() {
    SetLocked(true);
    // Real time, because DialogueSequence sets the time scale to 0 while the box talks, and a wait
    // in game time would not end.
    co_await WaitRealSeconds(delayAdvanceSeconds);
    SetLocked(false);
    // A length given to SetFirstDelay therefore serves for one completed lock. A lock stopped
    // early does not get here, so its successor still uses that length.
    delayAdvanceSeconds = DEFAULT_DELAY_SECONDS;
}

void DialogueBox::SetLocked(bool locked) {
    // Hidden buttons are locked too, so whichever ones the next setup shows are covered.
    for (const Ref<Button>* b : {&leftButton, &middleButton, &rightButton})
        if (Button* button = b->Get()) button->SetInteractable(!locked);
}

void DialogueBox::OnOpened() {
    DelayAdvance();
}

void DialogueBox::ActivateContents(bool active) {
    if (SceneObject* o = textLayout.Get()) o->SetActive(active);
    if (SceneObject* o = buttonLayout.Get()) o->SetActive(active);
}

} // namespace vx
