#pragma once
// What components that follow an option ask of the options panel (on the object
// tagged "OptionsCanvas"): to be called back after the player confirms a change.
// The panel implements this next to its Component base; the transition overlay
// clears the callbacks at each scene change.

#include <functional>

namespace vx {

class OptionsListeners {
public:
    virtual ~OptionsListeners() = default;
    virtual void AddListener(std::function<void()> callback) = 0;
};

} // namespace vx
