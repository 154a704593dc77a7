/*
 * Turns the JSON of a question file into entries keyed by question number. Read checks the
 * document's header, then takes the questions one by one, with ReadLines filling in each
 * character's lines. A wrong header rejects the whole file, while a faulty question is reported
 * and skipped. Entries from successive Read calls gather in the same map, which Find searches.
 */
#include "game/progress/QuestionTexts.h"

#include "engine/assets/Json.h"

namespace vx {
namespace {

// Appends the lines to out and stops at the first malformed one; the lines before it stay in out
// even though the result is false.
bool ReadLines(const Json& lines, const std::string& place, std::vector<Dialogue>& out,
               std::vector<std::string>& errors) {
    if (!lines.is_array()) {
        errors.push_back(place + ": expected an array of lines");
        return false;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Json& line = lines[i];
        std::string at = place + "[" + std::to_string(i) + "]";
        if (!line.is_object() || !line.contains("text") || !line["text"].is_string()) {
            errors.push_back(at + ": expected {\"text\": ..., \"expression\": ...}");
            return false;
        }
        Dialogue d;
        d.text = line["text"].get<std::string>();
        if (line.contains("expression")) {
            const Json& e = line["expression"];
            // A value that is not a string gets the same -1 as an unknown name, so one test below
            // catches both.
            d.expression = e.is_string() ? Dialogue::ExpressionByName(e.get<std::string>()) : -1;
            if (d.expression < 0) {
                errors.push_back(
                    at + ".expression: expected DEFAULT, HAPPY, UNHAPPY, AWKWARD, THOUGHTFUL or SURPRISED");
                // An odd expression costs only the expression: the line keeps its text, so the
                // line count that the table checks still holds.
                d.expression = Dialogue::DEFAULT;
            }
        }
        out.push_back(std::move(d));
    }
    return true;
}

} // namespace

void QuestionTexts::Read(const Json& document, const std::string& file, std::vector<std::string>& errors) {
    if (!document.is_object() || !document.contains("kind") || document["kind"] != KIND) {
        errors.push_back(file + ": expected \"kind\": \"" + KIND + "\"");
        return;
    }
    const Json* version = document.contains("version") ? &document["version"] : nullptr;
    // The null test comes first, as a document without a version leaves nothing to dereference;
    // the message then shows (none).
    if (!version || !version->is_number_integer() || version->get<long long>() != VERSION) {
        errors.push_back(file + ": version " + (version ? version->dump() : std::string("(none)")) +
                         " is not " + std::to_string(VERSION));
        return;
    }
    if (!document.contains("questions") || !document["questions"].is_array()) {
        errors.push_back(file + ": questions: expected an array");
        return;
    }
    const Json& questions = document["questions"];
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const Json& q = questions[i];
        std::string place = file + ": questions[" + std::to_string(i) + "]";
        if (!q.is_object() || !q.contains("number") || !q["number"].is_number_integer() ||
            !q.contains("text") || !q["text"].is_string() || q["text"].get<std::string>().empty()) {
            errors.push_back(place + ": expected a \"number\" and a non-empty \"text\"");
            continue;
        }
        // An integer in JSON may still be too large for int, so the conversion is checked before
        // the number becomes a key.
        const auto read = JsonInteger<int>(q["number"]);
        if (!read) {
            errors.push_back(place + ": number " + q["number"].dump() + " is out of range");
            continue;
        }
        const int number = *read;
        // The first entry with a number wins, also across files, because entries_ outlives a
        // single Read.
        if (entries_.count(number)) {
            errors.push_back(place + ": question " + std::to_string(number) + " appears twice");
            continue;
        }
        Entry entry;
        entry.file = file;
        entry.text = q["text"].get<std::string>();
        if (q.contains("answers") && q["answers"].is_object()) {
            // Indexing creates the character's entry before its lines are read, so a character
            // with bad lines remains present with the lines read so far.
            for (const auto& [character, lines] : q["answers"].items())
                ReadLines(lines, place + ".answers." + character, entry.answers[character], errors);
        } else {
            errors.push_back(place + ".answers: expected an object of lines by character");
        }
        entries_.emplace(number, std::move(entry));
    }
}

const QuestionTexts::Entry* QuestionTexts::Find(int number) const {
    auto it = entries_.find(number);
    return it == entries_.end() ? nullptr : &it->second;
}

} // namespace vx
