#pragma once
// Test components that write what happens to them into a shared log.

#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx::test {

/// Records every lifecycle call as "<label>.<Callback>".
class Probe : public Component {
    VX_COMPONENT(Probe, Component)
public:
    std::string label = "probe";
    std::vector<std::string>* log = nullptr;
    int fixedUpdates = 0, updates = 0;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { ++fixedUpdates, Note("FixedUpdate"); }
    void Update() override { ++updates, Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& what) {
        if (log) log->push_back(label + "." + what);
    }

    static void Describe(TypeBuilder<Probe>& t) { t.Field("label", &Probe::label); }
};

} // namespace vx::test
