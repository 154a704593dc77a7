#pragma once
// The save file's format: one MS-NRBF object graph rooted at "SaveObject" with
// the members "levels", "answers", "options" and "flags", each a generic list
// ("_items", "_size", "_version") of "LevelSave", "AnswerSave", "OptionSave"
// or strings. Classes are matched by these names and lists by their three
// members, whatever library or list type names a file carries; nothing else
// in a file is accepted.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/progress/SaveObject.h"

namespace vx {

class SaveFile {
public:
    static constexpr const char* FILE_NAME = "saveData.dat";
    /// A save holds at most a few hundred records; anything far larger is not a save.
    static constexpr std::size_t MAX_BYTES = 4u << 20;
    /// The library our classes are written in.
    static constexpr const char* LIBRARY = "Vornex, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    static std::vector<std::uint8_t> Encode(const std::vector<LevelSave>& levels,
                                            const std::vector<AnswerSave>& answers,
                                            const std::vector<OptionSave>& options,
                                            const std::vector<std::string>& flags);
    static std::vector<std::uint8_t> Encode(const SaveObject& save) {
        return Encode(save.levels, save.answers, save.options, save.flags);
    }
    /// False with `error` ("offset N: ..." or "object N: ...") for anything that is not a save.
    static bool Decode(std::span<const std::uint8_t> bytes, SaveObject& out, std::string& error);

    /// The capacity a growing list of `size` elements has (0, 4, 8, 16, ...).
    static std::int32_t ListCapacity(std::size_t size);
};

} // namespace vx
