#pragma once
// One fuzz target per file:
//
//   VX_FUZZ_TARGET(LevelFile) { ... data, size ... return 0; }
//
// Built for libFuzzer (VORNEX_LIBFUZZER defined, one target per program) the
// body is the program's entry point. Built into the test suite, every target is
// a named function that FuzzCorpusTest runs over its kept inputs (corpus/<Name>/,
// each one an input that once failed) and its seeds from content/.
// A target aborts on anything that must not happen: a refusal without a reason,
// a result that does not hold together. Crashes and sanitizer reports need no
// check of their own.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx::fuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

inline std::vector<std::pair<std::string, Target>>& Targets() {
    static std::vector<std::pair<std::string, Target>> targets;
    return targets;
}

struct Registration {
    Registration(const char* name, Target target) { Targets().emplace_back(name, target); }
};

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Aborts (a finding) when a refusal gives no reason.
inline void RequireReason(bool ok, const std::string& error) {
    if (!ok && error.empty()) std::abort();
}

} // namespace vx::fuzz

#ifdef VORNEX_LIBFUZZER
#define VX_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#else
#define VX_FUZZ_TARGET(name)                                                                                 \
    static int Fuzz##name(const std::uint8_t* data, std::size_t size);                                       \
    static const vx::fuzz::Registration registration##name(#name, Fuzz##name);                             \
    static int Fuzz##name(const std::uint8_t* data, std::size_t size)
#endif
