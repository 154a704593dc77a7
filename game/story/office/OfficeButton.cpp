/*
 * Sets up the menu entry that leads to the office scene and handles its click. Start does the work
 * in one pass: it stores the lasting objects, binds the click, asks the save and the unlock data
 * whether a question is waiting, then blackens or hides the faces of characters who are locked or
 * gone. Clicked uses the references Start stored. Nothing here refreshes the alert or the faces
 * afterwards, so they show the save as it stood at Start.
 */
#include "game/story/office/OfficeButton.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/level/interfaces/LevelSounds.h"
#include "game/level/interfaces/SceneChanger.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/QuestionData.h"
#include "game/progress/SaveData.h"
#include "game/progress/UnlockData.h"
#include "game/story/panels/AlertIcon.h"
#include "game/story/panels/MenuSounds.h"

namespace vx {

VX_REGISTER_COMPONENT(OfficeButton)
VX_REGISTER_COMPONENT(OfficeButtonFace)

void OfficeButton::Describe(TypeBuilder<OfficeButton>& t) {
    t.Field("sceneName", &OfficeButton::sceneName);
    t.Method("Clicked", &OfficeButton::Clicked);
}

void OfficeButtonFace::Describe(TypeBuilder<OfficeButtonFace>& t) {
    t.Field("character", &OfficeButtonFace::character)
        .Field("hideFlag", &OfficeButtonFace::hideFlag)
        .Field("blackLocked", &OfficeButtonFace::blackLocked);
}

void OfficeButton::Start() {
    World& world = Object().GetWorld();
    transitionCanvas = FindLasting(world, Lasting::TRANSITION_CANVAS);
    soundManager = FindLasting(world, Lasting::SOUND_MANAGER);
    button = GetComponent<Button>();
    alertIcon = Object().GetComponentInChildren<AlertIcon>(true);
    if (Button* b = button.Get()) b->onClick.AddListener(*this, [this] { Clicked(); });

    const SaveData* save = FindLasting<SaveData>(world, Lasting::GAME_DATA);
    const SceneObject* data = save ? &save->Object() : nullptr;
    const UnlockData* unlocks = data ? data->GetComponent<UnlockData>() : nullptr;
    const QuestionData* table = data ? data->GetComponent<QuestionData>() : nullptr;
    // Stays empty without unlock data: each face below then counts as locked, and the alert stays
    // off.
    std::vector<std::string> characters;
    if (unlocks) characters = unlocks->GetUnlockedCharacters();
    bool waiting = false;
    if (save && unlocks && table) {
        std::vector<const Question*> all;
        for (const Question& q : table->questions)
            all.push_back(&q);
        // One unlocked question still unasked of one unlocked character is enough to light the
        // icon.
        waiting = !save->CheckQuestionsAsked(unlocks->GetUnlockedQuestions(all), characters);
    }
    if (AlertIcon* icon = alertIcon.Get()) icon->Object().SetActive(waiting);

    for (OfficeButtonFace* face : Object().GetComponentsInChildren<OfficeButtonFace>(true)) {
        const bool unlocked =
            std::find(characters.begin(), characters.end(), face->character) != characters.end();
        // An empty hideFlag, or no save to ask, means the face is not gone.
        const bool gone = !face->hideFlag.empty() && save && save->CheckFlag(face->hideFlag);
        if (unlocked && !gone) continue;
        // With blackLocked the object stays active and only its image is darkened. An unlocked
        // character whose hideFlag is set takes this path too, so "gone" and "locked" look the
        // same.
        if (face->blackLocked) {
            if (Image* image = face->GetComponent<Image>()) image->SetColor({0, 0, 0, 1});
        } else {
            face->Object().SetActive(false);
        }
    }
    if (SceneObject* o = soundManager.Get())
        if (LevelSounds* sounds = o->GetComponent<LevelSounds>()) sounds->PlayMusic("musMenu");
}

void OfficeButton::Clicked() {
    if (MenuSounds* sounds = FindMenuSounds(soundManager)) sounds->PlayMenuSound("menuSelect");
    SceneObject* o = transitionCanvas.Get();
    if (SceneChanger* changer = o ? o->GetComponent<SceneChanger>() : nullptr)
        changer->SceneTransition(sceneName);
}

bool OfficeButton::AlertShown() const {
    const AlertIcon* icon = alertIcon.Get();
    return icon && icon->Object().ActiveSelf();
}

} // namespace vx
