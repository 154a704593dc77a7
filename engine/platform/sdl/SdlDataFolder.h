#pragma once
// The data folder on a real device: SDL's preference path for this game,
// unless the command line (--data-dir) or VORNEX_DATA_DIR names another.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/serial/DataFolder.h"

namespace vx {

class SdlDataFolder {
public:
    static constexpr const char* ORGANISATION = "Vornex";
    static constexpr const char* APPLICATION = "Vornex";

    /// The folder to use (created if missing); empty when none can be found.
    static std::filesystem::path Locate(const std::string& commandLineDir);
    /// A DataFolder service for the located folder, or nullptr (reported on stderr).
    static std::unique_ptr<DataFolder> Open(const std::string& commandLineDir);
};

} // namespace vx
