#pragma once
// Talk that starts by itself: a fixed list of lines, shown once, either shortly
// after the scene starts or when the first blueprint walks into the trigger's
// area (a 2D box collider on the same object). In a test level it takes the
// level's focus for the length of the talk and may move the camera to itself;
// in a menu scene it pauses the game itself.
//
// Story flags of the save decide whether it plays: `requiredFlag` must be set,
// `cancelFlag` must not be, and `saveFlag` (recorded when the talk ends) must
// not be yet, so a trigger plays once over every visit. An empty flag field is
// no condition. A trigger with no lines records its flag and goes.
//
// Level files place one as { "type": "DialogueTrigger", "cell": [x, y],
// "size": [w, h], "fields": { "dialogues": [ ... ], ... } }; without a
// `dialogueBoxObject` it uses DEFAULT_BOX.

#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "game/progress/Dialogue.h"

namespace vx {

class BoxCollider2D;
class DialogueBox;
class Level;
class SaveData;

class DialogueTrigger : public Component {
    VX_COMPONENT(DialogueTrigger, Component)
public:
    static constexpr const char* DEFAULT_BOX = "prefabs/story/DialogueBox";

    TemplateRef dialogueBoxObject;
    bool blueprintCollider = false; // start when a blueprint enters the area, not after the delay
    bool jumpToTransform = false;   // in a level: centre the camera on the trigger as the talk starts
    float dialogueDelay = 0.01f;    // scaled seconds from the start, without blueprintCollider
    std::string requiredFlag, saveFlag, cancelFlag;
    std::string character = "Z";
    bool hidePanel = false;         // the box's background fully transparent
    bool ellipsisContinues = false; // continue buttons read "..." instead of "OK"
    bool transitionSparkUpdate = false;
    std::vector<Dialogue> dialogues;

    Ref<Level> level; // among the parents; none in a menu scene
    Ref<DialogueBox> dialogueBox;
    Ref<SceneObject> soundManager;
    Ref<SaveData> saveData;

    /// Before the first frame: finds the level and the persistent objects, removes
    /// itself when the flags forbid the talk, else schedules it (delay or area).
    void Start() override;

    /// Creates, fills and opens the box; while the level is out of focus it tries again 0.02 s later.
    void DialogueStart();
    /// Activates the trigger's object, so its area starts listening.
    void SetActive();
    /// The last line's press: records the flag, gives back focus or time, closes the box and goes.
    void DialogueEnd();
    /// A collider entered the area: starts the talk when it belongs to a blueprint.
    void OnTriggerEnter2D(Ref<BoxCollider2D> other);

    /// Whether the save's flags let a trigger with these fields play.
    bool FlagsAllow() const;

    static void Describe(TypeBuilder<DialogueTrigger>& t);

private:
    bool started_ = false;
};

} // namespace vx
