/*
 * Formats messages as stderr lines; reports also join the kept list.
 */
#include "engine/core/Diagnostics.h"

#include <cstdio>

namespace vx {

void Diagnostics::Report(std::string message) {
    // Print before the move below, which leaves message with unspecified contents.
    if (echo_) Write(message);
    messages_.push_back(std::move(message));
}

void Diagnostics::Notice(const std::string& message) const { Write(message); }

void Diagnostics::Write(const std::string& message) const {
    if (prefix_.empty()) std::fprintf(stderr, "%s\n", message.c_str());
    else std::fprintf(stderr, "%s: %s\n", prefix_.c_str(), message.c_str());
}

} // namespace vx
