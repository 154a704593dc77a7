#pragma once
// Memory the game has freed goes back to the system instead of staying with the
// C library's allocator, so that what the process holds follows what it uses:
// large buffers (pictures, sounds) are mapped and unmapped on their own, the
// allocator keeps few per-thread arenas, and after a burst of work (a piece of
// music rendered, a scene loaded) the free tops of the heaps are handed back.
// Elsewhere than with glibc both do nothing.

namespace vx {

/// Sets the allocator up to keep little freed memory; call once, early in main.
void KeepLittleFreedMemory();
/// Hands freed memory at the tops of the heaps back to the system (a few milliseconds at most).
void ReturnFreedMemory();

} // namespace vx
