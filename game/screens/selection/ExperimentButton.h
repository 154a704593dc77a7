#pragma once
// The door to an experiment: it opens its scene once every test of one group is
// complete, and until then shows a lock and says in a line (by "Z!") that the
// experiment is not ready, pausing the game until "OK". Its spark stays dark
// until a story flag lights it. It flickers now and then, wherever it stands.

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "game/progress/Dialogue.h"
#include "game/screens/selection/FlickerRoutine.h"

namespace vx {

class Button;
class DialogueBox;
class Image;
class SaveData;
class SoundManager;
class TestData;

class ExperimentButton : public Component {
    VX_COMPONENT(ExperimentButton, Component)
public:
    static constexpr float FLICKER_MIN = 0.1f, FLICKER_MAX = 2.0f;

    // Scene values.
    TemplateRef dialogueBoxObject;
    Ref<Image> flickerPanel, sparkIcon, lockedIcon;
    std::string reqTestsMode, reqTestsZone, reqTestsDifficulty; // the group that must be complete
    std::string targetSceneName;
    std::string flagShowSpark; // until it is set, the spark is black

    // Found or made.
    Ref<SoundManager> soundManager;
    Ref<SaveData> saveData;
    Ref<TestData> testData;
    Ref<Button> button;
    Ref<DialogueBox> dialogueBox;
    bool locked = false;
    FlickerRoutine flicker{FLICKER_MIN, FLICKER_MAX};

    /// The lasting objects.
    void Awake() override;
    /// Open or locked by its group; the spark's colour; the locked line; the flicker.
    void Start() override;
    void Clicked();
    void CloseDialogue();
    void CheckOptions();

    static Dialogue LockedLine();

    static void Describe(TypeBuilder<ExperimentButton>& t);
};

} // namespace vx
