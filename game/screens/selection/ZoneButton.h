#pragma once
// A zone of a mode scene ("Primary", "Aquatic", "Unstable", "Secret"): its name
// and the blueprint kinds its tests use, each icon shown as unseen until the
// player has met that kind. An open zone loads its selection scene (mode + "_"
// + zone); a locked one shows what it needs and, when pressed, pauses the game,
// may record a story flag, and says in a line why it is closed, until "OK".
// A mark tells whether every test of the zone is complete or one is new; a
// pair of story flags may show the mark for a story reason. The zone "Unstable"
// flickers now and then.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "game/progress/Dialogue.h"
#include "game/screens/selection/FlickerRoutine.h"

namespace vx {

class AlertIcon;
class Button;
class DialogueBox;
class Image;
class SaveData;
class SoundManager;
class Sprite;
class TestData;
class Text;
class UnlockData;
struct Unlockable;

class ZoneButton : public Component {
    VX_COMPONENT(ZoneButton, Component)
public:
    static constexpr float FLICKER_MIN = 0.1f, FLICKER_MAX = 2.0f;

    // Scene values.
    TemplateRef dialogueBoxObject;
    Ref<Image> flickerPanel;
    Ref<Text> zoneText;
    Ref<SceneObject> blueprintGroup;
    std::vector<Ref<Image>> blueprintIcons;
    std::vector<std::shared_ptr<const Sprite>> blueprintUnseenSprites; // in step with blueprintIcons
    std::vector<std::string> blueprintSeenFlags;                       // in step with blueprintIcons
    Ref<SceneObject> lockedGroup;
    Ref<Text> lockedText;
    Ref<Image> completeIcon;
    std::string zone;
    std::string zoneName;
    std::vector<bool> blueprintsUsed; // in step with blueprintIcons
    std::string flagOnClick;          // recorded when a locked zone is pressed
    std::string flagShowAlert, flagCancelAlert;
    bool alertWhenLocked = false; // the complete and new marks also on a locked zone
    int overrideIndex = -1;       // place among its siblings; negative: where it stands

    // Found or made.
    std::string mode; // the active scene's name
    Ref<SoundManager> soundManager;
    Ref<UnlockData> unlockData;
    Ref<SaveData> saveData;
    Ref<TestData> testData;
    Ref<Button> button;
    Ref<AlertIcon> alertIcon;
    const Unlockable* zoneUnlock = nullptr;
    Ref<DialogueBox> dialogueBox;
    bool locked = false;
    FlickerRoutine flicker{FLICKER_MIN, FLICKER_MAX};

    /// Takes its place, finds the lasting objects and notes the mode.
    void Awake() override;
    /// Name, icons or lock, the locked line, the marks, and the flicker of "Unstable".
    void Start() override;
    void Clicked();
    /// "OK" on the locked line: the box closes and the game runs again.
    void CloseDialogue();
    void CheckOptions();

    /// The selection scene it leads to.
    std::string TargetScene() const { return mode + "_" + zone; }
    /// The line a locked zone says, by the kind of its rule and who presents it.
    static Dialogue LockedLine(const Unlockable& rule, std::string& speaker);

    static void Describe(TypeBuilder<ZoneButton>& t);

private:
    void ShowIcons();
    void ShowLock();
    void ShowMarks();
};

} // namespace vx
