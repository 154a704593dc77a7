#pragma once
// Writing a file whole, so that an interrupted write never leaves it torn:
// the bytes go to a temporary file in the same folder, which is flushed to the
// disk and then renamed over the old file (and the folder entry is synced).
// Until the rename, the old file is untouched; after it, the new one is
// complete. A failed write removes its temporary file.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace vx {

/// True on success; otherwise `error` says what failed and the old file (if any) is unchanged.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error);

/// The temporary name a write to `path` uses (the file's own name followed by ".tmp").
std::filesystem::path AtomicTempPath(const std::filesystem::path& path);

} // namespace vx
