#pragma once
// The world layer's engine systems: animation (state machines and animated
// tiles) and 2D physics (trigger contacts). They are added together, the first
// time any of them is needed, so that a system is never added while the engine
// runs its list of systems (a state callback that creates the first collider,
// say). Start-up code may call InstallWorldSystems itself to fix their place.

namespace vx {

class Engine;

/// Adds the systems that the engine does not have yet; does nothing the second time.
void InstallWorldSystems(Engine& engine);

} // namespace vx
