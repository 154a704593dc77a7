#pragma once
// The level runner's fingers: each replay action becomes touches on the screen,
// as a player's would. A tap is down in one frame and up in the next; a hold
// stays down (stationary) until it is released. Every finger has its own id, so
// a tap on a control and a touch on the play field in the same frame do not mix.

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace vx {

class SceneObject;
class World;

class SimFingers {
public:
    /// Down now at a screen point, up in the next frame.
    void Tap(Vec2 screen);
    /// Down now, held until Release(name); a second hold of the same name does nothing.
    void Hold(const std::string& name, Vec2 screen);
    void Release(const std::string& name);
    bool Holding(const std::string& name) const;
    /// No finger is down or still to lift.
    bool Idle() const { return fingers_.empty(); }

    /// The touches of the coming frame; afterwards ended fingers are gone and
    /// fresh ones count as held.
    std::vector<Touch> NextFrame();

    /// The centre of a UI control on the screen; false when it has no rect transform.
    static bool ScreenCentre(const SceneObject& control, Vec2& out);
    /// The UI control of that name that is shown (active in the hierarchy), the
    /// last one created when several are; nullptr when none is on the screen.
    static SceneObject* FindControl(World& world, const std::string& name);

private:
    struct Finger {
        int id = 0;
        Vec2 at;
        TouchPhase phase = TouchPhase::BEGAN;
        bool tap = false;
        std::string hold; // the hold's name; "" for a tap
    };
    std::vector<Finger> fingers_;
    int nextId_ = 1;
};

} // namespace vx
