/*
 * Hooks pointer event processing into the start of the frame and installs what that needs.
 */
#include "engine/ui/UiSystem.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace vx {

void UiSystem::BeginFrame(Engine& engine) {
    if (auto* events = engine.Get<EventSystem>()) events->Process();
}

void InstallUi(Engine& engine) {
    if (engine.FindSystem<UiSystem>()) return;
    // An event system provided earlier is kept rather than replaced.
    if (!engine.Get<EventSystem>()) engine.Provide<EventSystem>(std::make_unique<EventSystem>(engine));
    engine.AddSystem(std::make_unique<UiSystem>());
}

} // namespace vx
