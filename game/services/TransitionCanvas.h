#pragma once
// The transition overlay, on the persistent canvas tagged "TransitionCanvas",
// drawn above every scene's UI. Every change of scene goes through
// SceneTransition: time stops and the audio pauses, the doors close, the next
// scene loads behind them while a spark icon says "Loading", the doors open and
// time runs again at time scale 1, whatever it was before. The same icon shows
// "Saving" for a moment after progress or options have been written, where it
// covers no control (PlaceIcon).
//
// A request that arrives while a transition runs is ignored: the first scene
// asked for is the one that loads.

#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/level/interfaces/SceneChanger.h"
#include "game/story/office/SavingIndicator.h"

namespace vx {

class SaveData;
class SoundManager;
class Text;
class TransitionDoors;

class TransitionCanvas : public Component, public SceneChanger, public SavingIndicator {
    VX_COMPONENT(TransitionCanvas, Component)
public:
    static constexpr float SAVE_SECONDS = 0.75f;

    /// The class flag "created": set by the first overlay of the run.
    static bool& Created(Engine& engine);

    Ref<TransitionDoors> transitionDoors; // inactive except during a transition
    Ref<SceneObject> loadingIcon;         // the spark image, its label below it
    std::vector<std::string> sparkFlags;  // save flags in priority order...
    std::vector<Color> sparkColors;       // ...and the icon colour each selects
    // Where the icon shows, clear of every control: in landscape at
    // sideIconHeight (a fraction of the screen's height), sideIconInset canvas
    // units from the side away from the toolbar; upright, centred at
    // uprightIconHeight.
    float sideIconInset = 150;
    float sideIconHeight = 0.62f;
    float uprightIconHeight = 0.85f;
    Ref<SoundManager> soundManager;       // tag "SoundManager"
    Ref<SceneObject> optionsCanvas;       // tag "OptionsCanvas"
    Ref<SaveData> saveData;               // tag "GameData"
    Ref<Text> loadingText;                // the first label below loadingIcon
    std::string scene;                    // the scene being loaded
    bool transitioning = false;

    /// On creation: a later copy removes its object; the first stays across
    /// scene loads and finds its label and the other persistent objects.
    void Awake() override;
    /// Before the first frame: the spark's colour.
    void Start() override;

    /// Returns at once; the scene replaces the current one behind the doors.
    void SceneTransition(const std::string& sceneName) override;
    bool Transitioning() const { return transitioning; }
    /// Shows "Saving" for `displayTime` seconds of real time; writes nothing.
    void Save(float displayTime);
    void Save() { Save(SAVE_SECONDS); }
    void ShowSaving() override { Save(); }
    /// The colour of the first of sparkFlags that is set; none set: unchanged.
    void UpdateSparkColor();

    // Steps of a transition (door callbacks).
    void LoadScene();
    void EndTransition();

    static void Describe(TypeBuilder<TransitionCanvas>& t);

private:
    Routine AsyncLoadScene(std::string sceneName);
    Routine EndSave(float displayTime);
    void PlaceIcon();
    void ShowIcon(const char* text);
    void HideIcon();
    void SetGameRunning(bool running);
};

} // namespace vx
