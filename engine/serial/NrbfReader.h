#pragma once
// Reads an MS-NRBF stream into a Graph of plain records, strictly: every
// length and count is checked against the bytes left, nesting depth, record
// count and the total of array slots and members are bounded, and anything
// unexpected (an unknown record type, a record where it cannot stand, a
// reference to an object that does not exist, invalid UTF-8) stops the read
// with a message naming the byte offset and what was expected there.
// Interpreting the graph (which classes it must hold) is the caller's job.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/serial/NrbfGraph.h"

namespace vx::nrbf {

struct ReadLimits {
    std::size_t maxRecords = 1u << 20;
    int maxDepth = 32;               // objects written inline inside other objects
    std::size_t maxSlots = 1u << 20; // array elements and class members, all together
};

struct ReadResult {
    bool ok = false;
    Graph graph;
    std::string error;      // "offset 17: ..." when !ok
    std::size_t offset = 0; // where the fault was found
};

ReadResult ReadGraph(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

} // namespace vx::nrbf
