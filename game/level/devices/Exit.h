#pragma once
// The goal. Each exit takes in exactly one blueprint, closes its door behind it
// and reports to the level, which wins the test when every exit has closed.
//
// waiting → opened (blueprint inside, door opening) → closing (the door's opened
// state ends: Close) → closed (the door's closed state ends: Closed). It never
// reopens. The door uses the generator door's states and callbacks.

#include <memory>

#include "engine/assets/Reflect.h"
#include "engine/world/Sprite.h"
#include "game/level/grid/GridObject.h"

namespace vx {

class Animator;
class Blueprint;
class SpriteRenderer;

class Exit : public GridObject {
    VX_COMPONENT(Exit, GridObject)
public:
    // Scene values.
    std::shared_ptr<const Sprite> closedSign; // the sign once the exit is complete
    Ref<SpriteRenderer> signObject;

    // State.
    Ref<Animator> stateMachine; // the first animator at or below the exit: its door
    bool waiting = true;        // no blueprint has entered yet
    bool closed = false;        // the door has closed behind a blueprint
    Ref<Blueprint> exitBlueprint;

    /// On creation: the grid object set-up and the door's animator.
    void Awake() override;

    /// Takes the blueprint in and opens the door; from now on the exit removes it.
    void Open(Blueprint* blueprint);
    /// The door's opened state has ended: the door closes behind the blueprint.
    void Close();
    /// The door's closed state has ended: the exit is complete.
    void Closed();
    bool IsWaiting() const { return waiting; }
    bool IsClosed() const { return closed; }

    static void Describe(TypeBuilder<Exit>& t);

private:
    void Play(const char* clip) const;
};

} // namespace vx
