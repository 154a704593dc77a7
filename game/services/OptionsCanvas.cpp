/*
 * Runs the options panel over a paused game: opening notes the time scale, stops time and sound
 * and fills the controls, and closing hides the panel and may start the game again. Confirming
 * goes through SaveChanges, which first lets the controls store their values, then writes the
 * save, then tells the listeners. Cancelling brings the stored volumes back instead. SetUp
 * collects the controls and persistent objects that these steps share, and several public methods
 * call it first, so they also work before Awake has run.
 */
#include "game/services/OptionsCanvas.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/SaveData.h"
#include "game/services/OptionSlider.h"
#include "game/services/OptionToggle.h"
#include "game/services/SoundManager.h"
#include "game/services/TransitionCanvas.h"

namespace vx {

VX_REGISTER_COMPONENT(OptionsCanvas)

void OptionsCanvas::Describe(TypeBuilder<OptionsCanvas>& t) {
    t.Field("panel", &OptionsCanvas::panel);
    t.Field("optionsMenuBgLayout", &OptionsCanvas::optionsMenuBgLayout);
    t.Field("contents", &OptionsCanvas::contents);
    t.Field("confirmButton", &OptionsCanvas::confirmButton);
    t.Field("cancelButton", &OptionsCanvas::cancelButton);
    t.Method("OpenMenu", &OptionsCanvas::OpenMenu);
    t.Method("SaveChanges", &OptionsCanvas::SaveChanges);
    t.Method("CancelChanges", &OptionsCanvas::CancelChanges);
    t.Method("ResetToDefault", &OptionsCanvas::ResetToDefault);
    // The sound manager sends this message by name, and the transition overlay sends
    // "ClearListeners" the same way, so a rename has to be made in the senders too.
    t.Method("AddPersistentListener", &OptionsCanvas::AddPersistentListener);
    t.Method("ClearListeners", &OptionsCanvas::ClearListeners);
}

bool& OptionsCanvas::Created(Engine& engine) {
    return engine.ClassFlag("OptionsCanvas.created");
}

void OptionsCanvas::Awake() {
    if (!KeepFirstCopy()) return;
    SetUp();
}

// The flag goes up before the lists are filled, so a second call cannot append the same controls
// again. Controls added below the background later are not picked up, and a persistent object that
// was not found stays null, which is why users of these references test them.
void OptionsCanvas::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    // Without a background element the search starts at the panel's own object.
    SceneObject& root = bgElement ? bgElement->Object() : Object();
    for (OptionSlider* s : root.GetComponentsInChildren<OptionSlider>(true))
        sliders.emplace_back(s);
    for (OptionToggle* t : root.GetComponentsInChildren<OptionToggle>(true))
        toggles.emplace_back(t);
    World& world = GetEngine().GetWorld();
    soundManager = FindLasting<SoundManager>(world, Lasting::SOUND_MANAGER);
    saveData = FindLasting<SaveData>(world, Lasting::GAME_DATA);
    if (SceneObject* o = FindLasting(world, Lasting::TRANSITION_CANVAS))
        transitionCanvas = o->GetComponent<TransitionCanvas>();
}

void OptionsCanvas::Start() {
    if (Button* b = confirmButton.Get()) b->onClick.AddListener(*this, [this] { SaveChanges(); });
    if (Button* b = cancelButton.Get()) b->onClick.AddListener(*this, [this] { CancelChanges(); });
}

// ---- Opening and closing --------------------------------------------------

void OptionsCanvas::OpenMenu() {
    SetUp();
    // Must be read before the pause below: afterwards it would be 0, and OnClosed would take the
    // game for one that was already paused. Opened at scale 1, the game runs again on closing;
    // opened at 0, it does not.
    timeScale = GetEngine().GetTime().TimeScale();
    SetGameRunning(false);
    if (Image* p = panel.Get()) p->Object().SetActive(true);
    if (SceneObject* layout = optionsMenuBgLayout.Get()) layout->SetActive(true);
    for (const Ref<OptionSlider>& s : sliders)
        if (s) s->LoadSlider();
    for (const Ref<OptionToggle>& t : toggles)
        if (t) t->LoadToggle();
    FramedMenu::OpenMenu();
}

void OptionsCanvas::CloseMenu() {
    FramedMenu::CloseMenu();
}

void OptionsCanvas::OnClosed() {
    if (Image* p = panel.Get()) p->Object().SetActive(false);
    if (SceneObject* layout = optionsMenuBgLayout.Get()) layout->SetActive(false);
    if (timeScale > 0) SetGameRunning(true); // opened from a paused game, it stays paused
}

void OptionsCanvas::ActivateContents(bool active) {
    for (const Ref<SceneObject>& c : contents)
        if (c) c->SetActive(active);
}

// The listener, the time scale and the fixed step change together. Resuming gives scale 1 and the
// default step, not earlier values.
void OptionsCanvas::SetGameRunning(bool running) {
    if (AudioListener* listener = GetEngine().Get<AudioListener>()) listener->SetPaused(!running);
    Time& time = GetEngine().GetTime();
    time.SetTimeScale(running ? 1.0f : 0.0f);
    time.SetFixedDeltaTime(running ? Time::DEFAULT_STEP : 0.0f);
}

// ---- Confirm, cancel, defaults --------------------------------------------

void OptionsCanvas::SaveChanges() {
    SetUp();
    if (SoundManager* sounds = soundManager.Get()) sounds->PlayMenuSound(sounds->menuSelect);
    if (TransitionCanvas* overlay = transitionCanvas.Get()) overlay->Save(SAVE_SECONDS);
    // Controls store first, the file is written next and the listeners come last. A listener such
    // as the sound manager's LoadVolumes reads the stored options, so calling it earlier would
    // apply the old values.
    for (const Ref<OptionSlider>& s : sliders)
        if (s) s->SaveSlider();
    for (const Ref<OptionToggle>& t : toggles)
        if (t) t->SaveToggle();
    if (SaveData* data = saveData.Get()) data->Save();
    CallListeners();
    CloseMenu();
}

void OptionsCanvas::CancelChanges() {
    if (SoundManager* sounds = soundManager.Get()) {
        sounds->PlayMenuSound(sounds->menuCancel);
        // Moving a slider may already have changed what is heard; reading the stored options again
        // puts both volumes back.
        sounds->LoadVolumes();
    }
    CloseMenu();
}

// With false, the save file is not written, no listener is called and the panel is not closed
// here; a later SaveChanges can still confirm the defaults.
void OptionsCanvas::ResetToDefault(bool saveChanges) {
    SetUp();
    for (const Ref<OptionSlider>& s : sliders)
        if (s) s->ResetSlider();
    for (const Ref<OptionToggle>& t : toggles)
        if (t) t->ResetToggle();
    if (saveChanges) SaveChanges();
}

// ---- Listeners ------------------------------------------------------------

namespace {
// Callbacks cannot be compared in general; a plain function can.
bool Listed(const std::vector<std::function<void()>>& list, const std::function<void()>& callback) {
    using Plain = void (*)();
    // target gives a pointer only when the stored type is exactly void (*)(). A lambda, even one
    // that captures nothing, has its own type and yields null, so it counts as not listed. Adding
    // one plain function twice leaves one entry; adding the same lambda object twice leaves two.
    const Plain* plain = callback.target<Plain>();
    if (!plain) return false;
    for (const auto& c : list)
        if (const Plain* other = c.target<Plain>(); other && *other == *plain) return true;
    return false;
}
} // namespace

void OptionsCanvas::AddListener(std::function<void()> callback) {
    SetUp();
    // An empty function is dropped here, because calling it in CallListeners would throw.
    if (callback && !Listed(listeners, callback)) listeners.push_back(std::move(callback));
}

void OptionsCanvas::AddPersistentListener(std::function<void()> callback) {
    SetUp();
    if (callback && !Listed(persistentListeners, callback))
        persistentListeners.push_back(std::move(callback));
}

void OptionsCanvas::ClearListeners() {
    listeners.clear();
}

void OptionsCanvas::CallListeners() {
    // A callback may register another: call the ones listed now.
    const auto scene = listeners;
    // The loops run over copies because push_back on the member could move its storage in
    // mid-loop. A callback added during the calls waits for the next confirm, and one cleared
    // during them is still called this time.
    const auto persistent = persistentListeners;
    for (const auto& c : scene)
        c();
    for (const auto& c : persistent)
        c();
}

} // namespace vx
