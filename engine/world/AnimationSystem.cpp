/*
 * Keeps the lists of enabled animators and tile maps and advances them once per frame. Add and
 * Remove may be called while Animate is running, so removal only empties a slot, and Animate
 * compacts both lists before it starts its loops.
 */
#include "engine/world/AnimationSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/world/Animator.h"
#include "engine/world/Tilemap.h"
#include "engine/world/WorldSystems.h"

namespace vx {

namespace {
// A duplicate entry would advance the same item twice in a frame.
template <class T> void AddOnce(std::vector<Ref<T>>& list, T* item) {
    for (const auto& r : list)
        if (r.Get() == item) return;
    list.emplace_back(item);
}

template <class T> void EmptySlot(std::vector<Ref<T>>& list, T* item) {
    for (auto& r : list)
        if (r.Get() == item) r.Reset();
}

template <class T> void Compact(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
}
} // namespace

AnimationSystem& AnimationSystem::Of(Engine& engine) {
    if (auto* system = engine.FindSystem<AnimationSystem>()) return *system;
    // Installing the world systems has to add this one, since the second lookup is used directly.
    InstallWorldSystems(engine);
    return *engine.FindSystem<AnimationSystem>();
}

void AnimationSystem::Add(Animator* animator) {
    AddOnce(animators_, animator);
}
void AnimationSystem::Remove(Animator* animator) {
    EmptySlot(animators_, animator);
}
void AnimationSystem::Add(Tilemap* map) {
    AddOnce(maps_, map);
}
void AnimationSystem::Remove(Tilemap* map) {
    EmptySlot(maps_, map);
}

void AnimationSystem::Animate(Engine& engine) {
    Compact(animators_);
    Compact(maps_);
    const Time& time = engine.GetTime();
    const double scaled = time.DeltaTime(), real = time.UnscaledDeltaTime();
    // The counts are fixed before the loops, which go by index because an Add during the phase may
    // reallocate the vector.
    const std::size_t animatorCount = animators_.size(), mapCount = maps_.size();
    for (std::size_t i = 0; i < animatorCount; ++i)
        if (Animator* a = animators_[i].Get()) a->Advance(a->unscaledTime ? real : scaled);
    for (std::size_t i = 0; i < mapCount; ++i)
        if (Tilemap* map = maps_[i].Get()) map->Animate(scaled);
}

} // namespace vx
