#include "engine/world/AnimationSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/world/Tilemap.h"
#include "engine/world/WorldSystems.h"

namespace vx {

AnimationSystem& AnimationSystem::Of(Engine& engine) {
    if (auto* system = engine.FindSystem<AnimationSystem>()) return *system;
    InstallWorldSystems(engine);
    return *engine.FindSystem<AnimationSystem>();
}

void AnimationSystem::Add(Tilemap* map) {
    for (const auto& m : maps_)
        if (m.Get() == map) return;
    maps_.emplace_back(map);
}

void AnimationSystem::Remove(Tilemap* map) {
    std::erase_if(maps_, [map](const Ref<Tilemap>& m) { return !m || m.Get() == map; });
}

void AnimationSystem::Animate(Engine& engine) {
    const double scaled = engine.GetTime().DeltaTime();
    for (std::size_t i = 0; i < maps_.size(); ++i)
        if (Tilemap* map = maps_[i].Get()) map->Animate(scaled);
}

} // namespace vx
