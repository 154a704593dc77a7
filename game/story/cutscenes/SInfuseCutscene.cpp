/*
 * Stages an experiment as named routines over a few shared images. SetupExperiment lights the
 * electrodes and shows the chamber, StartGlow runs the pulse, the shudder and the red overlay side
 * by side, and StopExperiment ends them by name and fades the red away. The two shudder routines
 * share sparkShudderOffset: one raises it, the other reads it each frame.
 */
#include "game/story/cutscenes/SInfuseCutscene.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/level/interfaces/LevelSounds.h"
#include "game/story/cutscenes/CutsceneSounds.h"
#include "game/story/cutscenes/Pulse.h"

namespace vx {

VX_REGISTER_COMPONENT(SInfuseCutscene)

void SInfuseCutscene::Describe(TypeBuilder<SInfuseCutscene>& t) {
    t.Field("view", &SInfuseCutscene::view)
        .Field("spark", &SInfuseCutscene::spark)
        .Field("leftGlow", &SInfuseCutscene::leftGlow)
        .Field("rightGlow", &SInfuseCutscene::rightGlow)
        .Field("boxGlow", &SInfuseCutscene::boxGlow)
        .Field("redPanel", &SInfuseCutscene::redPanel)
        .Field("sparkShudderOffset", &SInfuseCutscene::sparkShudderOffset);
    t.Method("SetupExperiment", &SInfuseCutscene::SetupExperiment)
        .Method("StartGlow", &SInfuseCutscene::StartGlow)
        .Method("StopExperiment", &SInfuseCutscene::StopExperiment)
        .Method("ResumeMusic", &SInfuseCutscene::ResumeMusic);
}

namespace {
void Red(Image* image, float alpha) {
    if (image) image->SetColor({1, 0, 0, alpha});
}
} // namespace

void SInfuseCutscene::Start() {
    DialogueCutscene::Start();
    if (SceneObject* v = view.Get()) v->SetActive(false);
    ShowGraphic(leftGlow, false);
    ShowGraphic(rightGlow, false);
}

void SInfuseCutscene::ExitScene() {
    if (LevelSounds* sounds = Sounds()) sounds->PlayMusic("musMenu");
    DialogueCutscene::ExitScene();
}

void SInfuseCutscene::CutsceneEnd() {
    // Brings back the stored music volume, which ResumeMusic halves, before the base class removes
    // the object.
    if (CutsceneSounds* volumes = Volumes()) volumes->LoadVolumes();
    DialogueCutscene::CutsceneEnd();
}

void SInfuseCutscene::SetupExperiment() {
    StartRoutine("ShowView", ShowView());
}

Routine SInfuseCutscene::ShowView() {
    PlaySound("cutsceneElectrode");
    ShowGraphic(leftGlow, true);
    co_await WaitSeconds(0.75);
    PlaySound("cutsceneElectrode");
    ShowGraphic(rightGlow, true);
    co_await WaitSeconds(1.5);
    PlaySound("cutsceneAppear");
    if (SceneObject* v = view.Get()) v->SetActive(true);
}

void SInfuseCutscene::StartGlow() {
    StartRoutine("FlashGlow", FlashGlow());
    StartRoutine("FadeInPanel", FadeInPanel());
    sparkShudderOffset = 0.1f;
    StartRoutine("ShudderSpark", ShudderSpark());
    StartRoutine("IncreaseShudder", IncreaseShudder());
}

Routine SInfuseCutscene::FlashGlow() {
    // The electrodes' steady light dies away...
    float t = 0;
    // Once entered, the fade starts at 0.75 whatever the alpha was and reaches 0 after 0.75 s. The
    // right glow copies the left so both end together; a missing left glow ends the loop at once.
    while (AlphaOf(leftGlow.Get()) > 0) {
        Red(leftGlow.Get(), 0.75f - t);
        if (Image* right = rightGlow.Get()) right->SetColor(leftGlow ? leftGlow->GetColor() : Color{1, 0, 0, 0});
        co_await NextFrame();
        t += FrameTime();
    }
    // ...and the pulse takes over, with the infusion's hum.
    ShowGraphic(boxGlow, true);
    t = 0;
    PlayMenuSound("cutsceneInfuse", true);
    GlowEdge edge;
    // The pulse starts at -0.25, passes 0 at 0.125 s, peaks at 0.5125 s and is dark again from 0.9
    // s, so the glow sound plays once per cycle. The loop has no end of its own and runs until
    // StopExperiment stops it.
    while (true) {
        const float glow = GlowAlpha(t);
        Red(leftGlow.Get(), glow);
        Red(rightGlow.Get(), glow);
        // The argument is negative at first: -0.16 wraps to 0.865, giving alpha 0.07.
        Red(boxGlow.Get(), GlowAlpha(t - BOX_LAG));
        if (edge.Rises(glow)) PlaySound("cutsceneGlow");
        co_await NextFrame();
        t += FrameTime();
    }
}

Routine SInfuseCutscene::ShudderSpark() {
    co_await WaitSeconds(0.5);
    RectTransform* rect = spark ? spark->GetComponent<RectTransform>() : nullptr;
    if (!rect) co_return;
    // Taken once, so each random offset is measured from the resting place and the spark does not
    // drift.
    const Vec2 base = rect->AnchoredPosition();
    Random& random = GetEngine().GetRandom();
    while (true) {
        const float o = sparkShudderOffset;
        rect->SetAnchoredPosition({base.x + random.Range(-o, o), base.y + random.Range(-o, o)});
        co_await NextFrame();
        // `rect` is a raw pointer to a component of the spark's object, so the spark is checked
        // after each wait before it is used again.
        if (!spark) co_return;
    }
}

Routine SInfuseCutscene::IncreaseShudder() {
    co_await WaitSeconds(0.5);
    while (true) {
        co_await WaitSeconds(0.3);
        // From 0.1, the offset is 0.3 after 0.8 s and 0.5 after 1.1 s.
        sparkShudderOffset += 0.2f;
    }
}

Routine SInfuseCutscene::FadeInPanel() {
    co_await WaitSeconds(5);
    if (LevelSounds* sounds = Sounds()) sounds->PlayMusic("cutsceneSwarm");
    co_await WaitSeconds(1);
    ShowGraphic(redPanel, true);
    float t = 0;
    // Starts 6 s after StartGlow and needs 5 s more to become opaque; if stopped earlier,
    // FadeToBlack goes on from the alpha reached.
    while (redPanel && redPanel->GetColor().a < 1) {
        redPanel->SetColor({0.75f, 0, 0, t / 5});
        co_await NextFrame();
        t += FrameTime();
    }
}

void SInfuseCutscene::StopExperiment() {
    // FadeInPanel and FadeToBlack both write redPanel's colour, so the first must stop before the
    // second starts.
    StopRoutine("FlashGlow");
    StopRoutine("ShudderSpark");
    StopRoutine("IncreaseShudder");
    StopRoutine("FadeInPanel");
    if (SceneObject* v = view.Get()) v->SetActive(false);
    ShowGraphic(leftGlow, false);
    ShowGraphic(rightGlow, false);
    if (LevelSounds* sounds = Sounds()) sounds->StopMusic();
    PlayMenuSound("cutsceneFade"); // ends the infusion's loop
    StartRoutine("FadeToBlack", FadeToBlack());
}

Routine SInfuseCutscene::FadeToBlack() {
    const float a0 = AlphaOf(redPanel.Get());
    float t = 0;
    while (redPanel && redPanel->GetColor().a > 0) {
        // Fades at 2 per second: from alpha 1 it takes 0.5 s, from 0.6 only 0.3 s.
        redPanel->SetColor({0.75f, 0, 0, a0 - 2 * t});
        co_await NextFrame();
        t += FrameTime();
    }
}

void SInfuseCutscene::ResumeMusic() {
    if (CutsceneSounds* volumes = Volumes()) volumes->SetMusicVolume(volumes->MusicVolume() * 0.5f);
    if (LevelSounds* sounds = Sounds()) sounds->PlayMusic("musMenu");
}

} // namespace vx
