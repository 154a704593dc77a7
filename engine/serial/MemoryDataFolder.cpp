/*
 * Holds the files of a data folder in memory, by name, and never touches the disk. Reads give out
 * copies, so a caller can change its bytes without changing the stored file.
 */
#include "engine/serial/MemoryDataFolder.h"

namespace vx {

bool MemoryDataFolder::Exists(std::string_view name) const {
    return files_.find(name) != files_.end();
}

std::optional<std::vector<std::uint8_t>> MemoryDataFolder::Read(std::string_view name, std::size_t maxBytes,
                                                                std::string& error) const {
    const auto it = files_.find(name);
    if (it == files_.end()) {
        error = std::string(name) + " does not exist";
        return std::nullopt;
    }
    // The limit is inclusive, as for files on the disk.
    if (it->second.size() > maxBytes) {
        error = std::string(name) + " is longer than a file of this kind may be";
        return std::nullopt;
    }
    return it->second;
}

bool MemoryDataFolder::Write(std::string_view name, const std::vector<std::uint8_t>& bytes, std::string&) {
    files_[std::string(name)] = bytes;
    return true;
}

std::optional<std::string> MemoryDataFolder::KeepAside(std::string_view name, std::string& error) {
    const auto it = files_.find(name);
    if (it == files_.end()) {
        error = std::string(name) + " does not exist";
        return std::nullopt;
    }
    // No upper bound is needed, since the stored names are finite and a free number always turns
    // up.
    for (int i = 1;; ++i) {
        std::string candidate = std::string(name) + ".bad-" + std::to_string(i);
        if (files_.count(candidate)) continue;
        // `it` is used again after this insertion, so the container must keep iterators valid when
        // it grows, as std::map does.
        files_[candidate] = std::move(it->second);
        files_.erase(it);
        return candidate;
    }
}

} // namespace vx
