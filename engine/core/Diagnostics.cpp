#include "engine/core/Diagnostics.h"

#include <cstdio>

namespace vx {

void Diagnostics::Report(std::string message) {
    if (echo_) std::fprintf(stderr, "vornex: %s\n", message.c_str());
    messages_.push_back(std::move(message));
}

} // namespace vx
