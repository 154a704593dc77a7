#pragma once
// The animation phase of the frame (EngineSystem::Animate): advances every
// enabled tile map's animated cells on scaled time. The first tile map or
// animator to be enabled adds the system to the engine (see WorldSystems.h).

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace vx {

class Engine;
class Tilemap;

class AnimationSystem : public EngineSystem {
public:
    /// The engine's animation system, added on first use.
    static AnimationSystem& Of(Engine& engine);

    void Add(Tilemap* map);
    void Remove(Tilemap* map);

    void Animate(Engine& engine) override;

private:
    std::vector<Ref<Tilemap>> maps_;
};

} // namespace vx
