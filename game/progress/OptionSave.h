#pragma once
// The save record of one option. An option is used either as a boolean or as
// a float, never both: each constructor leaves the other value at its zero.

#include <string>

namespace vx {

struct OptionSave {
    std::string name;
    bool boolValue = false;
    float floatValue = 0;

    OptionSave(std::string optionName, bool value) : name(std::move(optionName)), boolValue(value) {}
    OptionSave(std::string optionName, float value) : name(std::move(optionName)), floatValue(value) {}
};

} // namespace vx
