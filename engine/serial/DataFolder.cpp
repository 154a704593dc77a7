/*
 * Reads, replaces and sets aside whole files in one folder, giving file system errors back as
 * messages. Write goes through WriteFileAtomically, so the old content stays until the new is
 * complete. KeepAside keeps a file's bytes under another name, after which a new file can be
 * written under the old one. ChooseDataFolder is separate and only decides which folder to use.
 */
#include "engine/serial/DataFolder.h"

#include <fstream>

#include "engine/serial/AtomicFile.h"

namespace vx {

bool DataFolder::Exists(std::string_view name) const {
    std::error_code ec;
    // A missing file, a folder of that name and a failed query all give false.
    return std::filesystem::is_regular_file(FilePath(name), ec);
}

std::optional<std::vector<std::uint8_t>> DataFolder::Read(std::string_view name, std::size_t maxBytes,
                                                          std::string& error) const {
    std::filesystem::path path = FilePath(name);
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read " + path.string() + ": " + ec.message();
        return std::nullopt;
    }
    // Tested before the buffer is allocated; a file of exactly maxBytes is still accepted.
    if (size > maxBytes) {
        error = path.string() + " is " + std::to_string(size) + " bytes long, more than the " +
                std::to_string(maxBytes) + " a file of this kind may have";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that became shorter after its size was taken fails here instead of returning a partly
    // filled buffer.
    if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    return bytes;
}

bool DataFolder::Write(std::string_view name, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    // Creates missing parent folders as well; a folder that already exists is not an error.
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        error = "cannot create the data folder " + folder_.string() + ": " + ec.message();
        return false;
    }
    return WriteFileAtomically(FilePath(name), bytes, error);
}

std::optional<std::string> DataFolder::KeepAside(std::string_view name, std::string& error) {
    std::error_code ec;
    // Takes the first free number from 1 to 999: with "save.bad-1" present, "save" goes to
    // "save.bad-2".
    for (int i = 1; i < 1000; ++i) {
        std::string candidate = std::string(name) + ".bad-" + std::to_string(i);
        if (std::filesystem::exists(FilePath(candidate), ec)) continue;
        // A hard link never replaces an existing name; the original goes only once the copy is safe.
        std::filesystem::create_hard_link(FilePath(name), FilePath(candidate), ec);
        // Copying takes over where a hard link cannot be made. The option none makes the copy fail
        // if the name has been taken meanwhile, so nothing is overwritten.
        if (ec)
            std::filesystem::copy_file(FilePath(name), FilePath(candidate),
                                       std::filesystem::copy_options::none, ec);
        if (ec) {
            error = "cannot keep " + FilePath(name).string() + " aside: " + ec.message();
            return std::nullopt;
        }
        std::filesystem::remove(FilePath(name), ec);
        return candidate;
    }
    error = "cannot keep " + FilePath(name).string() + " aside: too many files kept aside already";
    return std::nullopt;
}

std::filesystem::path ChooseDataFolder(std::string_view commandLine, const char* environment,
                                       const std::filesystem::path& platformDefault) {
    if (!commandLine.empty()) return std::filesystem::path(std::string(commandLine));
    // A variable that is set but empty counts as not set.
    if (environment && *environment) return std::filesystem::path(environment);
    return platformDefault;
}

} // namespace vx
