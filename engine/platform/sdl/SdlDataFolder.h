#pragma once
// The data folder on a real device: SDL's preference path for the program,
// unless the command line (--data-dir) or the program's environment variable
// names another. The executable says whose folder it is.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/serial/DataFolder.h"

namespace vx {

class Diagnostics;

class SdlDataFolder {
public:
    /// Whose data folder: SDL's preference path <organisation>/<application>, and the
    /// environment variable that may name another folder ("" for none).
    struct Owner {
        std::string organisation, application, environmentVariable;
    };

    /// The folder to use (created if missing); empty when none can be found.
    static std::filesystem::path Locate(const Owner& owner, const std::string& commandLineDir);
    /// A DataFolder service for the located folder, or nullptr (a notice on `log`).
    static std::unique_ptr<DataFolder> Open(const Owner& owner, const std::string& commandLineDir,
                                            const Diagnostics& log);
};

} // namespace vx
