#include "engine/world/WorldSystems.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/world/AnimationSystem.h"

namespace vx {

void InstallWorldSystems(Engine& engine) {
    if (!engine.FindSystem<AnimationSystem>()) engine.AddSystem(std::make_unique<AnimationSystem>());
}

} // namespace vx
