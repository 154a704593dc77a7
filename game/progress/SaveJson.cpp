/*
 * Converts a save to readable JSON and back. ToJson writes lists and members in a fixed order.
 * FromJson checks the JSON strictly and builds a new SaveObject with the help of Parser, whose
 * first error names the place and ends the work. A missing list is read as empty, but a record
 * must have exactly its expected members.
 */
#include "game/progress/SaveJson.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace vx {
namespace {

// The shortest decimal that reads back as the same float, so 0.3f shows as 0.3.
double ShortestFloat(float f) {
    // For 0.3f six digits are enough, giving 0.3, where a plain cast to double would show
    // 0.30000001192092896. 16777216 needs eight, because six read back as 16777200. Nine digits
    // are enough for any finite float, so the loop ends there.
    char text[32];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(text, nullptr) == f) break;
    }
    // Read back as a double, because the JSON library prints the shortest form of the double it is
    // given.
    return std::strtod(text, nullptr);
}

// Checks single JSON values and copies them out. The place passed in, such as "levels[2].name",
// starts the error message.
class Parser {
public:
    std::string error;

    bool Fail(const std::string& place, const std::string& what) {
        // Later errors do not replace the first one. An empty error is also what tells FromJson
        // that all went well.
        if (error.empty()) error = place + ": " + what;
        return false;
    }

    // Requires exactly the given members. It must run before a record's members are read with [],
    // because on a const object that operator must not be given a missing key.
    bool Keys(const Json& j, const std::string& place, std::initializer_list<const char*> keys) {
        if (!j.is_object()) return Fail(place, "expected an object");
        for (const auto& [key, value] : j.items()) {
            bool known = false;
            for (const char* k : keys)
                known = known || key == k;
            if (!known) return Fail(place, "unknown member \"" + key + "\"");
        }
        for (const char* k : keys)
            if (!j.contains(k)) return Fail(place, std::string("missing \"") + k + "\"");
        return true;
    }
    bool String(const Json& j, const std::string& place, std::string& out) {
        if (!j.is_string()) return Fail(place, "expected a string");
        out = j.get<std::string>();
        return true;
    }
    bool Bool(const Json& j, const std::string& place, bool& out) {
        if (!j.is_boolean()) return Fail(place, "expected true or false");
        out = j.get<bool>();
        return true;
    }
    // Whole numbers are accepted too, so 1 reads as 1.0.
    bool Float(const Json& j, const std::string& place, float& out) {
        if (!j.is_number()) return Fail(place, "expected a number");
        out = j.get<float>();
        return true;
    }
    const Json* List(const Json& root, const char* name) {
        // Static, because the function returns a pointer to it that must outlive the call.
        static const Json EMPTY = Json::array();
        if (!root.contains(name)) return &EMPTY;
        if (!root[name].is_array()) {
            Fail(name, "expected an array");
            return nullptr;
        }
        return &root[name];
    }
};

} // namespace

nlohmann::ordered_json SaveJson::ToJson(const SaveObject& save) {
    using Ordered = nlohmann::ordered_json;
    // The lists start as empty arrays, so a save without records still shows all four. The ordered
    // type keeps members in the order they are added here.
    Ordered out = {{"levels", Ordered::array()},
                   {"answers", Ordered::array()},
                   {"options", Ordered::array()},
                   {"flags", Ordered::array()}};
    for (const LevelSave& l : save.levels)
        out["levels"].push_back({{"name", l.name}, {"complete", l.Complete()}});
    for (const AnswerSave& a : save.answers)
        out["answers"].push_back(
            {{"question", a.question}, {"character", a.character}, {"trustMet", a.trustMet}});
    for (const OptionSave& o : save.options)
        out["options"].push_back(
            {{"name", o.name}, {"boolValue", o.boolValue}, {"floatValue", ShortestFloat(o.floatValue)}});
    for (const std::string& f : save.flags)
        out["flags"].push_back(f);
    return out;
}

// Fails on the first problem and then leaves out unchanged.
bool SaveJson::FromJson(const Json& json, SaveObject& out, std::string& error) {
    Parser p;
    SaveObject s;
    // The members are only walked once this is known to be an object.
    bool ok = json.is_object() || p.Fail("the save", "expected an object");
    if (ok)
        for (const auto& [key, value] : json.items())
            if (key != "levels" && key != "answers" && key != "options" && key != "flags")
                ok = p.Fail("the save", "unknown member \"" + key + "\"");
    // Each look-up runs only if the one before it succeeded, so a non-null flags means all four
    // pointers can be used.
    const Json* levels = ok ? p.List(json, "levels") : nullptr;
    const Json* answers = levels ? p.List(json, "answers") : nullptr;
    const Json* options = answers ? p.List(json, "options") : nullptr;
    const Json* flags = options ? p.List(json, "flags") : nullptr;
    if (flags) {
        // The test of p.error ends the loop after a bad record and also keeps the later loops from
        // starting.
        for (std::size_t i = 0; i < levels->size() && p.error.empty(); ++i) {
            std::string at = "levels[" + std::to_string(i) + "]", name;
            bool complete = false;
            const Json& r = (*levels)[i];
            if (p.Keys(r, at, {"name", "complete"}) && p.String(r["name"], at + ".name", name) &&
                p.Bool(r["complete"], at + ".complete", complete))
                s.levels.emplace_back(name, complete);
        }
        for (std::size_t i = 0; i < answers->size() && p.error.empty(); ++i) {
            std::string at = "answers[" + std::to_string(i) + "]", question, character;
            bool met = false;
            const Json& r = (*answers)[i];
            if (p.Keys(r, at, {"question", "character", "trustMet"}) &&
                p.String(r["question"], at + ".question", question) &&
                p.String(r["character"], at + ".character", character) &&
                p.Bool(r["trustMet"], at + ".trustMet", met))
                s.answers.emplace_back(question, character, met);
        }
        for (std::size_t i = 0; i < options->size() && p.error.empty(); ++i) {
            std::string at = "options[" + std::to_string(i) + "]", name;
            bool b = false;
            float f = 0;
            const Json& r = (*options)[i];
            if (p.Keys(r, at, {"name", "boolValue", "floatValue"}) &&
                p.String(r["name"], at + ".name", name) && p.Bool(r["boolValue"], at + ".boolValue", b) &&
                p.Float(r["floatValue"], at + ".floatValue", f)) {
                // The name and the bool go through the constructor; the float is set on the record
                // just added.
                s.options.emplace_back(name, b);
                s.options.back().floatValue = f;
            }
        }
        for (std::size_t i = 0; i < flags->size() && p.error.empty(); ++i) {
            std::string at = "flags[" + std::to_string(i) + "]", flag;
            // A value that is not a string fails the first test as well, with the error already
            // set, so the second test keeps it from being stored. Unlike the binary reader, which
            // drops empty flags, this one rejects them.
            if (p.String((*flags)[i], at, flag) && flag.empty())
                p.Fail(at, "an empty flag is never stored");
            else if (p.error.empty())
                s.flags.push_back(flag);
        }
    }
    // The single check for all the steps above, since each failure leaves its message in p.error.
    if (!p.error.empty()) {
        error = p.error;
        return false;
    }
    out = std::move(s);
    return true;
}

} // namespace vx
