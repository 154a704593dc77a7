#pragma once
// Everything the save file holds: the root of its object graph, with its four
// lists in the order the file stores them.

#include <string>
#include <vector>

#include "game/progress/AnswerSave.h"
#include "game/progress/LevelSave.h"
#include "game/progress/OptionSave.h"

namespace vx {

struct SaveObject {
    std::vector<LevelSave> levels;
    std::vector<AnswerSave> answers;
    std::vector<OptionSave> options;
    std::vector<std::string> flags;
};

} // namespace vx
