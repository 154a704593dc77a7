/*
 * Turns a replay's JSON into a checked Replay. Read loads the file and hands the document to
 * FromJson, which checks the fields, then each action, and finally sorts the actions by frame. The
 * first error found ends the reading: `error` gets the file and place, and the caller gets nullopt
 * instead of a partly filled replay.
 */
#include "game/sim/Replay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "engine/assets/Json.h"

namespace vx {

namespace {

// A new kind has to be listed here and also needs a suitable case in ValueFits, whose last line
// accepts just `true`.
constexpr std::array<const char*, 10> KINDS = {"select", "touch", "deploy",      "discard", "command",
                                               "pause",  "step",  "fastForward", "zoom",    "press"};

bool ValueFits(const std::string& kind, const Json& v) {
    // A point of the play field: far beyond any level is no point (and no float).
    auto coordinate = [](const Json& c) { return c.is_number() && std::abs(c.get<double>()) <= 1e6; };
    if (kind == "touch") return v.is_array() && v.size() == 2 && coordinate(v[0]) && coordinate(v[1]);
    // A value that does not convert to an int becomes -1 and is refused just like a negative
    // index.
    if (kind == "select" || kind == "deploy" || kind == "command")
        return JsonInteger<int>(v).value_or(-1) >= 0;
    if (kind == "fastForward") return v.is_boolean();
    if (kind == "press") return v.is_string() && !v.get<std::string>().empty();
    // The remaining kinds have no "off" form, so {"pause": false} is refused.
    return v.is_boolean() && v.get<bool>();
}

} // namespace

std::optional<Replay> Replay::Read(const std::string& path, std::string& error) {
    std::error_code ec;
    // The comma expression sets `error` and then returns nullopt; the same form is used for the
    // errors below. Passing `ec` makes a failed file query count as "not a file" instead of
    // throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return error = path + ": no such replay file", std::nullopt;
    auto doc = ReadJsonFile(path, path, error);
    if (!doc) return std::nullopt;
    return FromJson(*doc, path, error);
}

std::optional<Replay> Replay::FromJson(const Json& doc, const std::string& file, std::string& error) {
    if (!doc.is_object()) return error = file + ": a replay is an object", std::nullopt;
    Replay r;
    // Unknown fields are errors, so a misspelled "seed" cannot silently leave the default seed in
    // use.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "test" && it.key() != "seed" && it.key() != "actions")
            return error = file + ": " + it.key() + ": unknown field", std::nullopt;
    if (!doc.contains("test") || !doc["test"].is_string())
        return error = file + ": test: expected a test name", std::nullopt;
    r.test = doc["test"].get<std::string>();
    // Without this field the seed keeps its default of 1.
    if (doc.contains("seed")) {
        const auto seed = JsonInteger<std::uint32_t>(doc["seed"]);
        if (!seed)
            return error = file + ": seed: expected a whole number from 0 to 4294967295, found " +
                           doc["seed"].dump(),
                   std::nullopt;
        r.seed = *seed;
    }
    // A missing list means a replay without actions, which is valid.
    const Json actions = doc.contains("actions") ? doc["actions"] : Json::array();
    if (!actions.is_array()) return error = file + ": actions: expected an array", std::nullopt;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const Json& a = actions[i];
        const std::string place = file + ": actions[" + std::to_string(i) + "]";
        // Two members, one of them "frame", leave exactly one for the action, so the loop below
        // finds a single kind and value. The unsigned check refuses negative frames and fractions,
        // even 3.0.
        if (!a.is_object() || a.size() != 2 || !a.contains("frame") || !a["frame"].is_number_unsigned())
            return error = place + ": expected {\"frame\": F, <action>: value}", std::nullopt;
        const auto frame = JsonInteger<long>(a["frame"]);
        if (!frame) return error = place + ".frame: " + a["frame"].dump() + " is out of range", std::nullopt;
        ReplayAction action;
        action.frame = *frame;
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
    // The sort must be stable, because actions of the same frame are applied in file order. Frames
    // 5 (select), 3 (pause), 5 (touch) become 3 (pause), 5 (select), 5 (touch); a plain sort could
    // swap the last two.
    std::stable_sort(r.actions.begin(), r.actions.end(),
                     [](const ReplayAction& a, const ReplayAction& b) { return a.frame < b.frame; });
    return r;
}

} // namespace vx
