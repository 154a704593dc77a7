/*
 * While the level is out of focus, sends a click to one button of whatever covers it. Update takes
 * the key, then EscapeTarget or DefaultButton searches the panels in order of priority and returns
 * the first shown button, or nullptr if there is none. No target is stored between frames, so a
 * panel that opens or closes is noticed at the next press.
 */
#include "game/ui/toolbar/PanelKeys.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/platform/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/level/controller/Level.h"
#include "game/services/OptionsCanvas.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/ui/menu/CancelButton.h"
#include "game/ui/toolbar/MenuButton.h"
#include "game/ui/win/WinCanvas.h"

namespace vx {

VX_REGISTER_COMPONENT(PanelKeys)

namespace {
/// The panel is open (opening or open, not closed).
bool Open(const FramedMenu* panel) {
    return panel && panel->Object().ActiveInHierarchy() && panel->IsOpen();
}
// Gives the object to click only if it is active together with its parents, so a hidden button is
// never the target.
SceneObject* Shown(const Ref<Button>& button) {
    return button && button->Object().ActiveInHierarchy() ? &button->Object() : nullptr;
}
SceneObject* Shown(const Ref<SceneObject>& control) {
    return control && control->ActiveInHierarchy() ? control.Get() : nullptr;
}
} // namespace

void PanelKeys::Awake() {
    level = Object().GetComponentInParent<Level>(true);
}

// Needs an object tagged OptionsCanvas that is open and whose Cancel button is shown; if one of
// these fails, the search goes on to the level's menu.
SceneObject* PanelKeys::OptionsCancel(const World& world) {
    if (SceneObject* o = world.FindWithTag("OptionsCanvas"))
        if (OptionsCanvas* options = o->GetComponent<OptionsCanvas>(); Open(options))
            return Shown(options->cancelButton);
    return nullptr;
}

SceneObject* PanelKeys::DialogueButton(const World& world) {
    // The open dialogue found last is drawn on top.
    SceneObject* found = nullptr;
    for (DialogueBox* box : world.FindComponents<DialogueBox>()) {
        // Some boxes are shown at once, without opening (the office's answers); a
        // closing one has hidden its buttons already.
        if (!box->Object().ActiveInHierarchy() || box->Object().PendingRemoval()) continue;
        // The right button wins over the middle one within a box, and a later box overwrites an
        // earlier find. A box showing neither leaves the earlier find in place.
        if (SceneObject* right = Shown(box->rightButton))
            found = right;
        else if (SceneObject* middle = Shown(box->middleButton))
            found = middle;
    }
    return found;
}

SceneObject* PanelKeys::EscapeTarget() const {
    // The options panel first: it opens over the menu.
    if (SceneObject* cancel = OptionsCancel(GetEngine().GetWorld())) return cancel;
    // The menu is reached through the level's menu button, since that component holds the
    // overlay's reference.
    const Level* l = level.Get();
    SceneObject* button = l ? l->menuButton.Get() : nullptr;
    const MenuButton* menuButton = button ? button->GetComponent<MenuButton>() : nullptr;
    SceneObject* menu = menuButton ? menuButton->menuCanvas.Get() : nullptr;
    if (!menu || !menu->ActiveInHierarchy()) return nullptr;
    const CancelButton* cancel = menu->GetComponentInChildren<CancelButton>();
    return cancel ? Shown(Ref<SceneObject>(&cancel->Object())) : nullptr;
}

// A dialogue goes before the win screen, so its button is pressed even if the win buttons are
// shown as well.
SceneObject* PanelKeys::DefaultButton() const {
    if (SceneObject* found = DialogueButton(GetEngine().GetWorld())) return found;
    const Level* l = level.Get();
    const SceneObject* winObject = l ? l->winCanvas.Get() : nullptr;
    const WinCanvas* win = winObject ? winObject->GetComponent<WinCanvas>() : nullptr;
    if (!win || !win->ButtonsShown()) return nullptr;
    if (SceneObject* next = Shown(win->nextButton)) return next;
    return Shown(win->exitButton);
}

void PanelKeys::Update() {
    const Level* l = level.Get();
    Keyboard* keys = GetEngine().Get<Keyboard>();
    if (!l || !keys || !l->OutOfFocus()) return;
    SceneObject* target = nullptr;
    // Escape is used up even when it finds no target; Enter or Space may then still supply one in
    // the same frame.
    if (keys->Take(Key::ESCAPE)) target = EscapeTarget();
    // With both keys pressed, Enter is taken and Space is not, as the second Take is not
    // evaluated. At most one click is sent per frame.
    if (!target && (keys->Take(Key::ENTER) || keys->Take(Key::SPACE))) target = DefaultButton();
    if (target) EventSystem::Deliver(*target, PointerHandler::CLICK, PointerEvent{});
}

} // namespace vx
