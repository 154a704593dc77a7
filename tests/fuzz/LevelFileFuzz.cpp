// The level reader: whatever the text, it reads a level or refuses it with reasons.

#include "engine/assets/Json.h"
#include "game/level/file/LevelFile.h"
#include "tests/fuzz/FuzzTarget.h"

VX_FUZZ_TARGET(LevelFile) {
    std::string error;
    auto doc = vx::ParseJson(vx::fuzz::Text(data, size), "fuzz.json", error);
    vx::fuzz::RequireReason(doc.has_value(), error);
    if (!doc) return 0;
    std::vector<std::string> errors;
    auto level = vx::LevelFile::Read(*doc, "fuzz.json", errors);
    if (!level && errors.empty()) std::abort();
    if (level) {
        const vx::Vec2i size = level->Size();
        if (size.x < 1 || size.y < 1 || size.x > vx::LevelFile::MAX_COLUMNS || size.y > vx::LevelFile::MAX_ROWS)
            std::abort();
    }
    return 0;
}
