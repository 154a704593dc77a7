#pragma once
// Watches a running level after every simulation step (and frame) and writes what happened
// as JSON lines: releases, conversions, discards, exits and losses of
// blueprints, and with tracing one line per blueprint per step.
//   {"event": NAME, "frame": F, "step": S, "id": ID, "kind": CLASS, "cell": [x, y]}
//   {"step": S, "id": ID, "kind": CLASS, "x": ..., "y": ..., "facing": ..., "moving": ..., "Ready": ...,
//   "falling": ...}

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "game/level/effects/DiscardedBlueprint.h"

namespace vx {

class Blueprint;
class Exit;
class Level;

class SimObserver : public EngineSystem {
public:
    SimObserver(Level& level, std::ostream* out, bool trace);

    /// After every simulation step, and after the frame's animations (where doors release blueprints).
    void AfterFixedUpdate(Engine& engine) override { Observe(engine); }
    void Animate(Engine& engine) override { Observe(engine); }
    /// A line for an event of the level as a whole ("win", "fail").
    void LevelEvent(Engine& engine, const char* name);

    int Released() const { return released_; }
    int ExitsClosed() const;
    int Exits() const { return static_cast<int>(exits_.size()); }

    struct Known {
        Ref<Blueprint> blueprint;
        int id;
        std::string kind;
        int cellX, cellY;
        bool exited = false; // taken in by an exit: its removal is no loss
    };

private:
    void Observe(Engine& engine);
    void ObserveExits(Engine& engine);
    void Arrived(Engine& engine, Blueprint& blueprint, std::vector<Known>& gone);
    void Emit(Engine& engine, const char* name, const Known& k);
    void Trace(Engine& engine, const Known& k);

    Ref<Level> level_;
    std::ostream* out_;
    bool trace_;
    std::vector<Known> known_; // in play, in order of release
    std::vector<Ref<Exit>> exits_;
    std::vector<bool> exitWaiting_;
    int nextId_ = 1, released_ = 0;
    std::vector<Ref<DiscardedBlueprint>> wrecks_; // the wrecks when a blueprint last went
};

} // namespace vx
