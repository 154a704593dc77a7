#include "game/sim/Replay.h"

#include <algorithm>
#include <array>

#include "engine/assets/Json.h"

namespace vx {

namespace {

constexpr std::array<const char*, 10> KINDS = {"select", "touch", "deploy",      "discard", "command",
                                               "pause",  "step",  "fastForward", "zoom",    "press"};

bool ValueFits(const std::string& kind, const Json& v) {
    if (kind == "touch") return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
    if (kind == "select" || kind == "deploy" || kind == "command")
        return v.is_number_integer() && v.get<int>() >= 0;
    if (kind == "fastForward") return v.is_boolean();
    if (kind == "press") return v.is_string() && !v.get<std::string>().empty();
    return v.is_boolean() && v.get<bool>();
}

} // namespace

std::optional<Replay> Replay::Read(const std::string& path, std::string& error) {
    auto doc = ReadJsonFile(path, path, error);
    if (!doc) return std::nullopt;
    return FromJson(*doc, path, error);
}

std::optional<Replay> Replay::FromJson(const Json& doc, const std::string& file, std::string& error) {
    if (!doc.is_object()) return error = file + ": a replay is an object", std::nullopt;
    Replay r;
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "test" && it.key() != "seed" && it.key() != "actions")
            return error = file + ": " + it.key() + ": unknown field", std::nullopt;
    if (!doc.contains("test") || !doc["test"].is_string())
        return error = file + ": test: expected a test name", std::nullopt;
    r.test = doc["test"].get<std::string>();
    if (doc.contains("seed")) {
        if (!doc["seed"].is_number_unsigned())
            return error = file + ": seed: expected a whole number", std::nullopt;
        r.seed = doc["seed"].get<std::uint32_t>();
    }
    const Json actions = doc.contains("actions") ? doc["actions"] : Json::array();
    if (!actions.is_array()) return error = file + ": actions: expected an array", std::nullopt;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const Json& a = actions[i];
        const std::string place = file + ": actions[" + std::to_string(i) + "]";
        if (!a.is_object() || a.size() != 2 || !a.contains("frame") || !a["frame"].is_number_unsigned())
            return error = place + ": expected {\"frame\": F, <action>: value}", std::nullopt;
        ReplayAction action;
        action.frame = a["frame"].get<long>();
        for (auto it = a.begin(); it != a.end(); ++it)
            if (it.key() != "frame") action.kind = it.key(), action.value = *it;
        if (std::find_if(KINDS.begin(), KINDS.end(), [&](const char* k) { return action.kind == k; }) ==
            KINDS.end())
            return error = place + ": unknown action \"" + action.kind + "\"", std::nullopt;
        if (!ValueFits(action.kind, action.value))
            return error = place + "." + action.kind + ": unusable value " + action.value.dump(),
                   std::nullopt;
        r.actions.push_back(std::move(action));
    }
    std::stable_sort(r.actions.begin(), r.actions.end(),
                     [](const ReplayAction& a, const ReplayAction& b) { return a.frame < b.frame; });
    return r;
}

} // namespace vx
