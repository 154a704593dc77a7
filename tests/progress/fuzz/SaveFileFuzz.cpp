// libFuzzer entry point for the save file reader (the binary object format
// reader and the save graph on top of it). Whatever the bytes, reading must
// return; what reads as a save must write and read back to the same records.
// The fuzz test builds this with clang; the corpus test calls it directly.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/progress/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vx::SaveObject save;
    std::string error;
    if (!vx::SaveFile::Decode(std::span<const std::uint8_t>(data, size), save, error)) {
        if (error.empty()) std::abort(); // a refusal always says why
        return 0;
    }
    vx::SaveObject again;
    if (!vx::SaveFile::Decode(vx::SaveFile::Encode(save), again, error)) std::abort();
    if (again.levels.size() != save.levels.size() || again.answers.size() != save.answers.size() ||
        again.options.size() != save.options.size() || again.flags != save.flags)
        std::abort();
    return 0;
}
