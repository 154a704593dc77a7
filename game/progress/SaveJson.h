#pragma once
// The save records as JSON, for inspecting and repairing a save by hand:
// {"levels": [{"name", "complete"}], "answers": [{"question", "character",
// "trustMet"}], "options": [{"name", "boolValue", "floatValue"}], "flags": [...]}.

#include <string>

#include "engine/core/TypeInfo.h"
#include "game/progress/SaveObject.h"

namespace vx {

class SaveJson {
public:
    /// In the order of the file: lists, then each record's members.
    static nlohmann::ordered_json ToJson(const SaveObject& save);
    /// Strict: every record needs all its members with the right types; unknown
    /// keys and empty flags are errors ("answers[2].trustMet: expected true or false").
    static bool FromJson(const Json& json, SaveObject& out, std::string& error);
};

} // namespace vx
