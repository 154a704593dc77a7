/*
 * Lays the toolbar out along a side edge of a landscape screen or the top edge of a portrait one,
 * mirrored for left-handed players. Awake gathers the save data, the child buttons and the current
 * hand; Start does the first Resize and listens for option changes, which lead to another Resize
 * only when the hand differs. Resize picks Landscape or Portrait, and each of them sets everything
 * the other may have changed, so the two can follow one another in any order.
 */
#include "game/ui/toolbar/ToolbarLayout.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/world/Sprite.h"
#include "game/level/interfaces/OptionsListeners.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/SaveData.h"
#include "game/ui/toolbar/ToolbarButton.h"
#include "game/ui/toolbar/ToolbarEndButton.h"

namespace vx {

VX_REGISTER_COMPONENT(ToolbarLayout)

void ToolbarLayout::Describe(TypeBuilder<ToolbarLayout>& t) {
    t.Field("horizontalToolbarSprite", &ToolbarLayout::horizontalToolbarSprite)
        .Field("verticalToolbarSprite", &ToolbarLayout::verticalToolbarSprite)
        .Field("topButton", &ToolbarLayout::topButton)
        .Field("bottomButton", &ToolbarLayout::bottomButton)
        .Field("controlsStrips", &ToolbarLayout::controlsStrips)
        .Field("screenEdgeOffset", &ToolbarLayout::screenEdgeOffset)
        .Field("toolbarWidth", &ToolbarLayout::toolbarWidth)
        .Field("toolbarEndPadding", &ToolbarLayout::toolbarEndPadding)
        .Field("toolbarEdgeHorPadding", &ToolbarLayout::toolbarEdgeHorPadding)
        .Field("toolbarEdgeVertPadding", &ToolbarLayout::toolbarEdgeVertPadding)
        .Field("toolbarButtonLength", &ToolbarLayout::toolbarButtonLength)
        .Field("toolbarButtonWidth", &ToolbarLayout::toolbarButtonWidth)
        .Field("endButtonOffset", &ToolbarLayout::endButtonOffset)
        .Field("endButtonIconShortOffset", &ToolbarLayout::endButtonIconShortOffset)
        .Field("endButtonIconLongOffset", &ToolbarLayout::endButtonIconLongOffset)
        .Field("controlsStripOffset", &ToolbarLayout::controlsStripOffset);
    t.Method("Resize", &ToolbarLayout::Resize).Method("CheckLeftHanded", &ToolbarLayout::CheckLeftHanded);
}

void ToolbarLayout::Awake() {
    SceneObject* gameData = FindLasting(Object().GetWorld(), Lasting::GAME_DATA);
    saveData = gameData ? gameData->GetComponent<SaveData>() : nullptr;
    rect = GetComponent<RectTransform>();
    layoutGroup = GetComponent<LayoutGroup>();
    image = GetComponent<Image>();
    // The order in which the children are found is kept, as both layouts use the position in this
    // list to order the buttons.
    buttons.clear();
    for (ToolbarButton* b : Object().GetComponentsInChildren<ToolbarButton>(true))
        buttons.emplace_back(b);
    // Read before Start, whose first Resize already depends on it.
    leftHanded = ReadLeftHanded();
}

void ToolbarLayout::Start() {
    Resize();
    SceneObject* panel = FindLasting(Object().GetWorld(), Lasting::OPTIONS_CANVAS);
    if (OptionsListeners* options = panel ? panel->GetComponent<OptionsListeners>() : nullptr) {
        // The panel may outlive this scene: the callback holds a reference, not the object.
        Ref<ToolbarLayout> self(this);
        options->AddListener([self] {
            if (ToolbarLayout* layout = self.Get()) layout->CheckLeftHanded();
        });
    }
}

// Without save data the layout is right-handed.
bool ToolbarLayout::ReadLeftHanded() const {
    const SaveData* save = saveData.Get();
    return save && save->GetBoolOption(LEFT_HAND_OPTION);
}

// Compares with the hand last laid out, so a callback that leaves this option unchanged causes no
// new layout.
void ToolbarLayout::CheckLeftHanded() {
    if (ReadLeftHanded() == leftHanded) return;
    leftHanded = !leftHanded;
    Resize();
}

// Long screens get shorter buttons and squarish ones longer buttons. 2400 by 1080 gives the base
// length less 10, as 2160 < 2400; 1920 by 1080 gives the base length; 1024 by 768 gives 15 more,
// as 1024 < 1152. The second half applies the same idea to portrait sizes.
float ToolbarLayout::ButtonLength(int w, int h) const {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    if (w >= h) {
        if (2 * h < w) return toolbarButtonLength - 10;
        if (fw < 1.5f * fh) return toolbarButtonLength + 15;
        return toolbarButtonLength;
    }
    // For a 1000 by 2001 screen the half is 1000, so the test fails and the base length is kept.
    if (w < h / 2) return toolbarButtonLength - 10; // integer halving, as the screen size is whole pixels
    if (fh / 1.5f < fw) return toolbarButtonLength + 15;
    return toolbarButtonLength;
}

void ToolbarLayout::Resize() {
    const Input& input = GetEngine().GetInput();
    const int w = input.ScreenWidth(), h = input.ScreenHeight();
    // A square screen counts as landscape, here and in ButtonLength.
    if (w >= h)
        Landscape(w, h);
    else
        Portrait(w, h);
}

// The layout group of the wanted kind, replacing one of the other kind at once.
template <class Group, class Other> LayoutGroup* ToolbarLayout::UseGroup() {
    LayoutGroup* group = layoutGroup.Get();
    // A group of the wanted kind is kept and reused, so repeated calls add no further components.
    // One of the other kind goes before its replacement is added, so the object does not hold
    // both.
    if (group && dynamic_cast<Other*>(group)) {
        Object().GetWorld().RemoveNow(group);
        group = nullptr;
    }
    if (!group) group = Object().AddComponent<Group>();
    layoutGroup = group;
    return group;
}

// A vertical bar: the anchors stretch it over the full height at the right edge, or at the left
// edge for the left hand.
void ToolbarLayout::Landscape(int w, int h) {
    LayoutGroup* g = UseGroup<VerticalLayoutGroup, HorizontalLayoutGroup>();
    g->SetChildControlWidth(false), g->SetChildControlHeight(false);
    g->SetChildForceExpandWidth(false), g->SetChildForceExpandHeight(true);
    const auto end = static_cast<float>(toolbarEndPadding);
    // Negated, so a field value of 6 becomes a padding of -6. It goes on the side next to the
    // screen edge: the second value for the right hand, the first for the left.
    const auto edge = -static_cast<float>(toolbarEdgeHorPadding);
    const float e = endButtonOffset, s = endButtonIconShortOffset, l = endButtonIconLongOffset;
    RectTransform* r = rect.Get();
    if (!leftHanded) {
        g->SetPadding({0, edge, end, end});
        g->SetChildAlignment(UiAlignment::MIDDLE_RIGHT);
        if (r) r->SetAnchors({1, 0}, {1, 1});
    } else {
        g->SetPadding({edge, 0, end, end});
        g->SetChildAlignment(UiAlignment::MIDDLE_LEFT);
        if (r) r->SetAnchors({0, 0}, {0, 1});
    }
    if (r) {
        // Clears the offsets a previous layout left. This comes before the width and position,
        // which resetting the offsets afterwards would undo.
        r->SetOffsetMin({0, 0}), r->SetOffsetMax({0, 0});
        r->SetSizeWithCurrentAnchors(0, toolbarWidth);
        // The sign moves the bar inward from its edge: an offset of 20 gives -20 at the right edge
        // and 20 at the left.
        r->SetAnchoredPosition({leftHanded ? screenEdgeOffset : -screenEdgeOffset, 0});
    }
    // The horizontal anchor of both end buttons: they share the bar's side and differ only in
    // height, 1 for the top and 0 for the bottom.
    const int x = leftHanded ? 0 : 1;
    if (ToolbarEndButton* top = topButton.Get()) top->Resize(x, 1, false, e, s, l);
    if (ToolbarEndButton* bottom = bottomButton.Get()) bottom->Resize(x, 0, false, e, s, l);
    if (Image* i = image.Get()) i->SetSprite(verticalToolbarSprite);

    const float length = ButtonLength(w, h);
    for (std::size_t i = 0; i < buttons.size() && i < 3; ++i)
        if (ToolbarButton* b = buttons[i].Get()) {
            // The order from top to bottom is the same for both hands. Setting it again is needed
            // because a left-handed Portrait reverses it.
            b->Object().GetComponent<RectTransform>()->SetSiblingIndex(static_cast<int>(i));
            b->Resize(length, toolbarButtonWidth);
        }
    // Each strip's end is pulled in on the toolbar's side only; the opposite end goes back to 0 in
    // case the hand has changed.
    if (leftHanded)
        SetStripEnds(controlsStripOffset, 0);
    else
        SetStripEnds(0, -controlsStripOffset);
}

// A horizontal bar: the anchors stretch it over the full width at the top edge. The hand does not
// move the bar here, only the order of what is on it.
void ToolbarLayout::Portrait(int w, int h) {
    LayoutGroup* g = UseGroup<HorizontalLayoutGroup, VerticalLayoutGroup>();
    g->SetChildControlWidth(false), g->SetChildControlHeight(false);
    g->SetChildForceExpandWidth(true), g->SetChildForceExpandHeight(false);
    const auto end = static_cast<float>(toolbarEndPadding);
    g->SetPadding({end, end, -static_cast<float>(toolbarEdgeVertPadding), 0});
    g->SetChildAlignment(UiAlignment::UPPER_CENTER);
    if (RectTransform* r = rect.Get()) {
        r->SetAnchors({0, 1}, {1, 1});
        r->SetOffsetMin({0, 0}), r->SetOffsetMax({0, 0});
        // The size is set on axis 1, the height, where Landscape sets axis 0: toolbarWidth is the
        // bar's thickness in both.
        r->SetSizeWithCurrentAnchors(1, toolbarWidth);
        r->SetAnchoredPosition({0, -screenEdgeOffset});
    }
    if (Image* i = image.Get()) i->SetSprite(horizontalToolbarSprite);
    const float e = endButtonOffset, s = endButtonIconShortOffset, l = endButtonIconLongOffset;
    // Both end buttons sit at the top here: topButton at the left and bottomButton at the right,
    // swapped for the left hand.
    if (ToolbarEndButton* top = topButton.Get()) top->Resize(leftHanded ? 1 : 0, 1, true, e, s, l);
    if (ToolbarEndButton* bottom = bottomButton.Get()) bottom->Resize(leftHanded ? 0 : 1, 1, true, e, s, l);

    const float length = ButtonLength(w, h);
    for (std::size_t i = 0; i < buttons.size() && i < 3; ++i)
        if (ToolbarButton* b = buttons[i].Get()) {
            // For the left hand, list positions 0, 1 and 2 become 2, 1 and 0, which mirrors the
            // row. The 2 matches the limit of three buttons in the loop.
            const int at = leftHanded ? 2 - static_cast<int>(i) : static_cast<int>(i);
            b->Object().GetComponent<RectTransform>()->SetSiblingIndex(at);
            // Resize takes the height first, so the length goes second here and first in
            // Landscape: it always runs along the bar.
            b->Resize(toolbarButtonWidth, length);
        }
    // The bar is at the top, so the strips get their full width back, undoing an inset left by
    // Landscape.
    SetStripEnds(0, 0);
}

// Only the strips' ends along the screen edge move: their height and place are
// the strip's own (ControlsStrip), set by orientation before the toolbar.
void ToolbarLayout::SetStripEnds(float left, float right) {
    for (const Ref<RectTransform>& ref : controlsStrips)
        if (RectTransform* strip = ref.Get()) {
            // Writes x alone and passes the current y back in, so the strip's vertical offsets
            // survive.
            strip->SetOffsetMin({left, strip->OffsetMin().y});
            strip->SetOffsetMax({right, strip->OffsetMax().y});
        }
}

} // namespace vx
