/*
 * Fills in a character badge once, in Awake, with a face chosen by the character code and the
 * trust as a whole percentage. The character has to be set before Awake runs, since nothing here
 * refreshes the badge later.
 */
#include "game/story/office/TrustCornerDisplay.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/Characters.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/TempData.h"

namespace vx {

VX_REGISTER_COMPONENT(TrustCornerDisplay)

void TrustCornerDisplay::Describe(TypeBuilder<TrustCornerDisplay>& t) {
    t.Field("zFace", &TrustCornerDisplay::zFace)
        .Field("xFace", &TrustCornerDisplay::xFace)
        .Field("qFace", &TrustCornerDisplay::qFace)
        .Field("character", &TrustCornerDisplay::character);
}

void TrustCornerDisplay::Awake() {
    if (Image* image = GetComponent<Image>()) {
        std::shared_ptr<const Sprite> face;
        if (character == Characters::Z)
            face = zFace;
        else if (character == Characters::X)
            face = xFace;
        else if (character == Characters::Q)
            face = qFace;
        // A face left unset in the template also keeps the image's present sprite.
        if (face) image->SetSprite(std::move(face));
    }
    const TempData* temp = FindLasting<TempData>(Object().GetWorld(), Lasting::GAME_DATA);
    const float trust = temp ? temp->Trust(character) : 0;
    // Truncated, not rounded: 99.9 reads "99%". Without game data the badge reads "0%".
    if (Text* label = Object().GetComponentInChildren<Text>(true))
        label->SetText(std::to_string(static_cast<int>(std::trunc(trust))) + "%");
}

} // namespace vx
