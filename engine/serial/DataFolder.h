#pragma once
// The application's private persistent data folder, an engine service
// (Engine::Provide<DataFolder>): whole files by name, directly inside the
// folder. The platform decides where the folder is (SdlDataFolder); tests and
// tools give a folder of their own, so nothing touches a real player's data.
// The operations are virtual so that tests can count or fail writes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class DataFolder {
public:
    explicit DataFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
    virtual ~DataFolder() = default;

    const std::filesystem::path& Path() const { return folder_; }
    /// The folder path followed by "/" and the name. Names are plain file names.
    std::filesystem::path FilePath(std::string_view name) const { return folder_ / std::string(name); }

    virtual bool Exists(std::string_view name) const;
    /// The whole file; nothing (with `error` set) when it cannot be read or is larger than maxBytes.
    virtual std::optional<std::vector<std::uint8_t>> Read(std::string_view name, std::size_t maxBytes,
                                                          std::string& error) const;
    /// Replaces the file whole through WriteFileAtomically (creating the folder if needed).
    virtual bool Write(std::string_view name, const std::vector<std::uint8_t>& bytes, std::string& error);
    /// Moves the file aside to a name that is not taken ("name.bad-1", "name.bad-2", ...),
    /// never overwriting anything. Returns the new name, or nothing.
    virtual std::optional<std::string> KeepAside(std::string_view name, std::string& error);

private:
    std::filesystem::path folder_;
};

/// Where the data folder is: the command line's folder if given, else the
/// environment's (VORNEX_DATA_DIR), else the platform's own.
std::filesystem::path ChooseDataFolder(std::string_view commandLine, const char* environment,
                                       const std::filesystem::path& platformDefault);

} // namespace vx
