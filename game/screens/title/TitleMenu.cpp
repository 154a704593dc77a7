/*
 * Shows the title's buttons after a delay and fits their height to the shape of the screen. Awake
 * applies the heights before hiding the menu, so they are right when ShowMenu opens it. Update
 * compares the camera's aspect ratio with the one last applied and calls ResetAspect only on a
 * difference.
 */
#include "game/screens/title/TitleMenu.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "game/services/SoundManager.h"

namespace vx {

VX_REGISTER_COMPONENT(TitleMenu)

void TitleMenu::Describe(TypeBuilder<TitleMenu>& t) {
    t.Field("buttons", &TitleMenu::buttons)
        .Field("openDelay", &TitleMenu::openDelay)
        .Field("horButtonSize", &TitleMenu::horButtonSize)
        .Field("verButtonSize", &TitleMenu::verButtonSize);
    t.Method("ShowMenu", &TitleMenu::ShowMenu).Method("ResetAspect", &TitleMenu::ResetAspect);
}

void TitleMenu::Awake() {
    World& world = Object().GetWorld();
    if (SceneObject* o = world.FindWithTag("SoundManager")) soundManager = o->GetComponent<SoundManager>();
    mainCamera = Camera::Main(world);
    if (const Camera* camera = mainCamera.Get()) cameraAspect = camera->Aspect();
    ResetAspect();
    Object().SetActive(false);
    Invoke("ShowMenu", openDelay);
}

void TitleMenu::Update() {
    if (const Camera* camera = mainCamera.Get(); camera && camera->Aspect() != cameraAspect) ResetAspect();
}

void TitleMenu::ShowMenu() {
    if (SoundManager* sounds = soundManager.Get()) sounds->PlayMenuSound("menuOpen");
    OpenMenu();
}

// Storing the aspect first stops Update from repeating the work each frame. With the default
// sizes, a 1080 by 1920 screen has an aspect of about 0.56 and gets 150; 1920 by 1080 gives about
// 1.78 and gets 110. An exactly square screen, or no camera, counts as landscape.
void TitleMenu::ResetAspect() {
    const Camera* camera = mainCamera.Get();
    const float aspect = camera ? camera->Aspect() : 1.0f;
    cameraAspect = aspect;
    const float height = aspect < 1 ? verButtonSize : horButtonSize;
    for (const Ref<Button>& ref : buttons) {
        Button* button = ref.Get();
        if (!button) continue;
        if (auto* rect = button->Object().GetComponent<RectTransform>())
            rect->SetSizeWithCurrentAnchors(1, height);
        // Inside a layout group the element's height is what counts.
        if (auto* element = button->Object().GetComponent<LayoutElement>()) {
            element->SetMinHeight(height);
            element->SetPreferredHeight(height);
        }
    }
}

// Switches the buttons' objects only; empty references are skipped.
void TitleMenu::ActivateContents(bool active) {
    for (const Ref<Button>& ref : buttons)
        if (Button* button = ref.Get()) button->Object().SetActive(active);
}

} // namespace vx
