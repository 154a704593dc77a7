/*
 * Reads content files into JSON values and checks their headers, turning failures into messages
 * that start with the file name. Text first passes a scan for depth and number size, then goes to
 * the parser. Offsets found by either are turned into line and column only when an error is
 * reported.
 */
#include "engine/assets/Json.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vx {

namespace {

// Line and column both start at 1, and columns count bytes. For the text "a", newline, "b", offset
// 2 gives 2:1, because the newline at offset 1 raises the line and resets the column.
std::string Place(std::string_view file, std::string_view text, std::size_t offset) {
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n')
            ++line, col = 1;
        else
            ++col;
    }
    return std::string(file) + ":" + std::to_string(line) + ":" + std::to_string(col) + ": ";
}

// Deliberately loose: it only finds where a number ends, and a malformed run such as 1-2 is left
// for the parser to refuse.
bool NumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

/// What the parser would take but the game cannot: nesting deeper than
/// MAX_JSON_DEPTH and numbers beyond a double. One pass over the text, outside
/// strings and comments; the syntax itself is left to the parser.
bool CheckLimits(std::string_view text, std::string_view file, std::string& error) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Skips the character after a backslash, so an escaped quote does not end the string
            // and brackets inside strings are not counted.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const auto end = text.find("*/", i + 2);
            // Stops on the closing slash, which the loop's own ++i then passes. A comment that is
            // never closed ends the scan.
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '[' || c == '{') {
            // Depth 256 still passes; the bracket that would make it 257 is the one reported.
            if (++depth > MAX_JSON_DEPTH) {
                error = Place(file, text, i) + "nested more than " + std::to_string(MAX_JSON_DEPTH) +
                        " arrays and objects deep";
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i;
            while (end < text.size() && NumberChar(text[end]))
                ++end;
            // Copied because strtod needs a terminated string. A number such as 1e999 comes back
            // as infinity and is refused here, with its position.
            const std::string number(text.substr(i, end - i));
            if (std::isinf(std::strtod(number.c_str(), nullptr))) {
                error = Place(file, text, i) + "the number " + number + " is too large";
                return false;
            }
            // Steps back one because the loop adds one. The first character is itself a number
            // character, so `end` is greater than i and the scan moves on.
            i = end - 1;
        }
    }
    return true;
}

} // namespace

std::optional<Json> ParseJson(std::string_view text, std::string_view file, std::string& error) {
    if (!CheckLimits(text, file, error)) return std::nullopt;
    try {
        // The null is the unused parser callback, and `true` asks for exceptions, which the
        // handlers below turn into messages.
        return Json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        auto pos = what.find("syntax error");
        // The parser counts bytes from 1 and Place from 0, hence the subtraction; 0 is kept as it
        // is to avoid wrapping round. The text before "syntax error" is dropped because Place
        // already gives the position.
        error = Place(file, text, e.byte > 0 ? e.byte - 1 : 0) +
                (pos == std::string::npos ? what : what.substr(pos));
        return std::nullopt;
    } catch (const Json::exception& e) {
        error = std::string(file) + ": cannot be read: " + e.what();
        return std::nullopt;
    }
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& path, std::string_view file,
                                 std::string& error) {
    std::error_code ec;
    // Tested first because some platforms open a folder as a stream without an error. With `ec` a
    // failed query does not throw, and the open below then reports the file.
    if (std::filesystem::is_directory(path, ec)) {
        error = std::string(file) + ": a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string(file) + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJson(text.str(), file, error);
}

bool CheckKind(const Json& doc, std::string_view kind, int maxVersion, std::string_view file,
               std::string& error) {
    if (!doc.is_object()) {
        error = std::string(file) + ": expected an object at the top";
        return false;
    }
    auto k = doc.find("kind");
    if (k == doc.end() || !k->is_string() || k->get<std::string>() != kind) {
        error = std::string(file) + ": \"kind\" must be \"" + std::string(kind) + "\"";
        return false;
    }
    auto v = doc.find("version");
    // A missing version, one that is not a whole number and one too large for an int all end up as
    // nullopt and share one error, which quotes the value if there was one.
    const auto version = v == doc.end() ? std::nullopt : JsonInteger<int>(*v);
    if (!version || *version < 1 || *version > maxVersion) {
        error = std::string(file) + ": \"version\" must be a whole number from 1 to " +
                std::to_string(maxVersion) + (v == doc.end() ? "" : ", found " + v->dump());
        return false;
    }
    return true;
}

std::string DescribeJson(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::number_float:
        return "a number";
    // Signed and unsigned integers are separate types in the parser, and both land here.
    default:
        return "a whole number";
    }
}

} // namespace vx
