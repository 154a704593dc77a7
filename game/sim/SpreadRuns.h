#pragma once
// Independent runs spread over the machine's cores: each run is done in a
// process of its own (forked before any run starts, so that no engine, thread
// or SDL state is shared), and hands back one text. The texts come back in the
// order of the runs, whatever order they finished in. Where processes cannot be
// forked (or with one core), the runs are done here, one after another.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace vx {

/// work(i) for every i below count, at most `processes` at once (0: one per core).
std::vector<std::string> SpreadRuns(std::size_t count, const std::function<std::string(std::size_t)>& work,
                                    unsigned processes = 0);

} // namespace vx
