#include "engine/ui/UiSystem.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/world/RenderDevice.h"

namespace vx {

void UiSystem::BeginFrame(Engine& engine) {
    if (auto* events = engine.Get<EventSystem>()) events->Process();
}

void UiSystem::Draw(Engine& engine) {
    if (auto* device = engine.Get<RenderDevice>()) last_ = UiRenderer::Draw(engine.GetWorld(), *device);
}

void InstallUi(Engine& engine) {
    if (engine.FindSystem<UiSystem>()) return;
    if (!engine.Get<EventSystem>()) engine.Provide<EventSystem>(std::make_unique<EventSystem>(engine));
    engine.AddSystem(std::make_unique<UiSystem>());
}

} // namespace vx
