// The message announcing one new unlock: who tells the player, what they say,
// where "Go now" leads and which story flag the message sets. The texts are
// scene data, except the two question notices, which name the new question.

#include "game/progress/Characters.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/ui/win/WinCanvas.h"

namespace vx {

namespace {

struct Message {
    std::string speaker;
    int expression = Dialogue::DEFAULT;
    std::string text;
    std::optional<std::string> target; // where "Go now" leads
    std::string flag;                  // set when the message is shown
    bool choice = true;                // false: a single "OK"
};

} // namespace

void WinCanvas::SetupUnlockDialogue(const Unlockable& unlock) {
    constexpr int DEFAULT = Dialogue::DEFAULT, HAPPY = Dialogue::HAPPY, AWKWARD = Dialogue::AWKWARD;
    const bool byX = unlock.character == Characters::X;
    Message m;
    switch (unlock.type) {
    case Unlockable::MODE:
        m = {Characters::X, DEFAULT, modeUnlockLine, unlock.scene, ""};
        break;
    case Unlockable::ZONE:
        if (byX)
            m = {Characters::X, HAPPY, xZoneUnlockLine, unlock.scene, ""};
        else if (!Flag("QTests1stEnter"))
            m = {Characters::X, DEFAULT, qTestsReminderLine, qTestsScene, ""};
        else
            m = {Characters::Q, DEFAULT, qZoneUnlockLine, unlock.scene, ""};
        break;
    case Unlockable::DIFFICULTY:
        if (byX && !unlock.trustUnlock)
            m = {Characters::X, HAPPY, xDifficultyUnlockLine, unlock.scene, ""};
        else if (byX && Flag("XTestsSecret1stEnter"))
            m = {Characters::X, HAPPY, xSecretMoreLine, unlock.scene, ""};
        else if (byX)
            m = {Characters::X, HAPPY, xSecretFirstLine, officeScene, "XSecretZoneSeen"};
        else if (!unlock.trustUnlock)
            m = {Characters::Q, DEFAULT, qDifficultyUnlockLine, unlock.scene, ""};
        else if (Flag("QTestsSecret1stEnter"))
            m = {Characters::Q, DEFAULT, qSecretMoreLine, unlock.scene, ""};
        else
            m = {Characters::Q, DEFAULT, qSecretFirstLine, officeScene, "QSecretZoneSeen"};
        break;
    case Unlockable::QUESTION:
        if (Flag("ZSparked"))
            m = {Characters::Z_SPARKED, DEFAULT,
                 "A new question is available.\nYou can now ask: '" + unlock.name + "'\nWill you visit the office?",
                 officeScene, ""};
        else
            m = {Characters::Z, HAPPY,
                 "A new question is available!\nYou can now ask: '" + unlock.name +
                     "'\nWould you like to visit the office?",
                 officeScene, ""};
        break;
    default:
        m = {Characters::Z, AWKWARD, unknownUnlockLine, std::nullopt, "", false};
        break;
    }

    if (!m.flag.empty()) SetFlag(m.flag);
    DialogueBox* box = dialogueBox.Get();
    if (!box) return;
    box->SetupText(m.speaker, {m.text, m.expression});
    targetScene = m.target;
    if (m.choice) {
        box->SetupButtons("Go now", [this] { GoToScene(); }, "Later", [this] { NextUnlock(); });
    } else {
        box->SetupButton("OK", [this] { NextUnlock(); });
    }
    // Like every new line, the message ignores presses for a moment: a quick
    // double tap on the last button must not skip it unread.
    box->DelayAdvance();
}

} // namespace vx
