#pragma once
// The upgrade that explodes at once: at its first decision after it is
// `initDelay` seconds old it stops and ticks (the explode animation); leaving
// that state (ExplodeCompleted) breaks the breakable things in the four
// neighbouring cells, below, left, right and then above, never its own cell,
// and under water with nothing broken above sends a water jet up. Leaving the
// fade state that follows (ExplodeFadeCompleted) removes it.
//
// A converted one finishes the move it was making and explodes in the cell it
// reaches; one made while the game is paused explodes at the first decision
// after play resumes.

#include <string>

#include "engine/assets/Template.h"
#include "game/level/blueprints/Blueprint.h"

namespace vx {

class ExplosiveBlueprint : public Blueprint {
    VX_COMPONENT(ExplosiveBlueprint, Blueprint)
public:
    TemplateRef waterJetObject; // the WaterJet an explosion under water sends up
    float initDelay = 0.05f;    // seconds the explosion is held back while not 0; fixed, not a scene value

    // Overrides, in slot order.
    /// 1. The base set-up; then the hold-back ends after initDelay, or at once while paused.
    void Awake() override;
    /// 5. The base while held back; StartExplode once initDelay is 0.
    void ForcedActions() override;
    /// 25. The template carries an ExplosiveBlueprint.
    bool IsCurrentUpgrade(const TemplateRef& upgrade) override;

    // Own operations.
    /// Ends the hold-back (called by name after initDelay).
    void AllowExplode();
    /// initDelay is 0.
    bool CheckExplode() const;
    /// Stops (not ready, not convertible), leaves any elevator and ticks.
    void StartExplode();
    /// The ticking has ended: breaks the neighbours and leaves the active blueprints.
    void DoExplode();
    /// Breaks the breakable tile and grid objects in cell [direction]; whether anything broke.
    bool ExplodeBreak(const std::string& direction);
    /// The fade has ended: the level checks for failure and the blueprint goes.
    void DoExplodeFade();

    static void Describe(TypeBuilder<ExplosiveBlueprint>& t);

private:
    void CreateBelowTiles(const TemplateRef& made, Vec3 position);
};

} // namespace vx
