#pragma once
// A mode of the mode selection, on the rim of its gear: the face of the
// character whose tests these are and the mode's name. A press turns the gear
// to it; then an open mode loads its scene, while a locked one shows what it
// needs (the security level, or nothing for a trust or flag rule) and says why
// in a line that leaves the game running. A story flag may keep the button
// away altogether (`requiredFlag` not yet set, or `hideFlag` set).

#include <memory>
#include <string>

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "game/progress/Dialogue.h"
#include "game/ui/menu/GearButton.h"

namespace vx {

class DialogueBox;
class Image;
class SaveData;
class Sprite;
class Text;
class UnlockData;
struct Unlockable;

class ModeButton : public GearButton {
    VX_COMPONENT(ModeButton, GearButton)
public:
    // Scene values.
    TemplateRef dialogueBoxObject;
    Ref<Image> characterImage;
    std::shared_ptr<const Sprite> zFace, xFace, qFace, zSparkedFace;
    Ref<SceneObject> lockedIcon;
    Ref<Text> lockedText;
    std::string mode;      // the scene to load, and the name of the mode's rule
    std::string modeName;  // shown on the button
    std::string character; // whose face it shows: "Z", "X", "Q" or "Z!"
    std::string requiredFlag, hideFlag;

    // Found or made.
    Ref<SoundManager> soundManager;
    Ref<UnlockData> unlockData;
    Ref<SaveData> saveData;
    Ref<Text> text; // the child label
    const Unlockable* modeUnlock = nullptr;
    Ref<DialogueBox> dialogueBox;
    bool locked = false;

    /// The gear button's step; the lasting objects; away when the flags say so.
    void Awake() override;
    /// The gear button's step; the face and name; the lock, its number and its line.
    void Start() override;
    /// Turned to the top: an open mode loads its scene, a locked one plays
    /// "menuInvalid" and shows its line without pausing.
    void Rotated() override;
    void CloseDialogue();

    /// The line a locked mode says: Z!'s for her laboratory, else X's with the security needed.
    static Dialogue LockedLine(const std::string& character, int requirement);

    static void Describe(TypeBuilder<ModeButton>& t);

private:
    std::shared_ptr<const Sprite> Face() const;
};

} // namespace vx
