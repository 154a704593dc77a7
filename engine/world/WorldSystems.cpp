/*
 * Checks for each system separately, so an engine that already has one gains just the other;
 * AnimationSystem goes in first when both are absent.
 */
#include "engine/world/WorldSystems.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/world/AnimationSystem.h"
#include "engine/world/Physics2D.h"

namespace vx {

void InstallWorldSystems(Engine& engine) {
    if (!engine.FindSystem<AnimationSystem>()) engine.AddSystem(std::make_unique<AnimationSystem>());
    if (!engine.FindSystem<Physics2D>()) engine.AddSystem(std::make_unique<Physics2D>());
}

} // namespace vx
