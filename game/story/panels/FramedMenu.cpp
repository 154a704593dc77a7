#include "game/story/panels/FramedMenu.h"

#include <algorithm>

#include "engine/assets/Reflect.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace vx {

VX_REGISTER_COMPONENT(FramedMenu)

void FramedMenu::Describe(TypeBuilder<FramedMenu>& t) {
    t.Field("bgElement", &FramedMenu::bgElement)
        .Field("minOpenHeight", &FramedMenu::minOpenHeight)
        .Field("closedHeight", &FramedMenu::closedHeight)
        .Field("openMult", &FramedMenu::openMult)
        .Field("destroyOnClose", &FramedMenu::destroyOnClose);
    t.Method("OpenMenu", &FramedMenu::OpenMenu);
}

void FramedMenu::OpenMenu() {
    // Both routines move the same height: a close still running would fight the opening.
    StopRoutine("Close");
    ActivateContents(false);
    Object().SetActive(true);
    StartRoutine("Open", Open());
}

void FramedMenu::CloseMenu() {
    StopRoutine("Open");
    // Shrink from what is on screen, whatever the layout made of the frame.
    if (LayoutElement* bg = bgElement.Get())
        if (auto* rect = bg->GetComponent<RectTransform>()) SetMinHeight(rect->Rect().height);
    ActivateContents(false);
    if (Object().ActiveInHierarchy()) {
        StartRoutine("Close", Close());
    } else { // an inactive panel runs no routines: it is closed at once
        ActivateContents(true);
        isOpen = false;
        OnClosed();
    }
}

void FramedMenu::CloseMenu(bool destroy) {
    destroyOnClose = destroy;
    CloseMenu();
}

void FramedMenu::OnClosed() {
    if (destroyOnClose)
        Object().GetWorld().Remove(&Object());
    else
        Object().SetActive(false);
}

Routine FramedMenu::Open() {
    isOpen = true;
    SetMinHeight(closedHeight);
    menuStep = (minOpenHeight - closedHeight) * openMult;
    while (bgElement && MinHeight() < minOpenHeight) {
        SetMinHeight(std::min(MinHeight() + menuStep, minOpenHeight));
        co_await NextFrame();
    }
    ActivateContents(true);
    SetMinHeight(closedHeight); // from now on the layout sizes the open frame
    OnOpened();
}

Routine FramedMenu::Close() {
    menuStep = (MinHeight() - closedHeight) * openMult;
    while (bgElement && MinHeight() > closedHeight) {
        SetMinHeight(std::max(MinHeight() - menuStep, closedHeight));
        co_await NextFrame();
    }
    ActivateContents(true);
    isOpen = false;
    OnClosed();
}

float FramedMenu::MinHeight() const {
    const LayoutElement* bg = bgElement.Get();
    return bg ? bg->MinHeight() : closedHeight;
}

void FramedMenu::SetMinHeight(float height) {
    if (LayoutElement* bg = bgElement.Get()) bg->SetMinHeight(height);
}

} // namespace vx
