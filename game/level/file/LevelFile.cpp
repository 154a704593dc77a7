/*
 * Turns a parsed level file into checked values for the scene. Read creates the result and a
 * Reader, whose methods each take one part of the document and write into the result's field
 * objects. They append errors and mostly carry on, so one pass can report several mistakes. The
 * result is handed out only if the error list has not grown. The legend, map and object steps
 * build on one another and must run in that order.
 */
#include "game/level/file/LevelFile.h"

#include <algorithm>

#include "game/level/blueprints/UpgradeKinds.h"
#include "game/level/file/LevelFileReader.h"

namespace vx {

namespace {
// A new top-level field must be listed here as well as read, or CheckKeys rejects each file that
// uses it.
const std::vector<std::string> TOP_FIELDS = {"kind",
                                             "version",
                                             "controls",
                                             "securityCommands",
                                             "maxBlueprints",
                                             "blueprintDelay",
                                             "firstBlueprintDelay",
                                             "fastForwardMult",
                                             "winFailDelay",
                                             "testCharacter",
                                             "flagOnWin",
                                             "underwater",
                                             "upgrades",
                                             "special",
                                             "help",
                                             "win",
                                             "tiles",
                                             "terrain",
                                             "objects",
                                             "legend",
                                             "view"};
} // namespace

std::optional<LevelFile> LevelFile::Read(const Json& doc, const std::string& file,
                                         std::vector<std::string>& errors) {
    std::string kindError;
    // A document that fails this check is not read further, so it adds just this one error.
    if (!CheckKind(doc, "level", 1, file, kindError)) {
        errors.push_back(kindError);
        return std::nullopt;
    }
    LevelFile out;
    out.file_ = file;
    // The caller's list may already hold errors; only its growth counts against this file.
    const std::size_t before = errors.size();
    Reader r{doc, file, errors, out, {}, {}, {}, {}};
    r.CheckKeys();
    r.ReadControls();
    r.ReadSettings();
    r.ReadUpgrades();
    // ReadLegend fills the symbol lists that ReadMaps looks characters up in, and ReadMaps sets
    // the width and height that ReadObjects checks cells against.
    r.ReadLegend();
    r.ReadMaps();
    r.ReadObjects();
    if (errors.size() != before) return std::nullopt;
    return out;
}

void LevelFile::Reader::CheckKeys() {
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (std::find(TOP_FIELDS.begin(), TOP_FIELDS.end(), it.key()) == TOP_FIELDS.end())
            Error(it.key(), "unknown field");
}

// Copies a value unchanged to a component field, whose name may differ from the key ("help" goes
// to helpMessage). An absent key writes no field, and a value of the wrong type is reported
// instead of copied.
void LevelFile::Reader::Copy(const char* key, Json& fields, const char* field, bool (Json::*isType)() const,
                             const char* what) {
    const Json* v = Get(key);
    if (!v) return;
    if (!(v->*isType)()) return Error(key, std::string("expected ") + what + ", found " + DescribeJson(*v));
    fields[field] = *v;
}

void LevelFile::Reader::ReadSettings() {
    Json& level = out.levelFields_;
    if (const Json* v = Get("view")) {
        // The shape and range are checked before the bounds are compared as int. For example, [-2,
        // -2, 12, 6] passes, as 12 > -2 and 6 > -2, and frames 14 by 8 cells; equal bounds would
        // frame nothing and are refused.
        const bool cells = v->is_array() && v->size() == 4 &&
                           std::all_of(v->begin(), v->end(), [](const Json& n) {
                               return n.is_number_integer() && n.get<long long>() >= -MAX_VIEW_CELL &&
                                      n.get<long long>() <= MAX_VIEW_CELL;
                           });
        if (!cells)
            Error("view", "expected [x, y, xMax, yMax] in whole cells, each within " +
                              std::to_string(MAX_VIEW_CELL) + " of the origin");
        else if ((*v)[2].get<int>() <= (*v)[0].get<int>() || (*v)[3].get<int>() <= (*v)[1].get<int>())
            Error("view", "xMax and yMax must lie above x and y");
        else
            level["viewCells"] = *v;
    }
    Copy("maxBlueprints", level, "maxBlueprints", &Json::is_number_integer, "a whole number");
    // Copy tests only that the number is whole. One that does not fit an int, such as 3000000000,
    // has been copied by now, but this error makes Read drop the whole result.
    if (const Json* v = Get("maxBlueprints"); v && v->is_number_integer() && !JsonInteger<int>(*v))
        Error("maxBlueprints", v->dump() + " is out of range");
    Copy("blueprintDelay", level, "blueprintDelay", &Json::is_number, "a number");
    Copy("fastForwardMult", level, "fastForwardMult", &Json::is_number, "a number");
    Copy("winFailDelay", level, "winFailDelay", &Json::is_number, "a number");
    Copy("testCharacter", level, "testCharacter", &Json::is_string, "a string");
    Copy("flagOnWin", level, "flagOnWin", &Json::is_string, "a string");
    Copy("underwater", level, "underwater", &Json::is_boolean, "true or false");
    Copy("help", level, "helpMessage", &Json::is_array, "an array of lines");
    Copy("win", level, "winMessage", &Json::is_array, "an array of lines");
    Copy("firstBlueprintDelay", out.generatorFields_, "firstBlueprintDelay", &Json::is_number, "a number");
    // A value that is not a number is passed over here, because Copy has already reported it. Zero
    // is accepted.
    for (const char* key : {"maxBlueprints", "blueprintDelay", "firstBlueprintDelay", "winFailDelay"})
        if (const Json* v = Get(key); v && v->is_number() && v->get<double>() < 0)
            Error(key, "must not be negative");
    // Zero is refused here, unlike for the delays above.
    if (const Json* v = Get("fastForwardMult"); v && v->is_number() && v->get<double>() <= 0)
        Error("fastForwardMult", "must be above 0");
}

// Reduces the control mode to two fields: "upgrade", also the default, gives monoSpark false and 0
// commands; "deploy" gives true and 0; "command" gives true and 1 to 4, plus the security
// blueprint's template.
void LevelFile::Reader::ReadControls() {
    const Json* c = Get("controls");
    if (c && !c->is_string()) return Error("controls", "expected \"upgrade\", \"deploy\" or \"command\"");
    const std::string controls = c ? c->get<std::string>() : "upgrade";
    if (controls != "upgrade" && controls != "deploy" && controls != "command")
        return Error("controls",
                     "expected \"upgrade\", \"deploy\" or \"command\", found \"" + controls + "\"");
    out.levelFields_["monoSpark"] = controls != "upgrade";
    const Json* s = Get("securityCommands");
    if (controls != "command") {
        if (s) Error("securityCommands", "only levels with \"command\" controls have security commands");
        out.levelFields_["securityCommands"] = 0;
        return;
    }
    // Empty when the key is missing as well as when its value is no usable integer; the message
    // quotes the value only if there is one.
    const auto commands = s ? JsonInteger<int>(*s) : std::nullopt;
    if (!commands || *commands < 1 || *commands > 4)
        return Error("securityCommands", "command controls need a whole number from 1 to 4" +
                                             (s ? ", found " + s->dump() : std::string()));
    out.levelFields_["securityCommands"] = *s;
    out.levelFields_["securityBlueprintObject"] = "prefabs/level/SecurityBlueprint";
}

void LevelFile::Reader::ReadUpgrades() {
    // One slot per plain kind, all starting at 0, so kinds the file leaves out, or a file without
    // "upgrades", still give a full list. With { "bridge": 2 }, only the slot that Find returns
    // for "bridge" becomes 2.
    std::vector<int> counts(static_cast<std::size_t>(UpgradeKinds::PlainCount()), 0);
    if (const Json* u = Get("upgrades")) {
        if (!u->is_object()) return Error("upgrades", "expected an object of counts by kind");
        for (auto it = u->begin(); it != u->end(); ++it) {
            const std::optional<int> index = UpgradeKinds::Find(it.key(), false);
            if (!index)
                Error("upgrades." + it.key(), "unknown kind (" + UpgradeKinds::Names(false) + "; " +
                                                  UpgradeKinds::Names(true) + " go in \"special\")");
            else if (const auto n = JsonInteger<int>(*it); !n || *n < 0)
                Error("upgrades." + it.key(), "expected a count of 0 or more, found " + it->dump());
            else
                counts[static_cast<std::size_t>(*index)] = *n;
        }
    }
    out.levelFields_["upgradeCounts"] = counts;
    // Lists the template of each entry of All() in table order, whatever the file's counts are, so
    // a position in upgradeObjects is a position in that table.
    Json templates = Json::array();
    for (const UpgradeKind& kind : UpgradeKinds::All())
        templates.push_back(std::string(kind.templ));
    out.levelFields_["upgradeObjects"] = templates;
    if (const Json* s = Get("special")) ReadSpecial(*s);
}

// Reads the single special kind and its count. Unknown fields are reported without stopping, but a
// bad kind ends the reading before the count is looked at.
void LevelFile::Reader::ReadSpecial(const Json& s) {
    const std::string kinds = UpgradeKinds::Names(true, "\"");
    if (!s.is_object()) return Error("special", "expected {\"kind\": " + kinds + ", \"count\": n}");
    for (auto it = s.begin(); it != s.end(); ++it)
        if (it.key() != "kind" && it.key() != "count") Error("special." + it.key(), "unknown field");
    auto kind = s.find("kind");
    std::optional<int> index;
    // A missing kind, one that is not a string and an unknown name all leave the index empty and
    // share one error.
    if (kind != s.end() && kind->is_string()) index = UpgradeKinds::Find(kind->get<std::string>(), true);
    if (!index) return Error("special.kind", "expected " + kinds);
    auto count = s.find("count");
    const auto n = count == s.end() ? std::nullopt : JsonInteger<int>(*count);
    if (!n || *n < 0)
        return Error("special.count", "expected a count of 0 or more" +
                                          (count == s.end() ? std::string() : ", found " + count->dump()));
    out.levelFields_["specialUpgradeIndex"] = *index;
    out.levelFields_["specialUpgradeCount"] = *count;
}

} // namespace vx
