/*
 * Turns one frame's key presses and wheel movement into pointer events or zoom calls on controls
 * that the level names. Awake finds the level above this object; Update then looks the controls up
 * afresh each frame, so a control that is gone is skipped. The one thing carried between frames is
 * whether a fast-forward hold has begun, so that its DOWN is later matched by an UP.
 */
#include "game/ui/toolbar/LevelKeys.h"

#include "engine/core/Engine.h"
#include "engine/platform/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/level/controller/Level.h"
#include "game/ui/toolbar/ZoomButton.h"

namespace vx {

VX_REGISTER_COMPONENT(LevelKeys)

namespace {
constexpr int BAR_KEYS = 7;
// The position in this array is the index given to BarControl: the 1 key asks for control 0, the 7
// key for control 6.
constexpr Key DIGITS[BAR_KEYS] = {Key::DIGIT_1, Key::DIGIT_2, Key::DIGIT_3, Key::DIGIT_4,
                                  Key::DIGIT_5, Key::DIGIT_6, Key::DIGIT_7};

// A null control, or one without a Selectable, counts as not interactable.
bool Interactable(SceneObject* control) {
    const Selectable* s = control ? control->GetComponent<Selectable>() : nullptr;
    return s && s->IsInteractable();
}
} // namespace

void LevelKeys::Describe(TypeBuilder<LevelKeys>& t) {
    t.Field("helpButton", &LevelKeys::helpButton);
}

void LevelKeys::Awake() {
    level = Object().GetComponentInParent<Level>(true);
}

void LevelKeys::Click(SceneObject* control) const {
    if (control) EventSystem::Deliver(*control, PointerHandler::CLICK, PointerEvent{});
}

void LevelKeys::Pointer(SceneObject* control, const char* operation) const {
    if (control) EventSystem::Deliver(*control, operation, PointerEvent{});
}

// ZoomIn and ZoomOut are called directly instead of through a pointer event, so the interactable
// check has to be made here.
void LevelKeys::Zoom(bool in) const {
    SceneObject* control = level ? level->zoomButton.Get() : nullptr;
    ZoomButton* zoom = control ? control->GetComponent<ZoomButton>() : nullptr;
    if (!zoom || !Interactable(control)) return;
    if (in)
        zoom->ZoomIn();
    else
        zoom->ZoomOut();
}

// Upgrade mode is tested before deploy mode, and the command bar is the fallback. An index past
// the last control gives nullptr, which Click ignores.
SceneObject* LevelKeys::BarControl(int index) const {
    const Level* l = level.Get();
    if (!l || index < 0) return nullptr;
    SceneObject* bar = l->UpgradeMode()  ? l->blueprintToggles.Get()
                       : l->DeployMode() ? l->blueprintButtons.Get()
                                         : l->commandButtons.Get();
    if (!bar) return nullptr;
    int n = 0;
    for (Selectable* s : bar->GetComponentsInChildren<Selectable>()) {
        // Skipped before n is advanced, so it takes no number: with children A, DiscardButton, B,
        // index 1 gives B.
        if (s->Object().name == "DiscardButton") continue; // not an upgrade
        if (n++ == index) return &s->Object();
    }
    return nullptr;
}

void LevelKeys::Update() {
    Level* l = level.Get();
    if (!l) return;
    Engine& engine = GetEngine();
    if (Keyboard* keys = engine.Get<Keyboard>()) {
        // Over a menu or dialogue, Space and Escape belong to it (PanelKeys).
        const bool inFocus = !l->OutOfFocus();
        // Focus is tested first so that Take does not run while the level is out of focus;
        // otherwise the press would be used up before PanelKeys could take it.
        if (inFocus && keys->Take(Key::SPACE)) Click(l->pauseButton.Get());
        if (keys->WentDown(Key::S) || keys->WentDown(Key::RIGHT)) Click(l->speedUpButton.Get());
        // A hold starts only where a touch could press the button; its end always
        // arrives, so a hold never outlasts the key.
        const bool fastForward = keys->IsDown(Key::F) || keys->IsDown(Key::TAB);
        SceneObject* speedUp = l->speedUpButton.Get();
        // Either key keeps the hold alive: going from F to Tab with an overlap sends no second
        // DOWN and no early UP.
        if (fastForward && !holdingFastForward_ && Interactable(speedUp)) {
            holdingFastForward_ = true;
            Pointer(speedUp, PointerHandler::DOWN);
        } else if (!fastForward && holdingFastForward_) {
            holdingFastForward_ = false;
            Pointer(speedUp, PointerHandler::UP);
        }
        for (int i = 0; i < BAR_KEYS; ++i)
            if (keys->WentDown(DIGITS[i])) Click(BarControl(i));
        if (inFocus && keys->Take(Key::ESCAPE)) Click(l->menuButton.Get());
        if (keys->WentDown(Key::H) || keys->WentDown(Key::F1)) Click(helpButton.Get());
        if (keys->WentDown(Key::PLUS)) Zoom(true);
        if (keys->WentDown(Key::MINUS)) Zoom(false);
    }
    // Only the sign of the wheel counts, so a frame gives at most one zoom call from it however
    // far it turned. This works without a keyboard too.
    const float wheel = engine.GetInput().ScrollWheel();
    if (wheel > 0)
        Zoom(true);
    else if (wheel < 0)
        Zoom(false);
}

} // namespace vx
