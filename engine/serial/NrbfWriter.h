#pragma once
// Writes an object graph in MS-NRBF as the .NET binary formatter lays it out:
// the header, then objects breadth-first from the root. The first object of a
// class carries the class's member names and types, later ones refer to it
// (class with id); a string is written inline where it is first used and by
// member reference afterwards; every other object is a member reference,
// written in turn after the objects before it; null runs in arrays use the
// null-multiple records; binary library records come just before their first
// use. Objects unreachable from the root are not written.

#include <cstdint>
#include <vector>

#include "engine/serial/NrbfGraph.h"

namespace vx::nrbf {

std::vector<std::uint8_t> WriteGraph(const Graph& graph);

} // namespace vx::nrbf
