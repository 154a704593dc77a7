/*
 * Plays the helmet scene in steps that Describe registers by name. SparkEnter starts SpiralSpark,
 * which on arrival lights the helmet and starts FlashGlow; that pulses without end until FlashRed
 * stops it, hides the view and starts FadeToBlack. StartMusic halves the music volume and turns
 * the reverb on, and CutsceneEnd reverses both.
 */
#include "game/story/cutscenes/ZSparkCutscene.h"

#include <cmath>
#include <numbers>

#include "engine/audio/ReverbFilter.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/level/interfaces/LevelSounds.h"
#include "game/story/cutscenes/CutsceneSounds.h"
#include "game/story/cutscenes/Pulse.h"

namespace vx {

VX_REGISTER_COMPONENT(ZSparkCutscene)

void ZSparkCutscene::Describe(TypeBuilder<ZSparkCutscene>& t) {
    t.Field("view", &ZSparkCutscene::view)
        .Field("spark", &ZSparkCutscene::spark)
        .Field("spark2", &ZSparkCutscene::spark2)
        .Field("helmet", &ZSparkCutscene::helmet)
        .Field("glow", &ZSparkCutscene::glow)
        .Field("redFlash", &ZSparkCutscene::redFlash)
        .Field("helmetActiveSprite", &ZSparkCutscene::helmetActiveSprite);
    t.Method("ShowView", &ZSparkCutscene::ShowView)
        .Method("SparkEnter", &ZSparkCutscene::SparkEnter)
        .Method("FlashRed", &ZSparkCutscene::FlashRed)
        .Method("StartMusic", &ZSparkCutscene::StartMusic);
}

namespace {
// Gives null for an unset image as well as for one without a rectangle, which ends the loops that
// call it every frame.
RectTransform* RectOf(const Ref<Image>& image) {
    return image ? image->GetComponent<RectTransform>() : nullptr;
}
} // namespace

void ZSparkCutscene::Start() {
    Cutscene::Start();
    if (SceneObject* v = view.Get()) v->SetActive(false);
}

void ZSparkCutscene::ShowView() {
    PlaySound("cutsceneAppear");
    if (SceneObject* v = view.Get()) v->SetActive(true);
}

void ZSparkCutscene::SparkEnter() {
    StartRoutine("SpiralSpark", SpiralSpark());
    PlaySound("cutsceneSpark");
}

Routine ZSparkCutscene::SpiralSpark() {
    // The loop also ends if the spark is gone; the helmet then lights up all the same.
    while (RectTransform* rect = RectOf(spark)) {
        const Vec2 at = rect->AnchoredPosition();
        // The exact comparison relies on MoveTowards landing on the centre itself once a step
        // covers the rest of the way. Turning about the centre leaves that point where it is.
        if (at == Vec2{}) break;
        const float dt = FrameTime();
        // First a step inwards, then a turn about the centre, which leaves the distance unchanged.
        // A frame of 0.05 seconds moves the spark 4 units in and turns it by -4.5 degrees; from
        // 200 units out it arrives after 2.5 seconds and 225 degrees.
        const Vec3 in = MoveTowards({at.x, at.y, 0}, {}, SPIRAL_SPEED * dt);
        const float turn = SPIRAL_TURN * dt * std::numbers::pi_v<float> / 180;
        const float c = std::cos(turn), s = std::sin(turn);
        rect->SetAnchoredPosition({in.x * c - in.y * s, in.x * s + in.y * c});
        co_await NextFrame();
    }
    ShowGraphic(spark, false);
    if (Image* h = helmet.Get(); h && helmetActiveSprite) h->SetSprite(helmetActiveSprite);
    PlaySound("cutsceneHelmet");
    PlayMenuSound("cutsceneInfuse", true);
    co_await WaitSeconds(0.25);
    StartRoutine("FlashGlow", FlashGlow());
}

Routine ZSparkCutscene::FlashGlow() {
    ShowGraphic(glow, true);
    float t = 0;
    // Kept outside the loop because it has to carry over from one frame to the next to notice the
    // glow rising.
    GlowEdge edge;
    while (true) {
        const float alpha = GlowAlpha(t);
        if (Image* g = glow.Get()) g->SetColor({1, 0, 0, alpha});
        if (edge.Rises(alpha)) PlaySound("cutsceneGlow");
        co_await NextFrame();
        t += FrameTime();
    }
}

void ZSparkCutscene::FlashRed() {
    PlayMenuSound("cutsceneFlash"); // ends the infusion's loop
    PlaySound("cutsceneSpark");
    // FlashGlow has no exit of its own; left running it would go on colouring the glow and playing
    // its sound during the fade.
    StopRoutine("FlashGlow");
    if (SceneObject* v = view.Get()) v->SetActive(false);
    ShowGraphic(redFlash, true);
    ShowGraphic(spark2, true);
    StartRoutine("FadeToBlack", FadeToBlack());
}

Routine ZSparkCutscene::FadeToBlack() {
    // Read once before the fade, so the flash keeps its own tint while only the alpha changes.
    const Color flash = redFlash ? redFlash->GetColor() : Color{1, 0, 0, 1};
    float t = 0;
    while (RectTransform* rect = RectOf(spark2)) {
        const Vec2 at = rect->AnchoredPosition();
        // Only x decides the end. From the centre the way to (-320, 200) is about 377 units, some
        // 2.4 seconds at FLY_SPEED.
        if (at.x <= FLY_STOP_X) break;
        const Vec3 to = MoveTowards({at.x, at.y, 0}, {FLY_STOP_X, FLY_TARGET_Y, 0}, FLY_SPEED * FrameTime());
        rect->SetAnchoredPosition({to.x, to.y});
        // t counts seconds, so the flash goes from full to clear in the first second of the
        // flight.
        if (Image* f = redFlash.Get()) f->SetColor({flash.r, flash.g, flash.b, 1 - t});
        co_await NextFrame();
        t += FrameTime();
    }
}

void ZSparkCutscene::StartMusic() {
    if (CutsceneSounds* volumes = Volumes()) volumes->SetMusicVolume(volumes->MusicVolume() * 0.5f);
    if (LevelSounds* sounds = Sounds()) sounds->PlayMusic("musMenu");
    SetReverb(true);
}

void ZSparkCutscene::CutsceneEnd() {
    SetReverb(false);
    // Doubling undoes the halving in StartMusic: 0.8 became 0.4 and returns to 0.8. Change one
    // factor and the other must follow.
    if (CutsceneSounds* volumes = Volumes()) volumes->SetMusicVolume(volumes->MusicVolume() * 2);
    Cutscene::CutsceneEnd();
}

// Does nothing when there is no camera with that tag or it has no reverb filter.
void ZSparkCutscene::SetReverb(bool on) {
    SceneObject* camera = Object().GetWorld().FindWithTag("MainCamera");
    if (ReverbFilter* reverb = camera ? camera->GetComponent<ReverbFilter>() : nullptr) reverb->SetEnabled(on);
}

} // namespace vx

