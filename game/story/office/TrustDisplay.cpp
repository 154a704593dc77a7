/*
 * Drives a trust gauge whose displayed value is kept apart from the stored one, so that a change
 * can be animated. SetupTrust comes first after Awake: it fixes the character, the label's prefix
 * and the value that UpdateTrust later rises from. The rise and the requirement flash are separate
 * routines that write the same label, and HidePointers ends the flash and restores the plain text.
 */
#include "game/story/office/TrustDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/interfaces/LevelSounds.h"
#include "game/progress/Characters.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/TempData.h"

namespace vx {

VX_REGISTER_COMPONENT(TrustDisplay)

void TrustDisplay::Describe(TypeBuilder<TrustDisplay>& t) {
    t.Field("trustPointer", &TrustDisplay::trustPointer)
        .Field("trustOldPointer", &TrustDisplay::trustOldPointer)
        .Field("trustReqPointer", &TrustDisplay::trustReqPointer)
        .Field("trustText", &TrustDisplay::trustText)
        .Field("meterSprite", &TrustDisplay::meterSprite)
        .Field("blankMeterSprite", &TrustDisplay::blankMeterSprite)
        .Field("increaseFrames", &TrustDisplay::increaseFrames)
        .Field("flashSeconds", &TrustDisplay::flashSeconds)
        .Field("trustReqColor", &TrustDisplay::trustReqColor)
        .Field("fullTrustColor", &TrustDisplay::fullTrustColor);
    t.Method("UpdateTrust", &TrustDisplay::UpdateTrust).Method("HidePointers", &TrustDisplay::HidePointers);
}

void TrustDisplay::Awake() {
    World& world = Object().GetWorld();
    soundManager = FindLasting(world, Lasting::SOUND_MANAGER);
    tempData = FindLasting<TempData>(world, Lasting::GAME_DATA);
    meterBg = GetComponent<Image>();
    // Taken before anything recolours the label; later resets return to this colour.
    if (const Text* label = trustText.Get()) defaultTextColor = label->GetColor();
}

float TrustDisplay::CurrentTrust() const {
    const TempData* temp = tempData.Get();
    return temp ? temp->Trust(character) : 0;
}

void TrustDisplay::SetupTrust(const std::string& trustCharacter) {
    character = trustCharacter;
    trust = CurrentTrust();
    targetTrust = 0;
    // The label borrows the plain Z name, but character keeps the code it was given, so trust is
    // still looked up under that code. The meter is tinted opaque black whatever the value.
    if (character == Characters::Z_SPARKED) {
        trustIntroText = std::string(Characters::Z) + "'s Trust: ";
        SetMeter(blankMeterSprite, {0, 0, 0, 1});
    } else {
        trustIntroText = character + "'s Trust: ";
        // A character already at 100 gets the look that IncreaseTrust would otherwise apply at the
        // end of a rise.
        if (trust >= 100)
            SetMeter(blankMeterSprite, fullTrustColor);
        else
            SetMeter(meterSprite, {1, 1, 1, 1});
    }
    SetLabel(TrustText(false), defaultTextColor);
    Show(trustOldPointer, false);
    Show(trustReqPointer, false);
    Point(trustPointer, trust);
}

std::string TrustDisplay::TrustText(bool increaseColor) const {
    const std::string number = std::to_string(static_cast<int>(std::trunc(trust)));
    if (increaseColor) return trustIntroText + "<b><color=#003300>" + number + "%</color></b>";
    return trustIntroText + number + "%";
}

void TrustDisplay::UpdateTrust() {
    targetTrust = CurrentTrust();
    if (targetTrust <= trust) return;
    // From 40 to 52 over 60 frames this is 0.2 a frame. The floor of 1 prevents a division by zero
    // and a step larger than the whole difference.
    trustInterval = (targetTrust - trust) / std::max(1.0f, increaseFrames); // at least a frame
    // The displayed trust stays at its old value, so a later call on the visible display still
    // animates the full rise.
    if (!Object().ActiveInHierarchy()) return; // only the target is kept while hidden
    // A rise already running is replaced by one that continues from the value now displayed, so
    // two routines never step the needle together.
    StopRoutine(INCREASE_ROUTINE);
    StartRoutine(INCREASE_ROUTINE, IncreaseTrust());
}

Routine TrustDisplay::IncreaseTrust() {
    PlayOverlay("progressTrustIncrease");
    Show(trustOldPointer, true);
    // Placed before the loop, which overwrites trust and with it the old value.
    Point(trustOldPointer, trust);
    while (trust < targetTrust) {
        // The cap makes the last step land exactly on the target despite rounding in the sums.
        // Nothing in this routine hides the old needle or the coloured number afterwards.
        trust = std::min(targetTrust, trust + trustInterval);
        SetLabel(TrustText(true), defaultTextColor);
        Point(trustPointer, trust);
        co_await NextFrame();
    }
    if (trust >= 100) {
        PlayOverlay("progressTrustMax");
        SetMeter(blankMeterSprite, fullTrustColor);
    }
}

void TrustDisplay::ShowTrustReq(float req) {
    trustReqText = "(Need " + std::to_string(static_cast<int>(std::trunc(req))) + "%)";
    Show(trustReqPointer, true);
    Point(trustReqPointer, req);
    // Stopped even when hidden, so no earlier flash survives; a hidden display gets the needle but
    // no flash.
    StopRoutine(FLASH_ROUTINE);
    if (Object().ActiveInHierarchy()) StartRoutine(FLASH_ROUTINE, FlashTrustReq());
}

Routine TrustDisplay::FlashTrustReq() {
    // Has no end of its own: HidePointers or the next ShowTrustReq stops it.
    while (true) {
        SetLabel(trustReqText, trustReqColor);
        co_await WaitRealSeconds(flashSeconds);
        SetLabel(TrustText(false), defaultTextColor);
        co_await WaitRealSeconds(flashSeconds);
    }
}

void TrustDisplay::HidePointers() {
    // The flash may be stopped in its requirement half, so the label is rewritten here.
    SetLabel(TrustText(false), defaultTextColor);
    StopRoutine(FLASH_ROUTINE);
    Show(trustOldPointer, false);
    Show(trustReqPointer, false);
}

void TrustDisplay::SetLabel(const std::string& text, Color color) {
    if (Text* label = trustText.Get()) {
        label->SetText(text);
        label->SetColor(color);
    }
}

void TrustDisplay::SetMeter(const std::shared_ptr<const Sprite>& sprite, Color color) {
    Image* bg = meterBg.Get();
    if (!bg) return;
    // A missing sprite keeps the present one, but the tint still applies.
    if (sprite) bg->SetSprite(sprite);
    bg->SetColor(color);
}

void TrustDisplay::Point(const Ref<Image>& needle, float value) {
    // A value of 50 gives -90 degrees, a quarter turn clockwise from rest.
    if (Image* n = needle.Get())
        if (RectTransform* rect = n->GetComponent<RectTransform>()) rect->SetLocalRotation(Angle(value));
}

void TrustDisplay::Show(const Ref<Image>& needle, bool shown) {
    if (Image* n = needle.Get()) n->Object().SetActive(shown);
}

void TrustDisplay::PlayOverlay(const char* clip) {
    SceneObject* o = soundManager.Get();
    if (LevelSounds* sounds = o ? o->GetComponent<LevelSounds>() : nullptr)
        sounds->PlayMenuSoundOverlay(clip);
}

} // namespace vx
