/*
 * Plays a finale in three stages: a swarm of sparks, a tube with rising bubbles, and the credits.
 * StartSparks opens the first, FlashYellow ends it and opens the tube, FadeOut covers the tube in
 * black and clears it away, and ShowCredits fades in the closing texts and pictures. Sparks and
 * bubbles come from pools refilled through SparkFree and BubbleFree. yellowFlash is the one sheet
 * behind the glow, the flash and the black fade, so their routines must not overlap.
 */
#include "game/story/cutscenes/ZLabCutscene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/interfaces/LevelSounds.h"
#include "game/progress/SaveData.h"
#include "game/story/cutscenes/CutsceneSounds.h"
#include "game/story/cutscenes/Pulse.h"
#include "game/story/cutscenes/ZLabBubble.h"
#include "game/story/cutscenes/ZLabSpark.h"

namespace vx {

VX_REGISTER_COMPONENT(ZLabCutscene)

void ZLabCutscene::Describe(TypeBuilder<ZLabCutscene>& t) {
    t.Field("zLabSparkObject", &ZLabCutscene::zLabSparkObject)
        .Field("zLabBubbleObject", &ZLabCutscene::zLabBubbleObject)
        .Field("sparkParent", &ZLabCutscene::sparkParent)
        .Field("bubbleParent", &ZLabCutscene::bubbleParent)
        .Field("tube", &ZLabCutscene::tube)
        .Field("yellowFlash", &ZLabCutscene::yellowFlash)
        .Field("creditsTexts", &ZLabCutscene::creditsTexts)
        .Field("creditsImages", &ZLabCutscene::creditsImages)
        .Field("maxSparks", &ZLabCutscene::maxSparks)
        .Field("maxBubbles", &ZLabCutscene::maxBubbles);
    t.Method("StartSparks", &ZLabCutscene::StartSparks)
        .Method("SwarmSound", &ZLabCutscene::SwarmSound)
        .Method("FlashYellow", &ZLabCutscene::FlashYellow)
        .Method("FadeOut", &ZLabCutscene::FadeOut)
        .Method("ShowCredits", &ZLabCutscene::ShowCredits);
}

void ZLabCutscene::StartSparks() {
    freeSparks.clear();
    sparkSpeed = 160;
    sparkDelay = 2;
    StartRoutine("SwarmSparks", SwarmSparks());
    StartRoutine("SpeedUpSparks", SpeedUpSparks());
    StartRoutine("GlowYellow", GlowYellow());
    Invoke("SwarmSound", 5);
}

ZLabSpark* ZLabCutscene::TakeSpark() {
    // Takes the spark that has waited longest and drops references whose object has gone. When
    // none is free and maxSparks have been made, the null result makes SwarmSparks skip this turn
    // and try again after the next delay.
    while (!freeSparks.empty()) {
        ZLabSpark* spark = freeSparks.front().Get();
        freeSparks.pop_front();
        if (spark) return spark;
    }
    if (sparksMade >= maxSparks || !sparkParent || !zLabSparkObject) return nullptr;
    SceneObject* made = zLabSparkObject->Instantiate(GetEngine(), sparkParent.Get());
    ZLabSpark* spark = made ? made->GetComponent<ZLabSpark>() : nullptr;
    if (!spark) return nullptr;
    ++sparksMade;
    spark->lab = this;
    return spark;
}

ZLabBubble* ZLabCutscene::TakeBubble() {
    while (!freeBubbles.empty()) {
        ZLabBubble* bubble = freeBubbles.front().Get();
        freeBubbles.pop_front();
        if (bubble) return bubble;
    }
    if (bubblesMade >= maxBubbles || !bubbleParent || !zLabBubbleObject) return nullptr;
    SceneObject* made = zLabBubbleObject->Instantiate(GetEngine(), bubbleParent.Get());
    ZLabBubble* bubble = made ? made->GetComponent<ZLabBubble>() : nullptr;
    if (!bubble) return nullptr;
    ++bubblesMade;
    // Without this reference MoveUpScreen would hide the bubble at the top but never return it to
    // freeBubbles.
    bubble->lab = this;
    return bubble;
}

Routine ZLabCutscene::SwarmSparks() {
    while (true) {
        if (ZLabSpark* spark = TakeSpark()) {
            spark->Object().SetActive(true);
            spark->Setup(sparkSpeed);
            PlaySound("cutsceneSpark");
        }
        co_await WaitSeconds(sparkDelay);
    }
}

Routine ZLabCutscene::SpeedUpSparks() {
    while (true) {
        co_await WaitSeconds(0.5);
        sparkSpeed = std::max(sparkSpeed + 1, 300.0f);
        // The gap shrinks from 2 s to 1.7, 1.445 and so on, to about 0.39 s after ten steps.
        // SwarmSparks reads it when a wait begins, so a running wait keeps its length.
        sparkDelay *= 0.85f;
    }
}

Routine ZLabCutscene::GlowYellow() {
    ShowGraphic(yellowFlash, true);
    // The pauses run 2.25, 1.6875, 1.27 s and so on, while a flash still takes about a quarter
    // second up and a quarter down.
    float pause = 2.25f;
    co_await WaitSeconds(pause);
    while (yellowFlash) {
        PlaySound("cutsceneGlow");
        float t = 0;
        while (yellowFlash && yellowFlash->GetColor().a < 0.25f) {
            yellowFlash->SetColor({1, 1, 0, t});
            co_await NextFrame();
            t += FrameTime();
        }
        t = 0;
        while (yellowFlash && yellowFlash->GetColor().a > 0) {
            yellowFlash->SetColor({1, 1, 0, 0.25f - t});
            co_await NextFrame();
            t += FrameTime();
        }
        pause *= 0.75f;
        co_await WaitSeconds(pause);
    }
}

void ZLabCutscene::SwarmSound() {
    PlayMenuSound("cutsceneSwarm");
}

void ZLabCutscene::RemoveObject(Ref<SceneObject>& object) {
    if (SceneObject* o = object.Get()) Object().GetWorld().Remove(o);
    object.Reset();
}

void ZLabCutscene::FlashYellow() {
    // GlowYellow must stop before FadeToTube starts, as both set yellowFlash's colour; SwarmSparks
    // stops before its parent object and pool go.
    StopRoutine("SwarmSparks");
    StopRoutine("SpeedUpSparks");
    StopRoutine("GlowYellow");
    RemoveObject(sparkParent); // with every spark in it
    freeSparks.clear();
    PlayMenuSound("cutsceneFade");
    // Halved for the tube; FadeToCredits doubles it again, so 0.8 becomes 0.4 and then 0.8.
    if (CutsceneSounds* volumes = Volumes()) volumes->SetMusicVolume(volumes->MusicVolume() * 0.5f);
    if (LevelSounds* sounds = Sounds()) sounds->PlayMusic("cutsceneTube");
    StartRoutine("FadeToTube", FadeToTube());
    StartRoutine("TubeBubbles", TubeBubbles());
}

Routine ZLabCutscene::FadeToTube() {
    if (Image* flash = yellowFlash.Get()) {
        flash->Object().SetActive(true);
        flash->SetColor({1, 1, 0, 1});
    }
    if (SceneObject* t = tube.Get()) t->SetActive(true);
    // The tube is switched on while the flash is at full yellow, which holds for 0.25 s and then
    // clears over one second.
    co_await WaitSeconds(0.25);
    float t = 0;
    while (yellowFlash && yellowFlash->GetColor().a > 0) {
        yellowFlash->SetColor({1, 1, 0, 1 - t});
        co_await NextFrame();
        t += FrameTime();
    }
    if (CutsceneSounds* volumes = Volumes()) volumes->SetMenuPlayerVolume(0);
}

Routine ZLabCutscene::TubeBubbles() {
    freeBubbles.clear();
    while (true) {
        if (ZLabBubble* bubble = TakeBubble()) {
            bubble->Object().SetActive(true);
            bubble->Setup();
        }
        // Real time, matching the bubbles' own movement, so new ones keep coming while scaled time
        // stands still.
        co_await WaitRealSeconds(0.75);
    }
}

void ZLabCutscene::FadeOut() {
    StartRoutine("FadeToCredits", FadeToCredits());
    // FadeInCredits loops while the first picture's alpha is below 1, so the credits must be made
    // transparent beforehand or an opaque picture would end the fade at once.
    ColourCredits({1, 1, 1, 0});
}

Routine ZLabCutscene::FadeToCredits() {
    float t = 0;
    if (Image* flash = yellowFlash.Get()) flash->Object().SetActive(true);
    while (yellowFlash && yellowFlash->GetColor().a < 1) {
        yellowFlash->SetColor({0, 0, 0, t});
        co_await NextFrame();
        t += FrameTime();
    }
    // Left until the fade to black is over, so the tube does not vanish in plain view. The routine
    // stops before its parent object and pool go.
    StopRoutine("TubeBubbles");
    RemoveObject(tube);
    RemoveObject(bubbleParent);
    freeBubbles.clear();
    if (Image* flash = yellowFlash.Get()) Object().GetWorld().Remove(&flash->Object());
    yellowFlash.Reset();
    co_await WaitSeconds(0.5);
    if (CutsceneSounds* volumes = Volumes()) volumes->SetMusicVolume(volumes->MusicVolume() * 2);
    Image* closing = GetComponent<Image>();
    t = 0;
    // The cutscene object's own image takes over from the removed sheet, going from opaque black
    // to clear in 1 s; an object without an image skips this.
    while (closing && closing->GetColor().a > 0) {
        closing->SetColor({0, 0, 0, 1 - t});
        co_await NextFrame();
        t += FrameTime();
    }
}

void ZLabCutscene::ShowCredits() {
    // Recorded as the credits begin, separately from saveFlag, and before the recolouring that may
    // depend on it.
    if (SaveData* save = saveData.Get()) save->AddFlag(CREDITS_FLAG);
    UpdateSparkColor();
    StartRoutine("FadeInCredits", FadeInCredits());
}

Routine ZLabCutscene::FadeInCredits() {
    float t = 0;
    const Image* first = creditsImages.empty() ? nullptr : creditsImages.front().Get();
    if (!first) {
        ColourCredits({1, 1, 1, 1}); // nothing to watch: shown at once
        co_return;
    }
    // The first picture stands for the rest: they share one alpha, clamped so that it ends on
    // exactly 1 after a second. It is fetched from the list each frame because it may go during a
    // wait.
    while (!creditsImages.empty() && creditsImages.front() && creditsImages.front()->GetColor().a < 1) {
        ColourCredits({1, 1, 1, std::min(t, 1.0f)});
        co_await NextFrame();
        t += FrameTime();
    }
}

void ZLabCutscene::ColourCredits(Color colour) {
    for (const Ref<Text>& text : creditsTexts)
        if (Text* label = text.Get()) label->SetColor(colour);
    for (const Ref<Image>& image : creditsImages)
        if (Image* picture = image.Get()) picture->SetColor(colour);
}

void ZLabCutscene::SparkFree(ZLabSpark* spark) {
    if (spark) freeSparks.push_back(Ref<ZLabSpark>(spark));
}

void ZLabCutscene::BubbleFree(ZLabBubble* bubble) {
    if (bubble) freeBubbles.push_back(Ref<ZLabBubble>(bubble));
}

} // namespace vx
