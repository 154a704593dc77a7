/*
 * Once a frame, compares the active scene and the text of each visible dialogue box with what was
 * last written, and writes a JSON line for each difference. A change of scene forgets the
 * remembered texts, so a line repeated in the next scene is reported again.
 */
#include "game/sim/HeadlessEvents.h"

#include <algorithm>

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/story/dialogue/DialogueBox.h"

namespace vx {

namespace {
// The JSON dump adds the quotation marks and escapes. The replace handler substitutes invalid
// UTF-8, where the default one would throw.
std::string Quoted(const std::string& text) {
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}
} // namespace

void HeadlessEvents::AfterFrame(Engine& engine, long frame) {
    const std::string& scene = engine.Scenes().ActiveSceneName();
    // first_ gets the starting scene reported even if its name equals the initial empty scene_.
    if (first_ || scene != scene_) {
        first_ = false;
        scene_ = scene;
        shown_.clear(); // the boxes of the old scene are gone
        out_ << R"({"event": "scene", "frame": )" << frame << R"(, "scene": )" << Quoted(scene) << "}\n";
    }
    for (DialogueBox* box : engine.GetWorld().FindComponents<DialogueBox>()) {
        const Text* text = box->dialogueText.Get();
        const SceneObject* contents = box->textLayout.Get();
        if (!text || box->Object().PendingRemoval() || !text->Object().ActiveInHierarchy() ||
            (contents && !contents->ActiveInHierarchy()))
            continue;
        // Drops entries whose box no longer exists, so the list does not grow with dead
        // references.
        std::erase_if(shown_, [](const auto& entry) { return !entry.first; });
        auto it = std::find_if(shown_.begin(), shown_.end(),
                               [box](const auto& entry) { return entry.first.Get() == box; });
        if (it == shown_.end()) it = shown_.insert(shown_.end(), {Ref<DialogueBox>(box), std::string()});
        std::string& last = it->second;
        // A new entry starts with an empty text, so a box that shows nothing yet writes no line.
        if (last == text->GetText()) continue;
        last = text->GetText();
        out_ << R"({"event": "dialogue", "frame": )" << frame << R"(, "speaker": )" << Quoted(box->speaker)
             << R"(, "text": )" << Quoted(last) << "}\n";
    }
    out_.flush();
}

} // namespace vx
