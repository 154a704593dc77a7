#pragma once
// The animation phase of the frame (EngineSystem::Animate): advances every
// enabled Animator (on scaled or real time, as each asks) and every enabled tile
// map's animated cells (on scaled time). Animators and maps enabled during the
// phase join from the next frame on. The first one to be enabled adds the
// system to the engine (see WorldSystems.h).

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace vx {

class Animator;
class Engine;
class Tilemap;

class AnimationSystem : public EngineSystem {
public:
    /// The engine's animation system, added on first use.
    static AnimationSystem& Of(Engine& engine);

    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Add(Tilemap* map);
    void Remove(Tilemap* map);

    void Animate(Engine& engine) override;

private:
    // Removal empties a slot; the slots are compacted at the start of the phase,
    // so that removal while the phase runs never shifts the ones still to come.
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Tilemap>> maps_;
};

} // namespace vx
