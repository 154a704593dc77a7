/*
 * Writes the security level as bare digits into the Text on its own object; if the label or the
 * temporary data is missing, the text is left untouched.
 */
#include "game/ui/win/SecurityText.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/TempData.h"

namespace vx {

VX_REGISTER_COMPONENT(SecurityText)

void SecurityText::Awake() {
    Text* label = GetComponent<Text>();
    SceneObject* gameData = FindLasting(Object().GetWorld(), Lasting::GAME_DATA);
    const TempData* temp = gameData ? gameData->GetComponent<TempData>() : nullptr;
    if (label && temp) label->SetText(std::to_string(temp->SecurityLevel()));
}

} // namespace vx
