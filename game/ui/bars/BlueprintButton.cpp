/*
 * Shows one upgrade's remaining uses and asks the level to spawn a blueprint when pressed. Awake
 * finds the level and bar, and Start places the parts, listens for clicks and draws the count.
 * After that the bar drives the button: Refresh redraws the count and retires the button at 0,
 * while Disable locks and unlocks it between spawns. The count is read from the level each time
 * and not stored; only the retired state is kept, in zero.
 */
#include "game/ui/bars/BlueprintButton.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Animator.h"
#include "game/level/controller/Level.h"
#include "game/level/interfaces/LevelSounds.h"
#include "game/ui/bars/BlueprintButtons.h"

namespace vx {

VX_REGISTER_COMPONENT(BlueprintButton)

void BlueprintButton::Describe(TypeBuilder<BlueprintButton>& t) {
    t.Field("iconImage", &BlueprintButton::iconImage)
        .Field("countImage", &BlueprintButton::countImage)
        .Field("blueprintIndex", &BlueprintButton::blueprintIndex)
        .Field("specialUpgrade", &BlueprintButton::specialUpgrade);
    t.Method("Clicked", &BlueprintButton::Clicked);
}

namespace {
constexpr float LIGHT_GREY = 0.75f, MID_GREY = 0.5f;

void Anchor(const Ref<Image>& image, Vec2 at) {
    if (const Image* i = image.Get())
        if (auto* rect = i->GetComponent<RectTransform>()) rect->SetAnchoredPosition(at);
}

void SetGrey(const Ref<Image>& image, float grey) {
    if (Image* i = image.Get()) i->SetColor({grey, grey, grey, 1});
}

void SetAlpha(const Ref<Image>& image, float alpha) {
    if (Image* i = image.Get()) {
        Color c = i->GetColor();
        c.a = alpha;
        i->SetColor(c);
    }
}
} // namespace

void BlueprintButton::Awake() {
    level = Object().GetComponentInParent<Level>(true);
    if (const Level* l = level.Get(); l && specialUpgrade) {
        // Returning here leaves buttons, button and iconAnimator unset; the code using them tests
        // for null.
        if (l->specialUpgradeCount == 0) return Object().SetActive(false);
        blueprintIndex = l->specialUpgradeIndex;
    }
    buttons = Object().GetComponentInParent<BlueprintButtons>(true);
    button = GetComponent<Button>();
    if (const Image* icon = iconImage.Get()) iconAnimator = icon->GetComponent<Animator>();
}

void BlueprintButton::Start() {
    SetPosition();
    if (Button* b = button.Get()) b->onClick.AddListener(*this, [this] { Clicked(); });
    if (SetCount() > 0) {
        SetBool("active", true);
        return;
    }
    // Mid grey and the "unused" bool mark an upgrade that had no uses at the start; one used up
    // later gets light grey in Refresh.
    SetInteractable(false);
    SetBool("unused", true);
    SetGrey(countImage, MID_GREY);
    zero = true;
}

void BlueprintButton::SetPosition() {
    const BlueprintButtons* bar = buttons.Get();
    if (!bar) return;
    const Input& input = GetEngine().GetInput();
    // A square screen counts as landscape.
    const bool portrait = input.ScreenWidth() < input.ScreenHeight();
    Anchor(iconImage, portrait ? Vec2{bar->iconVertX, bar->iconVertY} : Vec2{bar->iconHorX, bar->iconHorY});
    Anchor(countImage, portrait ? Vec2{bar->textVertX, bar->textVertY} : Vec2{bar->textHorX, bar->textHorY});
}

int BlueprintButton::Count() const {
    const Level* l = level.Get();
    return l ? l->UsesLeft(blueprintIndex) : 0;
}

int BlueprintButton::SetCount() {
    const int count = Count();
    const BlueprintButtons* bar = buttons.Get();
    Image* image = countImage.Get();
    if (bar && image && !bar->countSprites.empty()) {
        const int last = static_cast<int>(bar->countSprites.size()) - 1;
        // With 10 sprites, a count of 12 is clamped to index 9, so the last sprite is shown; the
        // unclamped count is still returned.
        image->SetSprite(bar->countSprites[static_cast<std::size_t>(std::clamp(count, 0, last))]);
    }
    return count;
}

void BlueprintButton::Refresh() {
    // A retired button is skipped, so its colour and state from Start or the first retirement
    // stay.
    if (zero) return;
    if (SetCount() != 0) return;
    SetInteractable(false);
    SetBool("active", false);
    SetGrey(countImage, LIGHT_GREY);
    zero = true;
}

void BlueprintButton::Disable(bool disable) {
    if (disable) {
        SetInteractable(false);
        SetBool("active", false);
        SetAlpha(countImage, 0.5f);
        if (Image* icon = iconImage.Get()) icon->SetColor({1, 1, 1, 0.5f});
        return;
    }
    // The count is tested again so that unlocking the bar can't revive a used-up button; only its
    // opacity comes back.
    if (Count() > 0) {
        SetInteractable(true);
        SetBool("active", true);
    }
    // Only alpha changes, which keeps the grey of a retired count.
    SetAlpha(countImage, 1);
    if (Image* icon = iconImage.Get()) icon->SetColor({1, 1, 1, 1});
}

void BlueprintButton::Clicked() {
    Level* l = level.Get();
    if (!l || l->OutOfFocus()) return;
    if (LevelSounds* sounds = l->Sounds()) sounds->PlayMenuSoundOverlay("menuSelect");
    // The count is not redrawn here; that waits for Refresh.
    l->DoMonoSpawn(blueprintIndex);
}

void BlueprintButton::SetBool(const char* name, bool value) {
    if (Animator* a = iconAnimator.Get()) a->SetBool(name, value);
}

void BlueprintButton::SetInteractable(bool interactable) {
    if (Button* b = button.Get()) b->SetInteractable(interactable);
}

} // namespace vx
