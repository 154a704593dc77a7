/*
 * Passes the button's address to the engine's URL opener and logs a notice naming the object when
 * the page did not open.
 */
#include "game/screens/buttons/URLButton.h"

#include "engine/core/Engine.h"
#include "engine/core/UrlOpener.h"
#include "engine/ui/Button.h"

namespace vx {

VX_REGISTER_COMPONENT(URLButton)

void URLButton::Describe(TypeBuilder<URLButton>& t) {
    t.Field("targetURL", &URLButton::targetURL);
    t.Method("Clicked", &URLButton::Clicked);
}

void URLButton::Start() {
    if (Button* b = GetComponent<Button>()) b->onClick.AddListener(*this, [this] { Clicked(); });
}

// The click listener drops the result; it serves code that calls Clicked directly. Without an
// opener the notice carries a fixed text instead of the opener's message.
bool URLButton::Clicked() {
    UrlOpener* opener = GetEngine().Get<UrlOpener>();
    std::string message;
    if (opener && opener->Open(targetURL, message)) return true;
    GetEngine().Log().Notice("URLButton '" + Object().name +
                             "': " + (opener ? message : std::string("no way to open web pages here")));
    return false;
}

} // namespace vx
