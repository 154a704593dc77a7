/*
 * Plays a fixed talk once and records that it did. Start resolves the level, sound and save
 * objects, then either removes the trigger, schedules DialogueStart after a delay, or leaves the
 * object inactive until its area should listen. DialogueStart takes the level's focus, builds the
 * box and hands the lines to a DialogueSequence, whose end callback leads to DialogueEnd.
 * DialogueEnd is also the exit when there are no lines or no box, so focus and time are given back
 * on those paths too.
 */
#include "game/story/triggers/DialogueTrigger.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/world/BoxCollider2D.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Generator.h"
#include "game/level/interfaces/CameraScroll.h"
#include "game/progress/DialogueCodec.h"
#include "game/progress/SaveData.h"
#include "game/progress/StoryFlags.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/story/dialogue/DialogueSequence.h"
#include "game/story/panels/MenuSounds.h"

namespace vx {

VX_REGISTER_COMPONENT(DialogueTrigger)

void DialogueTrigger::Describe(TypeBuilder<DialogueTrigger>& t) {
    t.Field("dialogueBoxObject", &DialogueTrigger::dialogueBoxObject)
        .Field("blueprintCollider", &DialogueTrigger::blueprintCollider)
        .Field("jumpToTransform", &DialogueTrigger::jumpToTransform)
        .Field("dialogueDelay", &DialogueTrigger::dialogueDelay)
        .Field("requiredFlag", &DialogueTrigger::requiredFlag)
        .Field("saveFlag", &DialogueTrigger::saveFlag)
        .Field("cancelFlag", &DialogueTrigger::cancelFlag)
        .Field("character", &DialogueTrigger::character)
        .Field("hidePanel", &DialogueTrigger::hidePanel)
        .Field("ellipsisContinues", &DialogueTrigger::ellipsisContinues)
        .Field("transitionSparkUpdate", &DialogueTrigger::transitionSparkUpdate)
        .Field("dialogues", &DialogueTrigger::dialogues);
    // Invoke is given "DialogueStart" and "SetActive" by name below, so a rename must change both
    // places.
    t.Method("DialogueStart", &DialogueTrigger::DialogueStart)
        .Method("SetActive", &DialogueTrigger::SetActive)
        .Method("DialogueEnd", &DialogueTrigger::DialogueEnd)
        .Method("OnTriggerEnter2D", &DialogueTrigger::OnTriggerEnter2D);
}

bool DialogueTrigger::FlagsAllow() const {
    return StoryFlagsAllow(saveData.Get(), requiredFlag, saveFlag, cancelFlag);
}

void DialogueTrigger::Start() {
    World& world = Object().GetWorld();
    level = Object().GetComponentInParent<Level>(true);
    soundManager = world.FindWithTag("SoundManager");
    SceneObject* gameData = world.FindWithTag("GameData");
    saveData = gameData ? gameData->GetComponent<SaveData>() : nullptr;
    // The flags are checked here and not again in DialogueStart, so a flag set during the delay no
    // longer stops the talk.
    if (!FlagsAllow()) {
        Object().SetActive(false);
        world.Remove(&Object());
        return;
    }
    if (!blueprintCollider) {
        // A timed talk has no use for the area, so its collider goes.
        if (BoxCollider2D* area = GetComponent<BoxCollider2D>()) world.Remove(area);
        Invoke("DialogueStart", dialogueDelay);
        return;
    }
    // The area listens only once the first blueprint is out of the generator.
    Object().SetActive(false);
    if (Level* l = level.Get()) {
        const Generator* generator = l->generator.Get();
        // The extra 0.01 s puts the area after the release: with a firstBlueprintDelay of 2 it
        // wakes at 2.01 s.
        Invoke("SetActive", (generator ? generator->firstBlueprintDelay : 0.0f) + 0.01f);
    }
}

void DialogueTrigger::SetActive() {
    Object().SetActive(true);
}

void DialogueTrigger::OnTriggerEnter2D(Ref<BoxCollider2D> other) {
    // started_ stays set while DialogueStart is waiting to retry, so a second blueprint can't
    // begin another chain of retries.
    if (!blueprintCollider || started_ || !other) return;
    if (!other->Object().GetComponentInParent<Blueprint>(true)) return;
    DialogueStart();
}

void DialogueTrigger::DialogueStart() {
    if (dialogueBox) return; // already talking
    SceneObject* parent = Object().Parent();
    Level* l = level.Get();
    if (l) {
        // Another talk or panel has the level paused: try again once it is back.
        if (l->OutOfFocus()) {
            started_ = true;
            Invoke("DialogueStart", 0.02f);
            return;
        }
        // Taken only after the OutOfFocus check, so the focus given back in DialogueEnd is the one
        // this talk took.
        l->LoseFocus();
        parent = l->canvas.Get();
        if (jumpToTransform)
            if (CameraScroll* scroll =
                    l->scrollPanel ? l->scrollPanel->GetComponent<CameraScroll>() : nullptr)
                scroll->SetCameraPosition(Object().transform.Position().XY());
    }
    started_ = true;
    if (dialogues.empty()) return DialogueEnd(); // nothing to say: only the flag is left to record
    // The box (and its portraits) is loaded when the talk begins, not with the scene.
    if (!dialogueBoxObject) dialogueBoxObject = GetEngine().Assets().Load<Template>(DEFAULT_BOX);
    SceneObject* made = dialogueBoxObject ? dialogueBoxObject->Instantiate(GetEngine(), parent) : nullptr;
    DialogueBox* box = made ? made->GetComponent<DialogueBox>() : nullptr;
    if (!box) return DialogueEnd(); // a scene without its box never leaves the game frozen
    dialogueBox = box;
    if (hidePanel)
        if (Image* panel = box->panel.Get()) panel->SetColor({0, 0, 0, 0});
    if (MenuSounds* sounds = FindMenuSounds(soundManager)) sounds->PlayMenuSound("menuOpen");
    const Ref<DialogueTrigger> self(this);
    // The callback keeps a Ref rather than a bare pointer and tests it, so it does nothing if the
    // trigger no longer resolves.
    DialogueSequence::Create(
        *box, character, dialogues,
        [self] {
            if (DialogueTrigger* t = self.Get()) t->DialogueEnd();
        },
        "menuClose", ellipsisContinues);
    box->delayAdvanceSeconds = 0.5f;
    box->OpenMenu();
}

void DialogueTrigger::DialogueEnd() {
    // The flag is recorded at the end, not the start, so a talk left halfway can play again on the
    // next visit.
    if (SaveData* save = saveData.Get(); save && !saveFlag.empty()) save->AddFlag(saveFlag);
    World& world = Object().GetWorld();
    if (transitionSparkUpdate)
        if (SceneObject* transition = world.FindWithTag("TransitionCanvas"))
            transition->SendMessage("UpdateSparkColor");
    // Without a level there is no focus to return, so the other branch resets audio, time scale
    // and step itself.
    if (Level* l = level.Get()) {
        if (l->OutOfFocus()) l->RegainFocus();
    } else {
        if (MenuSounds* sounds = FindMenuSounds(soundManager)) sounds->SetAudioPaused(false);
        Time& time = GetEngine().GetTime();
        time.SetTimeScale(1);
        time.SetFixedDeltaTime(Time::DEFAULT_STEP);
    }
    // The Ref is empty when DialogueEnd was reached before a box existed.
    if (DialogueBox* box = dialogueBox.Get()) box->CloseMenu(true);
    Object().SetActive(false);
    world.Remove(&Object());
}

} // namespace vx
