/*
 * Compares the generator's active blueprints with those known from the last look and reports the
 * differences as events. Observe first lets the exits claim their blueprints, then sorts out which
 * have gone, matches arrivals against them as conversions, and reports what remains as discarded
 * or lost. It ends by recording kinds and cells, which the next look needs for blueprints that no
 * longer exist by then. This order matters, as each stage works on what the earlier ones left
 * over.
 */
#include "game/sim/SimObserver.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Exit.h"
#include "game/level/devices/Generator.h"
#include "game/level/effects/DiscardedBlueprint.h"

namespace vx {

// The exits' state at this moment is the baseline: one that is not waiting now gets no "exit"
// event later.
SimObserver::SimObserver(Level& level, std::ostream* out, bool trace)
    : level_(&level), out_(out), trace_(trace) {
    for (const Ref<Exit>& e : level.exits) {
        exits_.push_back(e);
        exitWaiting_.push_back(e && e->IsWaiting());
    }
}

int SimObserver::ExitsClosed() const {
    return static_cast<int>(
        std::count_if(exits_.begin(), exits_.end(), [](const Ref<Exit>& e) { return e && e->IsClosed(); }));
}

// Writes the recorded kind and cell, not the live object, so it also works for a blueprint already
// removed. Without a stream it does nothing, while the counts go on.
void SimObserver::Emit(Engine& engine, const char* name, const Known& k) {
    if (!out_) return;
    const Time& t = engine.GetTime();
    *out_ << R"({"event": ")" << name << R"(", "frame": )" << t.FrameCount() << R"(, "step": )"
          << t.StepCount() << R"(, "id": )" << k.id << R"(, "kind": ")" << k.kind << R"(", "cell": [)"
          << k.cellX << ", " << k.cellY << "]}\n";
}

void SimObserver::LevelEvent(Engine& engine, const char* name) {
    if (!out_) return;
    const Time& t = engine.GetTime();
    *out_ << R"({"event": ")" << name << R"(", "frame": )" << t.FrameCount() << R"(, "step": )"
          << t.StepCount() << "}\n";
}

void SimObserver::Trace(Engine& engine, const Known& k) {
    const Blueprint* b = k.blueprint.Get();
    if (!out_ || !b) return;
    const Vec3 p = b->Object().transform.Position();
    *out_ << R"({"step": )" << engine.GetTime().StepCount() << R"(, "id": )" << k.id << R"(, "kind": ")"
          << k.kind << R"(", "x": )" << p.x << R"(, "y": )" << p.y << R"(, "facing": ")" << b->facing
          << R"(", "moving": )" << (b->moving ? "true" : "false") << R"(, "Ready": )"
          << (b->Ready() ? "true" : "false") << R"(, "falling": )" << (b->falling ? "true" : "false")
          << "}\n";
}

namespace {

// When the object is gone, the last recorded kind and cell stay as they are.
void Describe(SimObserver::Known& k) {
    const Blueprint* b = k.blueprint.Get();
    if (!b) return;
    k.kind = b->Type().name;
    const Vec2i c = b->CellOf(b->GridPosition());
    k.cellX = c.x, k.cellY = c.y;
}

} // namespace

void SimObserver::ObserveExits(Engine& engine) {
    // Exits that took a blueprint since the last look; that blueprint is no loss.
    for (std::size_t i = 0; i < exits_.size(); ++i) {
        Exit* e = exits_[i].Get();
        // Of interest is just the change from waiting to not waiting; clearing the flag below
        // reports it once per exit.
        if (!e || !exitWaiting_[i] || e->IsWaiting()) continue;
        exitWaiting_[i] = false;
        // The record is refreshed before the event, to give the present cell if the blueprint
        // still exists. It stays in known_ with `exited` set until the generator drops it from the
        // active list, and is then passed over as a loss.
        for (Known& k : known_)
            if (k.blueprint.Get() == e->exitBlueprint.Get())
                Describe(k), Emit(engine, "exit", k), k.exited = true;
    }
}

void SimObserver::Arrived(Engine& engine, Blueprint& b, std::vector<Known>& gone) {
    Known k{Ref<Blueprint>(&b), 0, "", 0, 0, false};
    Describe(k);
    // A conversion puts the new blueprint where the old one was (at most a cell on).
    auto converted = std::find_if(gone.begin(), gone.end(), [&](const Known& g) {
        // The distance is counted in cells along x plus y: from (4, 2) to (5, 2) is 1, a
        // conversion, while (5, 3) is 2 away and counts as a new release. Blueprints taken by an
        // exit cannot be the source.
        return !g.exited && std::abs(g.cellX - k.cellX) + std::abs(g.cellY - k.cellY) <= 1;
    });
    const bool conversion = converted != gone.end();
    if (conversion) {
        // The successor carries on the old id, so a script can follow it through the conversion,
        // and released_ does not count it again. Erasing the entry keeps it from being reported as
        // lost or matched to a second arrival.
        k.id = converted->id;
        gone.erase(converted);
    } else {
        k.id = nextId_++;
        ++released_;
    }
    Emit(engine, conversion ? "convert" : "release", k);
    known_.push_back(k);
}

void SimObserver::Observe(Engine& engine) {
    Level* level = level_.Get();
    Generator* generator = level ? level->generator.Get() : nullptr;
    if (!generator) return;
    // Has to come before the removals below, so that `exited` is already set when a blueprint
    // taken by an exit is moved to `gone`.
    ObserveExits(engine);
    std::vector<Blueprint*> active;
    for (const Ref<Blueprint>& r : generator->activeBlueprints)
        if (Blueprint* b = r.Get()) active.push_back(b);
    // Gone from play: converted, discarded, taken by an exit or lost.
    std::vector<Known> gone;
    // Moves each record whose blueprint is no longer active into `gone`; erase returns the next
    // position, so the iterator moves on by itself only for those kept.
    for (auto it = known_.begin(); it != known_.end();) {
        if (std::find(active.begin(), active.end(), it->blueprint.Get()) != active.end()) {
            ++it;
            continue;
        }
        gone.push_back(*it);
        it = known_.erase(it);
    }
    // Arrivals are handled before losses are reported, because a conversion takes its old
    // blueprint out of `gone`.
    for (Blueprint* b : active)
        if (std::none_of(known_.begin(), known_.end(),
                         [&](const Known& k) { return k.blueprint.Get() == b; }))
            Arrived(engine, *b, gone);
    // A blueprint gone while a new wreck lies in the level was discarded. The
    // level's tree is searched only when one has gone (every step, it would cost
    // as much as the rest of the step).
    if (std::any_of(gone.begin(), gone.end(), [](const Known& g) { return !g.exited; })) {
        bool newWreck = false;
        std::vector<Ref<DiscardedBlueprint>> wrecks;
        if (level->tiles)
            for (DiscardedBlueprint* w : level->tiles->Object().GetComponentsInChildren<DiscardedBlueprint>()) {
                // A wreck is new when it was not in the list from the previous search. Without
                // `tiles` nothing is found, and the blueprints count as lost.
                newWreck = newWreck || std::none_of(wrecks_.begin(), wrecks_.end(),
                                                    [&](const Ref<DiscardedBlueprint>& k) { return k.Get() == w; });
                wrecks.emplace_back(w);
            }
        // Replacing the whole list also forgets wrecks that have since left the level.
        wrecks_ = std::move(wrecks);
        for (const Known& g : gone)
            if (!g.exited) Emit(engine, newWreck ? "discard" : "lost", g);
    }
    // Observe also runs after the frame's animations; this check keeps the trace to simulation
    // steps.
    if (trace_ && engine.GetTime().InFixedStep())
        for (const Known& k : known_)
            Trace(engine, k);
    // Done last, so that a blueprint gone at the next look is reported with the cell it was last
    // seen in, and conversions are matched against that cell.
    for (Known& k : known_)
        Describe(k);
}

} // namespace vx
