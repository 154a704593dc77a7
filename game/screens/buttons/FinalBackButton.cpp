/*
 * Runs a closing sequence in place of the plain back button's immediate scene change. The button
 * can stay hidden for a delay and then fade in; a press starts a fade to black and, if the story
 * flag permits, a walking figure at the same time. The fade routine alone decides when the scene
 * changes, and it does not wait for the figure.
 */
#include "game/screens/buttons/FinalBackButton.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "game/progress/SaveData.h"
#include "game/screens/buttons/GamePause.h"
#include "game/services/SoundManager.h"

namespace vx {

VX_REGISTER_COMPONENT(FinalBackButton)

void FinalBackButton::Describe(TypeBuilder<FinalBackButton>& t) {
    t.Field("fadePanel", &FinalBackButton::fadePanel)
        .Field("blueprint", &FinalBackButton::blueprint)
        .Field("blueprintFlag", &FinalBackButton::blueprintFlag)
        .Field("delaySeconds", &FinalBackButton::delaySeconds);
    t.Method("Activate", &FinalBackButton::Activate).Method("ExitScene", &FinalBackButton::ExitScene);
}

void FinalBackButton::Start() {
    // The base setup provides the button, sound manager and scene name that the later steps use.
    BackButton::Start();
    if (delaySeconds > 0) {
        // The object is hidden until Activate shows it again. With a delay of 0 or less it stays
        // visible, and Start triggers no fade-in.
        Invoke("Activate", delaySeconds);
        Object().SetActive(false);
    }
}

void FinalBackButton::Activate() {
    Object().SetActive(true);
    StartRoutine("FadeIn", FadeIn());
}

Routine FinalBackButton::FadeIn() {
    // The original colours are kept because each frame scales from them; scaling the current alpha
    // would compound. An image with alpha 0.8 has 0.4 at step 10.
    std::vector<std::pair<Ref<Image>, Color>> images;
    for (Image* image : Object().GetComponentsInChildren<Image>(true))
        images.emplace_back(image, image->GetColor());
    // Multipliers 0, 0.05, …, 0.95: twenty frames, ending just short of the collected alpha.
    for (int step = 0; step < 20; ++step) {
        const float multiplier = 0.05f * static_cast<float>(step);
        for (auto& [image, color] : images)
            if (Image* i = image.Get()) i->SetColor({color.r, color.g, color.b, color.a * multiplier});
        co_await NextFrame();
    }
}

void FinalBackButton::Clicked() {
    // BackButton::Clicked is deliberately not called, since it would change the scene before the
    // fade.
    if (Button* b = button.Get()) b->SetInteractable(false);
    StartRoutine("FadeOut", FadeOut());
    SceneObject* gameData = Object().GetWorld().FindWithTag("GameData");
    const SaveData* save = gameData ? gameData->GetComponent<SaveData>() : nullptr;
    // An empty flag name lets the figure appear every time; a named flag needs a save in which it
    // is set.
    if (blueprintFlag.empty() || (save && save->CheckFlag(blueprintFlag)))
        StartRoutine("MoveBlueprint", MoveBlueprint());
}

Routine FinalBackButton::FadeOut() {
    Image* panel = fadePanel.Get();
    if (panel) panel->Object().SetActive(true);
    const Time& time = GetEngine().GetTime();
    const double start = time.TimeSinceStart();
    // A missing or already opaque panel ends the loop at once, yet the delay and exit below still
    // follow, so the player is not left on this screen.
    while (Image* p = fadePanel.Get()) {
        if (p->GetColor().a >= 1) break;
        // Alpha follows elapsed time rather than frame count: halfway through FADE_SECONDS it is
        // 0.5 at any frame rate.
        const float alpha = static_cast<float>((time.TimeSinceStart() - start) / FADE_SECONDS);
        p->SetColor({0, 0, 0, std::min(alpha, 1.0f)});
        if (alpha >= 1) break;
        co_await NextFrame();
    }
    co_await WaitSeconds(EXIT_DELAY);
    ExitScene();
}

void FinalBackButton::ExitScene() {
    if (SoundManager* sounds = soundManager.Get()) sounds->LoadVolumes();
    GamePause::ChangeScene(Object().GetWorld(), sceneName);
}

Routine FinalBackButton::MoveBlueprint() {
    Animator* figure = blueprint.Get();
    const Camera* camera = Camera::Main(Object().GetWorld());
    if (!figure || !camera) co_return;
    figure->Object().SetActive(true);
    // Size times aspect is half the view's width, so the figure starts half a unit beyond that.
    // Size 5 at 16:9 gives about 9.39 and a height of -0.5; a start below 7, on a narrow view,
    // uses 0.5.
    const float startX = camera->orthographicSize * camera->Aspect() + 0.5f;
    const float startY = startX < 7 ? 0.5f : -0.5f;
    figure->Object().transform.localPosition = {startX, startY, figure->Object().transform.localPosition.z};
    co_await WaitSeconds(1.5);
    const Time& time = GetEngine().GetTime();
    // The reference is resolved again after each wait, because the figure may be gone by then.
    if (Animator* a = blueprint.Get()) a->SetBool("walk", true);
    const double walkStart = time.TimeSinceStart();
    while (Animator* a = blueprint.Get()) {
        Transform& t = a->Object().transform;
        if (t.localPosition.x <= startX - 2) break;
        // Two units per second over two units makes a one-second walk, for example from 9.39 to
        // 7.39. The clamp below stops a long frame from overshooting and lets the break condition
        // be met exactly.
        const float x = startX - 2 * static_cast<float>(time.TimeSinceStart() - walkStart);
        t.localPosition = {std::max(x, startX - 2), startY, t.localPosition.z};
        co_await NextFrame();
    }
    if (Animator* a = blueprint.Get()) a->SetBool("walk", false);
    co_await WaitSeconds(0.5);
    if (Animator* a = blueprint.Get()) a->SetTrigger("turn");
    co_await WaitSeconds(0.75);
    if (Animator* a = blueprint.Get()) a->SetTrigger("turn");
}

} // namespace vx
