/*
 * Places and sizes the strip's background from one of two pairs of y and height. It runs once on
 * creation and again whenever SetSize is called, as BlueprintToggles does after placing its
 * toggles.
 */
#include "game/ui/bars/ControlsStrip.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/level/controller/Level.h"

namespace vx {

VX_REGISTER_COMPONENT(ControlsStrip)

void ControlsStrip::Describe(TypeBuilder<ControlsStrip>& t) {
    t.Field("horY", &ControlsStrip::horY)
        .Field("horHeight", &ControlsStrip::horHeight)
        .Field("vertY", &ControlsStrip::vertY)
        .Field("vertHeight", &ControlsStrip::vertHeight);
    t.Method("SetSize", &ControlsStrip::SetSize);
}

void ControlsStrip::Awake() {
    image = GetComponent<Image>();
    SetSize();
}

void ControlsStrip::SetSize() {
    const Image* i = image.Get();
    RectTransform* rect = i ? i->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    const Input& input = GetEngine().GetInput();
    const Level* level = Object().GetComponentInParent<Level>(true);
    const bool commands = level && level->securityCommands != 0;
    // A square screen counts as landscape, and a level with security commands uses the landscape
    // values even on a portrait screen.
    const bool landscape = input.ScreenWidth() >= input.ScreenHeight() || commands;
    const float y = landscape ? horY : vertY;
    const float height = landscape ? horHeight : vertHeight;
    rect->SetAnchoredPosition({0, y});
    Vec2 size = rect->SizeDelta();
    // With the anchors kept, the height is the size delta plus the anchors' own span.
    const RectTransform* parent = rect->ParentRect();
    const float span = parent ? (rect->AnchorMax().y - rect->AnchorMin().y) * parent->Rect().height : 0;
    // Anchors at 0 and 0.5 under a parent 600 high span 300, so a height of 400 needs a size delta
    // of 100. The width's delta is kept.
    size.y = height - span;
    rect->SetSizeDelta(size);
}

} // namespace vx
