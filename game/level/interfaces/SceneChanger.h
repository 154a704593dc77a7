#pragma once
// What the level asks of the transition overlay (the persistent object tagged
// "TransitionCanvas"): every change of scene goes through it.

#include <string>

namespace vx {

class SceneChanger {
public:
    virtual ~SceneChanger() = default;
    /// The named scene replaces this one behind the closing and opening doors.
    virtual void SceneTransition(const std::string& sceneName) = 0;
};

} // namespace vx
