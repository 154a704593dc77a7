#include "engine/assets/Json.h"

#include <fstream>
#include <sstream>

namespace vx {

std::optional<Json> ParseJson(std::string_view text, std::string_view file, std::string& error) {
    try {
        return Json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        // Turn the byte offset into a line and column.
        std::size_t line = 1, col = 1;
        for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n')
                ++line, col = 1;
            else
                ++col;
        }
        std::string what = e.what();
        auto pos = what.find("syntax error");
        error = std::string(file) + ":" + std::to_string(line) + ":" + std::to_string(col) + ": " +
                (pos == std::string::npos ? what : what.substr(pos));
        return std::nullopt;
    }
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& path, std::string_view file,
                                 std::string& error) {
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
    if (v == doc.end() || !v->is_number_integer() || v->get<int>() < 1 || v->get<int>() > maxVersion) {
        error = std::string(file) + ": \"version\" must be a whole number from 1 to " +
                std::to_string(maxVersion);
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
    default:
        return "a whole number";
    }
}

} // namespace vx
