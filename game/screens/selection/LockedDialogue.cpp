/*
 * Builds a locked button's dialogue once and then only shows and hides it. Create prepares the
 * box; ShowPaused and CloseResumed form a pair that stops and restarts the game around it, while
 * Show alone leaves the game running.
 */
#include "game/screens/selection/LockedDialogue.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/screens/buttons/GamePause.h"
#include "game/services/SoundManager.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/story/triggers/DialogueTrigger.h"

namespace vx::LockedDialogue {

SceneObject* PanelParent(Component& owner) {
    if (Canvas* canvas = owner.Object().GetComponentInParent<Canvas>(true)) return &canvas->Object();
    return owner.Object().Parent();
}

DialogueBox* Create(Component& owner, const TemplateRef& boxTemplate, const std::string& speaker,
                    const Dialogue& line, std::function<void()> onOk) {
    // The button's own template wins; the default box is loaded only when none is set.
    const TemplateRef chosen =
        boxTemplate ? boxTemplate : owner.GetEngine().Assets().Load<Template>(DialogueTrigger::DEFAULT_BOX);
    if (!chosen) return nullptr;
    SceneObject* made = chosen->Instantiate(owner.GetEngine(), PanelParent(owner));
    DialogueBox* box = made ? made->GetComponent<DialogueBox>() : nullptr;
    if (!box) return nullptr;
    box->SetupText(speaker, line);
    box->SetupButton("OK", std::move(onOk), "menuClose");
    // Hidden last, once text and button are in place, so Show has only to activate and open it.
    made->SetActive(false);
    return box;
}

void Show(DialogueBox* box) {
    if (!box) return;
    // Create left the object inactive, so it has to be switched on before the menu opens.
    box->Object().SetActive(true);
    box->OpenMenu();
}

void ShowPaused(Engine& engine, SoundManager* sounds, DialogueBox* box) {
    GamePause::Pause(engine, sounds);
    if (sounds) sounds->PlayMenuSound(sounds->menuInvalid);
    Show(box);
}

void CloseResumed(Engine& engine, SoundManager* sounds, DialogueBox* box) {
    if (box) box->CloseMenu();
    GamePause::Resume(engine, sounds);
}

} // namespace vx::LockedDialogue
