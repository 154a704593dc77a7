/*
 * Lets the player select an upgrade and shows its remaining uses. Awake decides whether the toggle
 * appears at all, Start sets its first look and listens for changes, and Toggled keeps the icon,
 * count colour and glow in step with the selection. IsOn reports the selection, and Refresh
 * retires the toggle when its count reaches 0. The toggle's interactable state doubles as the mark
 * that it still has uses, and Refresh relies on it.
 */
#include "game/ui/bars/BlueprintToggle.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/world/Animator.h"
#include "game/level/controller/Level.h"
#include "game/level/interfaces/LevelSounds.h"
#include "game/ui/bars/BlueprintToggles.h"

namespace vx {

VX_REGISTER_COMPONENT(BlueprintToggle)

void BlueprintToggle::Describe(TypeBuilder<BlueprintToggle>& t) {
    t.Field("glowImage", &BlueprintToggle::glowImage)
        .Field("iconImage", &BlueprintToggle::iconImage)
        .Field("countImage", &BlueprintToggle::countImage)
        .Field("upgradeIndex", &BlueprintToggle::upgradeIndex)
        .Field("specialUpgrade", &BlueprintToggle::specialUpgrade)
        .Field("animationSpeed", &BlueprintToggle::animationSpeed);
    t.Method("Toggled", &BlueprintToggle::Toggled);
}

namespace {
// Count colours: 0.5 for no uses from the start, 0.75 for unselected or used up, 1 for selected.
constexpr float LIGHT_GREY = 0.75f, MID_GREY = 0.5f, WHITE = 1;

void Anchor(const Ref<Image>& image, Vec2 at) {
    if (const Image* i = image.Get())
        if (auto* rect = i->GetComponent<RectTransform>()) rect->SetAnchoredPosition(at);
}
} // namespace

void BlueprintToggle::Awake() {
    level = Object().GetComponentInParent<Level>(true);
    const Level* l = level.Get();
    if (l) {
        // A special toggle is hidden when the level has no special upgrade. An ordinary one is
        // hidden only if the level has one and its own count is 0; with no special upgrade it
        // stays visible as unused. Count needs level to be set first, but for a special toggle it
        // doesn't read upgradeIndex, which is replaced only further down.
        const bool hidden =
            specialUpgrade ? l->specialUpgradeCount == 0 : l->specialUpgradeCount >= 1 && Count() == 0;
        if (hidden) return Object().SetActive(false);
    }
    toggles = Object().GetComponentInParent<BlueprintToggles>(true);
    toggle = GetComponent<Toggle>();
    if (const Image* icon = iconImage.Get()) iconAnimator = icon->GetComponent<Animator>();
    if (Animator* a = iconAnimator.Get()) a->SetSpeed(animationSpeed);
    if (specialUpgrade && l) upgradeIndex = l->specialUpgradeIndex;
}

void BlueprintToggle::Start() {
    SetPosition();
    Toggle* t = toggle.Get();
    if (t) t->SetTransition(Selectable::Transition::NONE);
    ShowGlow(false);
    // An upgrade without uses returns before the listener is attached.
    if (SetCount() <= 0) {
        if (t) t->SetInteractable(false);
        SetBool("unused", true);
        SetCountColor(MID_GREY);
        return;
    }
    if (t) t->onValueChanged.AddListener(*this, [this](bool on) { Toggled(on); });
    SetBool("active", true);
    SetCountColor(LIGHT_GREY);
}

void BlueprintToggle::SetPosition() {
    const BlueprintToggles* bar = toggles.Get();
    if (!bar) return;
    const Input& input = GetEngine().GetInput();
    const bool portrait = input.ScreenWidth() < input.ScreenHeight();
    const Vec2 icon = portrait ? Vec2{bar->iconVertX, bar->iconVertY} : Vec2{bar->iconHorX, bar->iconHorY};
    const Vec2 count =
        portrait ? Vec2{bar->countVertX, bar->countVertY} : Vec2{bar->countHorX, bar->countHorY};
    // The glow sits 10 units right of the icon: icon x 40 puts it at 50.
    Anchor(glowImage, {icon.x + 10, icon.y});
    Anchor(iconImage, icon);
    Anchor(countImage, count);
}

int BlueprintToggle::Count() const {
    const Level* l = level.Get();
    if (!l) return 0;
    return l->UsesLeft(specialUpgrade ? l->specialUpgradeIndex : upgradeIndex);
}

int BlueprintToggle::SetCount() {
    const int count = Count();
    const BlueprintToggles* bar = toggles.Get();
    Image* image = countImage.Get();
    if (bar && image && !bar->countSprites.empty()) {
        const int last = static_cast<int>(bar->countSprites.size()) - 1;
        // Counts beyond the sprites show the last one, and a count below 0 shows the first.
        image->SetSprite(bar->countSprites[static_cast<std::size_t>(std::clamp(count, 0, last))]);
    }
    return count;
}

void BlueprintToggle::Toggled(bool selected) {
    const Level* l = level.Get();
    // Leaving early keeps the old look, so the toggle and the icon's "selected" bool can differ;
    // IsOn asks for both.
    if (l && l->OutOfFocus()) return;
    SetBool("selected", selected);
    SetCountColor(selected ? WHITE : LIGHT_GREY);
    ShowGlow(selected);
    if (selected && toggle && toggle->Interactable() && l)
        if (LevelSounds* sounds = l->Sounds()) sounds->PlayMenuSoundOverlay("menuToggle");
}

bool BlueprintToggle::IsOn() const {
    const Toggle* t = toggle.Get();
    const Animator* a = iconAnimator.Get();
    return t && t->IsOn() && a && a->GetBool("selected");
}

void BlueprintToggle::Refresh() {
    Toggle* t = toggle.Get();
    if (!t || !t->Interactable()) return;
    if (SetCount() != 0) return;
    t->SetInteractable(false);
    t->SetIsOn(false);
    // Set here directly because Toggled returns early while the level is out of focus.
    SetBool("active", false);
    SetCountColor(LIGHT_GREY);
    ShowGlow(false);
}

void BlueprintToggle::SetBool(const char* name, bool value) {
    if (Animator* a = iconAnimator.Get()) a->SetBool(name, value);
}

void BlueprintToggle::SetCountColor(float grey) {
    if (Image* image = countImage.Get()) image->SetColor({grey, grey, grey, 1});
}

void BlueprintToggle::ShowGlow(bool shown) {
    if (const Image* glow = glowImage.Get()) glow->Object().SetActive(shown);
}

} // namespace vx
