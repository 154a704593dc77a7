/*
 * Covers scene changes with closing doors and shows one icon for both loading and saving.
 * SceneTransition pauses the game and closes the doors; their callback starts the load routine,
 * which opens the doors again when the scene is ready, and EndTransition then resumes the game.
 * Without doors the same steps follow one another directly. The transitioning flag spans the whole
 * path, while the saving icon runs beside it on its own timer.
 */
#include "game/services/TransitionCanvas.h"

#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/SaveData.h"
#include "game/services/SoundManager.h"
#include "game/services/TransitionDoors.h"

namespace vx {

VX_REGISTER_COMPONENT(TransitionCanvas)

void TransitionCanvas::Describe(TypeBuilder<TransitionCanvas>& t) {
    t.Field("transitionDoors", &TransitionCanvas::transitionDoors);
    t.Field("loadingIcon", &TransitionCanvas::loadingIcon);
    t.Field("sparkFlags", &TransitionCanvas::sparkFlags);
    t.Field("sparkColors", &TransitionCanvas::sparkColors);
    t.Field("sideIconInset", &TransitionCanvas::sideIconInset);
    t.Field("sideIconHeight", &TransitionCanvas::sideIconHeight);
    t.Field("uprightIconHeight", &TransitionCanvas::uprightIconHeight);
    t.Method("SceneTransition", &TransitionCanvas::SceneTransition);
    // Save is overloaded, so its plain address would be ambiguous; each cast picks the overload to
    // register.
    t.Method("Save", static_cast<void (TransitionCanvas::*)()>(&TransitionCanvas::Save));
    t.Method("Save", static_cast<void (TransitionCanvas::*)(float)>(&TransitionCanvas::Save));
    t.Method("UpdateSparkColor", &TransitionCanvas::UpdateSparkColor);
}

bool& TransitionCanvas::Created(Engine& engine) {
    return engine.ClassFlag("TransitionCanvas.created");
}

void TransitionCanvas::Awake() {
    if (!KeepFirstCopy()) return;
    Engine& engine = GetEngine();
    World& world = engine.GetWorld();
    // The true includes inactive children, as the icon is switched off between uses.
    if (SceneObject* icon = loadingIcon.Get()) loadingText = icon->GetComponentInChildren<Text>(true);
    soundManager = FindLasting<SoundManager>(world, Lasting::SOUND_MANAGER);
    optionsCanvas = FindLasting(world, Lasting::OPTIONS_CANVAS);
    saveData = FindLasting<SaveData>(world, Lasting::GAME_DATA);
}

void TransitionCanvas::Start() {
    UpdateSparkColor();
}

// Flags and colours pair up by index, and the shorter list sets the limit. The first flag that is
// set wins: with flags 1 and 2 set and 0 not, the icon takes sparkColors[1]. With none set it
// keeps its present colour.
void TransitionCanvas::UpdateSparkColor() {
    const SaveData* data = saveData.Get();
    SceneObject* icon = loadingIcon.Get();
    Image* image = icon ? icon->GetComponent<Image>() : nullptr;
    if (!data || !image) return;
    for (std::size_t i = 0; i < sparkFlags.size() && i < sparkColors.size(); ++i)
        if (data->CheckFlag(sparkFlags[i])) {
            image->SetColor(sparkColors[i]);
            return;
        }
}

// ---- Scene change ---------------------------------------------------------

void TransitionCanvas::SceneTransition(const std::string& sceneName) {
    if (transitioning) return; // the scene asked for first is the one that loads
    transitioning = true;
    // Kept in a member because LoadScene runs only once the doors have closed.
    scene = sceneName;
    SetGameRunning(false);
    TransitionDoors* doors = transitionDoors.Get();
    if (!doors) {
        LoadScene();
        return;
    }
    // The doors' object is switched off after each transition, so it has to be on before they are
    // told to move.
    doors->Object().SetActive(true);
    doors->CloseDoors([self = Ref<TransitionCanvas>(this)] {
        if (self) self->LoadScene();
    });
}

void TransitionCanvas::LoadScene() {
    StartRoutine("AsyncLoadScene", AsyncLoadScene(scene));
}

// The name is taken by value so that the routine owns its copy across the waits; a reference would
// have to stay valid until the load begins.
Routine TransitionCanvas::AsyncLoadScene(std::string sceneName) {
    // Done before the load, so that callbacks of the scene being left are dropped while those the
    // new scene adds are kept.
    if (SceneObject* panel = optionsCanvas.Get()) panel->SendMessage("ClearListeners");
    ShowIcon("Loading");
    co_await NextFrame(); // the icon is drawn before the load starts
    auto load = GetEngine().Scenes().LoadSceneAsync(sceneName);
    while (!load->Done())
        co_await NextFrame();
    HideIcon();
    if (TransitionDoors* doors = transitionDoors.Get()) {
        doors->OpenDoors([self = Ref<TransitionCanvas>(this)] {
            if (self) self->EndTransition();
        });
    } else {
        EndTransition();
    }
}

// Reached when the doors have opened, or straight after the load when there are none. The flag is
// cleared last, so a scene asked for before this point is ignored rather than queued.
void TransitionCanvas::EndTransition() {
    if (TransitionDoors* doors = transitionDoors.Get()) doors->Object().SetActive(false);
    SetGameRunning(true);
    transitioning = false;
}

void TransitionCanvas::SetGameRunning(bool running) {
    if (AudioListener* listener = GetEngine().Get<AudioListener>()) listener->SetPaused(!running);
    Time& time = GetEngine().GetTime();
    time.SetTimeScale(running ? 1.0f : 0.0f);
    time.SetFixedDeltaTime(running ? Time::DEFAULT_STEP : 0.0f);
}

// ---- Saving indicator -----------------------------------------------------

void TransitionCanvas::Save(float displayTime) {
    ShowIcon("Saving");
    StartRoutine("EndSave", EndSave(displayTime));
}

// The icon is shared with loading: a save that ends during a load hides it early.
Routine TransitionCanvas::EndSave(float displayTime) {
    // Real time is needed because the options panel saves while the time scale is 0; a wait in
    // game time would not end until the game resumed.
    co_await WaitRealSeconds(displayTime);
    HideIcon();
}

void TransitionCanvas::PlaceIcon() {
    SceneObject* icon = loadingIcon.Get();
    RectTransform* rect = icon ? icon->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    const Input& input = GetEngine().GetInput();
    // A square screen counts as wide.
    if (input.ScreenWidth() >= input.ScreenHeight()) {
        // On the side away from the toolbar, where no panel keeps a control.
        const SaveData* data = saveData.Get();
        const bool toolbarLeft = data && data->GetBoolOption("LeftHandToolbar");
        const float side = toolbarLeft ? 1.0f : 0.0f;
        rect->SetAnchors({side, sideIconHeight}, {side, sideIconHeight});
        // The sign turns the inset towards the middle of the screen. With an inset of 40, a
        // toolbar on the left puts the icon at the right edge, moved by -40; otherwise it sits at
        // the left edge, moved by +40. Without save data the second case applies.
        rect->SetAnchoredPosition({toolbarLeft ? -sideIconInset : sideIconInset, 0});
    } else {
        // Upright: centred below the toolbar, above every panel's controls.
        rect->SetAnchors({0.5f, uprightIconHeight}, {0.5f, uprightIconHeight});
        rect->SetAnchoredPosition({0, 0});
    }
}

void TransitionCanvas::ShowIcon(const char* text) {
    // Placed anew each time it is shown, so a turned screen or a changed toolbar side counts from
    // the next showing; an icon already on screen is not moved by this.
    PlaceIcon();
    if (SceneObject* icon = loadingIcon.Get()) icon->SetActive(true);
    if (Text* label = loadingText.Get()) label->SetText(text);
}

void TransitionCanvas::HideIcon() {
    if (SceneObject* icon = loadingIcon.Get()) icon->SetActive(false);
}

} // namespace vx
