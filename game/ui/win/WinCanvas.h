#pragma once
// The win screen of a test level, on its own canvas below the level's canvas.
// The level controller calls Win() once, after it has recorded the win. The
// screen types out its title, counts the security level up by the test's
// reward, has the test's character say a line, announces every unlock the win
// has just opened (offering to go there at once), and finally shows the exit
// and next-test buttons.
//
// States: hidden (set up at scene start, object inactive) → typing the title →
// counting security (first win of a rewarding test only) → win dialogue → one
// message per new unlock → buttons shown. Each step starts the next; the
// dialogue steps wait for the player. Every wait is in real time, because the
// level is paused for the whole screen.
//
// The dialogue texts are scene data; who says them, with which expression and
// when follows from the rules in WinCanvasDialogues.cpp and WinCanvasUnlocks.cpp.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/level/interfaces/WinScreen.h"
#include "game/progress/Dialogue.h"
#include "game/progress/Test.h"
#include "game/progress/Unlockable.h"

namespace vx {

class DialogueBox;
class Level;
class LevelSounds;
class MenuSounds;
class SaveData;
class TempData;
class Text;
class TransitionCanvas;
class TrustMeter;
class UnlockData;

class WinCanvas : public Component, public WinScreen {
    VX_COMPONENT(WinCanvas, Component)
public:
    // Scene values.
    TemplateRef dialogueBoxObject;     // the box for the win lines and unlock messages
    TemplateRef trustDisplayObject;    // the trust meter (a TrustMeter below its root)
    Ref<SceneObject> winPanel;         // the level is found above it
    Ref<SceneObject> exitButton, nextButton; // either may have removed itself
    Ref<SceneObject> securityDisplay;  // the security icon (an image) with its count label
    Ref<Text> winText;                 // the title; its authored text is typed out
    Ref<Text> securityText;            // the count label
    std::string officeScene;
    std::string qTestsScene; // the tests "Q" invites the player to

    // Scene values: the win lines. Speakers, expressions and the choice between
    // them are fixed in code; each list holds the lines of one group in order.
    std::string zWinLine;                      // "Z"
    std::vector<std::string> xIngeniousLines;  // "X", 2: the player outwits X's tests
    std::vector<std::string> xWinLines;        // "X", 3 single-line congratulations
    std::vector<std::string> xExperimentLines; // "X", 2: ask Z about the spark experiment
    std::vector<std::string> qZSparkedLines;   // "Q", 2: is Z acting differently?
    std::vector<std::string> qIngeniousLines;  // "Q", 3: the most ingenious person at Vornex
    std::vector<std::string> qWinLines;        // "Q", 3 single lines
    std::string zSparkedWinLine;               // "Z!"
    std::string sWinLine;                      // "S", upper case; shown in red
    std::string otherWinLine;                  // any other speaker

    // Scene values: the unlock messages (the question notices are fixed in code).
    std::string modeUnlockLine;            // X: Q invites the player to a new mode
    std::string xZoneUnlockLine;           // X: a new zone
    std::string qTestsReminderLine;        // X: try the tests Q invited the player to first
    std::string qZoneUnlockLine;           // Q: a new zone
    std::string xDifficultyUnlockLine;     // X: harder tests
    std::string xSecretMoreLine;           // X: more experimental blueprints to test
    std::string xSecretFirstLine;          // X: experimental blueprints, see X in the office
    std::string qDifficultyUnlockLine;     // Q: harder tests
    std::string qSecretMoreLine;           // Q: the commanded spark is further along
    std::string qSecretFirstLine;          // Q: a spark that follows instructions, talk in the office
    std::string unknownUnlockLine;         // Z: something unlocked, nobody knows what

    // Set on creation.
    Ref<Level> level;
    std::optional<Test> test;        // the current test
    Ref<SceneObject> soundManager;   // tag "SoundManager"
    Ref<TempData> tempData;          // tag "GameData", with saveData and unlockData
    Ref<SaveData> saveData;
    Ref<UnlockData> unlockData;
    Ref<SceneObject> trustDisplay;   // the meter, when the test rewards trust
    bool possibleUnlock = false;     // a first win of a rewarding test
    int oldSecurity = 0;             // when the scene started
    float oldTrust = 0;              // of the test's trust character, when the scene started

    // Set by the win.
    Ref<DialogueBox> dialogueBox;
    std::vector<Unlockable> unlocks;       // still to announce, in table order
    std::optional<std::string> targetScene; // where "Go now" leads; none: the parent scene

    // For observers (the level runner prints these).
    std::vector<std::string> announcedUnlocks;             // names, in the order announced
    std::function<void(const Unlockable&)> onUnlockAnnounced;
    bool ButtonsShown() const { return buttonsShown_; }

    static constexpr float CHARACTER_SECONDS = 0.1f;
    static constexpr float TITLE_PAUSE_SECONDS = 0.25f;
    static constexpr float COUNT_SECONDS = 0.5f;
    static constexpr float COUNT_PAUSE_SECONDS = 0.2f;
    static constexpr float HARD_TRUST = 75;

    /// On creation: finds the level and the persistent objects, prepares the
    /// rewards (InitPanel) and hides the screen.
    void Awake() override;

    /// Shows the screen and starts typing the title.
    void Win() override;

    /// The next unlock message, or, with none left, closes the box and shows the buttons.
    void NextUnlock();
    /// "Go now": closes the box and leaves for targetScene (none: the parent scene).
    void GoToScene();

    /// The lines shown after the win: the level's winMessage, else one group
    /// drawn from the test character's pool (may set flags).
    std::vector<Dialogue> WinDialogues();
    /// Puts one unlock's message and its buttons into the open box (may set a flag).
    void SetupUnlockDialogue(const Unlockable& unlock);

    static void Describe(TypeBuilder<WinCanvas>& t);

private:
    void InitPanel();
    Routine ShowWinText();
    void UpdateRewards();
    Routine IncreaseSecurity();
    void ShowWinDialogue();
    /// The unlocks this win has crossed, in table order.
    std::vector<Unlockable> CrossedUnlocks() const;
    void ShowButtons(bool shown);
    void SetIconColor(float alpha);
    std::string SecurityLabel(int security) const;
    int SecurityNow() const;
    float TrustNow() const;
    bool Flag(const std::string& flag) const;
    void SetFlag(const std::string& flag);
    LevelSounds* Sounds() const;
    MenuSounds* Menu() const;
    TransitionCanvas* Transition() const;
    TrustMeter* Meter() const;

    bool buttonsShown_ = false;
};

} // namespace vx
