#pragma once
// The options panel in tests: keeps the listeners and calls them on Confirm().

#include <functional>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "game/level/interfaces/OptionsListeners.h"

namespace vx::test {

class RecordingOptionsListeners : public Component, public OptionsListeners {
    VX_COMPONENT(RecordingOptionsListeners, Component)
public:
    std::vector<std::function<void()>> listeners;
    void AddListener(std::function<void()> callback) override { listeners.push_back(std::move(callback)); }
    void Confirm() {
        for (auto& l : listeners)
            l();
    }
};

} // namespace vx::test
