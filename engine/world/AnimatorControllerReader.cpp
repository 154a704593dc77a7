/*
 * Walks an animator document and fills a controller's parameters, states and transitions. A
 * mistake is recorded and reading goes on, so one pass can report several. Parameters and states
 * have to be read before the default state and the transitions, which turn names into indices
 * through the controller's lookup tables. Errors gather for the reader's whole life and decide the
 * result, so each document needs a reader of its own.
 */
#include "engine/world/AnimatorControllerReader.h"

#include <algorithm>
#include <initializer_list>

#include "engine/assets/AssetLibrary.h"
#include "engine/world/Sprite.h"
#include "engine/world/StateCallback.h"

namespace vx {

namespace {
using Controller = AnimatorController;

bool Known(const std::string& key, std::initializer_list<std::string_view> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The most frames a "sheet#first..last" range may name.
constexpr int MAX_RANGE = 1024;

// "art/x.svg#2..5" → the paths of sprites 2 to 5; nothing when the text is no range
// (then it is taken as one sprite's path, and a faulty range is reported as such).
bool ExpandRange(const std::string& text, std::vector<std::string>& paths) {
    // The dots are searched for only after the last '#', so the ".." in a path such as
    // "../art/x.svg#2" is not taken for a range.
    auto hash = text.rfind('#');
    auto dots = text.find("..", hash == std::string::npos ? 0 : hash);
    if (hash == std::string::npos || dots == std::string::npos) return false;
    std::string first = text.substr(hash + 1, dots - hash - 1), last = text.substr(dots + 2);
    auto allDigits = [](const std::string& s) {
        // At most five digits, so the numbers stay at 99999 or below and std::stoi cannot
        // overflow.
        return !s.empty() && s.size() < 6 &&
               std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!allDigits(first) || !allDigits(last)) return false;
    int a = std::stoi(first), b = std::stoi(last);
    // Both ends count: 0..1023 names 1024 frames and passes, 0..1024 is refused, and so is a range
    // that runs backwards.
    if (b < a || b - a >= MAX_RANGE) return false;
    // The prefix keeps its '#', and the numbers are written anew: "x.svg#01..03" gives "x.svg#1",
    // "x.svg#2" and "x.svg#3".
    for (int i = a; i <= b; ++i)
        paths.push_back(text.substr(0, hash + 1) + std::to_string(i));
    return true;
}
} // namespace

void AnimatorControllerReader::Error(const std::string& place, const std::string& reason) {
    errors_.push_back(file_ + ": " + place + ": " + reason);
}

bool AnimatorControllerReader::Read(const Json& doc, Controller& out) {
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (!Known(it.key(), {"kind", "version", "parameters", "defaultState", "states", "transitions"}))
            Error(it.key(), "unknown key");
    if (auto p = doc.find("parameters"); p != doc.end()) ReadParameters(*p, out);
    auto states = doc.find("states");
    if (states == doc.end() || !states->is_array() || states->empty())
        Error("states", "needs at least one state");
    else
        ReadStates(*states, out);

    // Without this key the index stays 0, the first state stored. The name is looked up among the
    // states just read, so a state rejected above is also reported as unknown here.
    if (auto d = doc.find("defaultState"); d != doc.end()) {
        if (!d->is_string())
            Error("defaultState", "expected a state's name, found " + DescribeJson(*d));
        else if (int s = out.FindState(d->get<std::string>()); s < 0)
            Error("defaultState", "no state \"" + d->get<std::string>() + "\"");
        else
            out.defaultState_ = s;
    }
    if (auto t = doc.find("transitions"); t != doc.end()) ReadTransitions(*t, out);
    // On false, `out` may be partly filled, so the caller has to discard it.
    return errors_.empty();
}

// Takes the short form, "open": "trigger", and the object form with "type" and an optional
// "default". `type` points at the value naming the type in either form; it is null when the object
// has none, which ends in the same error as a wrong type.
void AnimatorControllerReader::ReadParameters(const Json& j, Controller& out) {
    if (!j.is_object()) return Error("parameters", "expected an object of names and types");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string place = "parameters." + it.key();
        Controller::Parameter p{it.key(), Controller::ParameterType::BOOL, false};
        const Json* type = &it.value();
        if (it.value().is_object()) {
            type = it.value().contains("type") ? &it.value()["type"] : nullptr;
            if (auto d = it.value().find("default"); d != it.value().end()) {
                if (d->is_boolean())
                    p.defaultValue = d->get<bool>();
                else
                    Error(place + ".default", "expected true or false");
            }
        }
        if (type && *type == "bool")
            p.type = Controller::ParameterType::BOOL;
        else if (type && *type == "trigger")
            p.type = Controller::ParameterType::TRIGGER;
        else {
            // A parameter dropped here gets no index, so conditions that use it are reported too.
            // One with only a faulty default is still stored, and its conditions resolve.
            Error(place, "the type must be \"bool\" or \"trigger\"");
            continue;
        }
        // The index is the slot the next push_back fills. It is recorded before the move, which
        // would leave p.name unusable as the key.
        out.parameterIndex_[p.name] = static_cast<int>(out.parameters_.size());
        out.parameters_.push_back(std::move(p));
    }
}

// A state with a valid name is stored even when other parts of it were faulty, so transitions that
// name it do not raise further errors.
void AnimatorControllerReader::ReadStates(const Json& j, Controller& out) {
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string place = "states[" + std::to_string(i) + "]";
        Controller::State state;
        ReadState(j[i], place, state);
        // An empty name means ReadState has already reported the cause: no object, no name or an
        // unusable one.
        if (state.name.empty()) continue;
        // The first state keeps the name; storing the second would redirect the lookup to it.
        if (out.stateIndex_.contains(state.name)) {
            Error(place, "a second state named \"" + state.name + "\"");
            continue;
        }
        out.stateIndex_[state.name] = static_cast<int>(out.states_.size());
        out.states_.push_back(std::move(state));
    }
}

void AnimatorControllerReader::ReadState(const Json& j, const std::string& place, Controller::State& state) {
    if (!j.is_object()) return Error(place, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const Json& v = it.value();
        const std::string at = place + "." + it.key();
        if (it.key() == "name") {
            // "*" is reserved for any state in a transition's "from", and the empty name marks a
            // rejected state in ReadStates.
            if (v.is_string() && !v.get<std::string>().empty() && v.get<std::string>() != "*")
                state.name = v.get<std::string>();
            else
                Error(at, "expected a name other than \"\" or \"*\"");
        } else if (it.key() == "frames") {
            ReadFrames(v, at, state);
        } else if (it.key() == "fps") {
            // Zero is refused because State::LengthSeconds divides by fps; a speed of zero is
            // accepted below.
            if (v.is_number() && v.get<float>() > 0)
                state.fps = v.get<float>();
            else
                Error(at, "expected a number above 0");
        } else if (it.key() == "loop") {
            if (v.is_boolean())
                state.loop = v.get<bool>();
            else
                Error(at, "expected true or false");
        } else if (it.key() == "speed") {
            if (v.is_number() && v.get<float>() >= 0)
                state.speed = v.get<float>();
            else
                Error(at, "expected a number, 0 or above");
        } else if (it.key() == "callbacks") {
            if (!v.is_array()) {
                Error(at, "expected an array of callback class names");
                continue;
            }
            for (std::size_t i = 0; i < v.size(); ++i) {
                // An entry that is no string becomes a null callback, so it shares the error for
                // an unknown class; dump() shows the value as written in JSON.
                auto cb = v[i].is_string() ? StateCallbackRegistry::Instance().Create(v[i].get<std::string>())
                                           : nullptr;
                if (cb)
                    state.callbacks.push_back(std::move(cb));
                else
                    Error(at + "[" + std::to_string(i) + "]", "no callback class " + v[i].dump());
            }
        } else {
            Error(at, "unknown key");
        }
    }
    // Checks only for a missing key, since a name that is present but unusable was reported in the
    // loop.
    if (!j.contains("name")) Error(place, "a state needs a \"name\"");
}

// A lone string is tried as a range first and otherwise taken as one path: "art/door.svg#1..6"
// gives six frames, which last half a second at 12 fps. Strings inside an array are single paths
// and are not expanded.
void AnimatorControllerReader::ReadFrames(const Json& j, const std::string& place, Controller::State& state) {
    std::vector<std::string> paths;
    if (j.is_string()) {
        if (!ExpandRange(j.get<std::string>(), paths)) paths.push_back(j.get<std::string>());
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (j[i].is_string())
                paths.push_back(j[i].get<std::string>());
            else
                Error(place + "[" + std::to_string(i) + "]", "expected a sprite's content path");
        }
    } else {
        return Error(place, "expected sprite paths or \"sheet#first..last\"");
    }
    for (const std::string& p : paths) {
        // Loading continues after a failure, so each sprite that cannot be loaded is named in the
        // errors.
        auto sprite = assets_.Load<Sprite>(p);
        if (sprite)
            state.frames.push_back(std::move(sprite));
        else
            Error(place, "cannot load sprite \"" + p + "\"");
    }
}

// Sorts the transitions into two groups and joins them with those from any state in front, the
// order Transitions() promises. For example, Closed to Opening, * to Closed, Opening to Closed is
// stored as * to Closed, Closed to Opening, Opening to Closed.
void AnimatorControllerReader::ReadTransitions(const Json& j, Controller& out) {
    if (!j.is_array()) return Error("transitions", "expected an array");
    std::vector<Controller::Transition> fromAny, fromState;
    for (std::size_t i = 0; i < j.size(); ++i) {
        Controller::Transition t;
        std::size_t before = errors_.size();
        ReadTransition(j[i], "transitions[" + std::to_string(i) + "]", out, t);
        // ReadTransition returns nothing, so a grown error list is the sign that this entry was
        // faulty and must not be stored.
        if (errors_.size() != before) continue;
        (t.from == Controller::ANY_STATE ? fromAny : fromState).push_back(std::move(t));
    }
    out.transitions_ = std::move(fromAny);
    out.transitions_.insert(out.transitions_.end(), fromState.begin(), fromState.end());
}

void AnimatorControllerReader::ReadTransition(const Json& j, const std::string& place, const Controller& c,
                                              Controller::Transition& t) {
    if (!j.is_object()) return Error(place, "expected an object");
    // Resolves an endpoint to a state index. An unknown name yields -1, the same value as
    // ANY_STATE, so the error recorded with it is what keeps such an entry out of the table; a
    // missing or non-string value yields -2.
    auto stateAt = [&](const char* key, bool anyAllowed) -> int {
        auto v = j.find(key);
        if (v == j.end() || !v->is_string()) {
            Error(place + "." + key, "expected a state's name");
            return -2;
        }
        if (anyAllowed && *v == "*") return Controller::ANY_STATE;
        int s = c.FindState(v->get<std::string>());
        if (s < 0) Error(place + "." + key, "no state \"" + v->get<std::string>() + "\"");
        return s;
    };
    t.from = stateAt("from", true);
    // "*" is no valid target: it goes through the ordinary lookup and fails there, as no state can
    // bear that name.
    t.to = stateAt("to", false);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string at = place + "." + it.key();
        if (it.key() == "from" || it.key() == "to") continue;
        if (it.key() == "when") {
            ReadConditions(it.value(), at, c, t);
        } else if (it.key() == "exitTime") {
            // Values above 1 are accepted. hasExitTime is set separately because an exit time of 0
            // is valid and must differ from having none.
            if (!it.value().is_number() || it.value().get<double>() < 0)
                Error(at, "expected a fraction, 0 or above");
            else
                t.hasExitTime = true, t.exitTime = it.value().get<double>();
        } else if (it.key() == "toSelf") {
            if (it.value().is_boolean())
                t.toSelf = it.value().get<bool>();
            else
                Error(at, "expected true or false");
        } else {
            Error(at, "unknown key");
        }
    }
}

void AnimatorControllerReader::ReadConditions(const Json& j, const std::string& place, const Controller& c,
                                              Controller::Transition& t) {
    if (!j.is_object()) return Error(place, "expected an object of parameters and values");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string at = place + "." + it.key();
        // The index stays valid because the parameter list is complete before transitions are
        // read. With "open" as the first parameter, { "open": true } becomes the condition {0,
        // true}.
        int p = c.FindParameter(it.key());
        if (p < 0) {
            Error(at, "no parameter \"" + it.key() + "\"");
        } else if (!it.value().is_boolean()) {
            Error(at, "expected true or false");
        } else if (c.Parameters()[p].type == Controller::ParameterType::TRIGGER && !it.value().get<bool>()) {
            Error(at, "a trigger can only be waited for (true)");
        } else {
            t.conditions.push_back({p, it.value().get<bool>()});
        }
    }
}

} // namespace vx
