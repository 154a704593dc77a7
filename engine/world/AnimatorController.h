#pragma once
// An animation state machine as authored content: parameters, states (each a
// clip of sprite frames) and the transitions between them. Shared by every
// Animator that plays it; the run-time state lives in the Animator.
//
// content/anim/<name>.json:
//   { "kind": "animator", "version": 1,
//     "parameters": { "open": "trigger", "active": "bool", "lit": { "type": "bool", "default": true } },
//     "defaultState": "Closed",                      // optional; the first state otherwise
//     "states": [
//       { "name": "Closed",  "frames": ["art/door.svg#0"], "callbacks": ["DoorClosed"] },
//       { "name": "Opening", "frames": "art/door.svg#1..6", "fps": 12, "loop": false, "speed": 1,
//         "callbacks": ["DoorOpened"] } ],
//     "transitions": [
//       { "from": "Closed",  "to": "Opening", "when": { "open": true } },
//       { "from": "Opening", "to": "Closed",  "exitTime": 1 },
//       { "from": "*",       "to": "Closed",  "when": { "active": false }, "toSelf": false } ] }
//
// States: "frames" is a list of sprite paths, or "sheet#first..last" for sprites
// by index; "fps" defaults to 12, "loop" to true, "speed" to 1. A clip of n
// frames at r fps lasts n / r seconds; a state without frames lasts no time.
// Transitions: "from" names a state or "*" (any state); "when" maps parameters to
// the value they need (a trigger needs true, and the transition that fires
// consumes it); "exitTime" (a fraction of the clip, optional) holds the
// transition back until the clip has played that far (once reached it stays
// reached: a looping clip does not wait for its next round). When several
// transitions could fire, the one that can fire earliest wins, and among those
// the transitions from any state come first, then the file's order. A
// transition from any state does not re-enter its own target unless "toSelf"
// is true. Unknown keys, states, parameters and callback classes are errors.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class AssetLibrary;
class Sprite;
class StateCallback;

class AnimatorController {
public:
    enum class ParameterType { BOOL, TRIGGER };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::BOOL;
        bool defaultValue = false;
    };

    struct State {
        std::string name;
        std::vector<std::shared_ptr<const Sprite>> frames;
        float fps = 12;
        bool loop = true;
        float speed = 1;
        std::vector<std::shared_ptr<const StateCallback>> callbacks;

        /// Seconds of one play through at speed 1.
        double LengthSeconds() const {
            return frames.empty() ? 0.0 : frames.size() / static_cast<double>(fps);
        }
    };

    struct Condition {
        int parameter = -1;
        bool value = true;
    };

    struct Transition {
        int from = ANY_STATE;
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        double exitTime = 0; // fraction of the clip
        bool toSelf = false;
    };

    static constexpr int ANY_STATE = -1;

    static std::shared_ptr<const AnimatorController> LoadAsset(AssetLibrary& assets, const std::string& path,
                                                               std::string& error);
    const std::string& Path() const { return path_; }

    const std::vector<Parameter>& Parameters() const { return parameters_; }
    const std::vector<State>& States() const { return states_; }
    /// Transitions from any state first, then the others, each group in file order.
    const std::vector<Transition>& Transitions() const { return transitions_; }
    int DefaultState() const { return defaultState_; }

    /// Index of the parameter or state of that name, or -1.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

private:
    friend class AnimatorControllerReader;
    std::string path_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    int defaultState_ = 0;
    std::map<std::string, int, std::less<>> parameterIndex_, stateIndex_;
};

} // namespace vx
