/*
 * Asks the save data for a notice in each frame, puts a new one on the banner and starts a timer
 * that hides it. A notice that comes while another shows replaces its text.
 */
#include "game/services/SaveNotice.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/progress/SaveData.h"

namespace vx {

VX_REGISTER_COMPONENT(SaveNotice)

void SaveNotice::Describe(TypeBuilder<SaveNotice>& t) {
    t.Field("banner", &SaveNotice::banner)
        .Field("message", &SaveNotice::message)
        .Field("showSeconds", &SaveNotice::showSeconds);
}

void SaveNotice::Start() {
    // The game data sets up after the overlay in the boot scene: found here.
    if (SceneObject* o = Object().GetWorld().FindWithTag("GameData")) saveData = o->GetComponent<SaveData>();
    if (!Showing() && banner) banner->SetActive(false);
}

bool SaveNotice::Showing() const {
    const SceneObject* b = banner.Get();
    return b && b->ActiveSelf();
}

void SaveNotice::Update() {
    SaveData* data = saveData.Get();
    if (!data) return;
    const std::string notice = data->TakeNotice();
    if (notice.empty()) return;
    if (Text* text = message.Get()) text->SetText(notice);
    if (SceneObject* b = banner.Get()) b->SetActive(true);
    // The earlier timer must go first. With 9 seconds per notice and a second one after 5, the old
    // timer would hide it at 9; restarted, it stays until 14.
    StopRoutine("HideLater");
    StartRoutine("HideLater", HideLater());
}

Routine SaveNotice::HideLater() {
    co_await WaitRealSeconds(showSeconds);
    if (SceneObject* b = banner.Get()) b->SetActive(false);
}

} // namespace vx
