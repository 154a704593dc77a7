/*
 * Maps content paths to files under the library's root and finds a folder to serve as that root.
 * ReadJson passes its path through Resolve before touching the disk. FindContentRoot settles the
 * environment variable and the executable's place, then leaves the folder search to
 * SearchContentRoot, which works only from the folders it is given.
 */
#include "engine/assets/AssetLibrary.h"

#include <cstdlib>

#include "engine/assets/Json.h"

namespace vx {

std::optional<std::filesystem::path> AssetLibrary::Resolve(std::string_view contentPath) const {
    std::filesystem::path rel(contentPath);
    if (contentPath.empty() || rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    // Whole parts are compared, so "art/../x.svg" is refused although it would stay inside, while
    // "a..b" passes.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return root_ / rel;
}

std::optional<Json> AssetLibrary::ReadJson(std::string_view contentPath, std::string& error) const {
    auto file = Resolve(contentPath);
    std::string shown = "content/" + std::string(contentPath);
    if (!file) {
        error = shown + ": not a path inside the content folder";
        return std::nullopt;
    }
    return ReadJsonFile(*file, shown, error);
}

std::filesystem::path SearchContentRoot(const std::filesystem::path& executableFolder,
                                        const std::filesystem::path& workingFolder,
                                        const std::filesystem::path& installed) {
    std::error_code ec;
    const auto isContent = [&ec](const std::filesystem::path& dir) {
        return std::filesystem::is_directory(dir / "scenes", ec);
    };
    if (!executableFolder.empty() && !installed.empty() && isContent(executableFolder / installed))
        return (executableFolder / installed).lexically_normal();
    // Six steps cover the folder itself and five parents, and the executable's side is exhausted
    // before the working folder is tried.
    for (auto dir : {executableFolder, workingFolder}) {
        for (int up = 0; up < 6 && !dir.empty(); ++up) {
            if (isContent(dir / "content")) return dir / "content";
            // The file system's root is its own parent, so the climb ends there.
            if (dir == dir.parent_path()) break;
            dir = dir.parent_path();
        }
    }
    return "content";
}

std::filesystem::path FindContentRoot(const char* argv0, const std::filesystem::path& installed) {
    if (const char* env = std::getenv("VORNEX_CONTENT"); env && *env) return env;
    std::error_code ec;
    std::filesystem::path executable;
    if (argv0) {
        // The running file itself, links resolved, so that a game started through
        // $PATH or a link finds the content installed beside it.
        executable = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec || executable.empty()) executable = std::filesystem::weakly_canonical(argv0, ec);
    }
    // Without argv0 the executable's folder is empty, which skips both searches that start from
    // it.
    return SearchContentRoot(executable.parent_path(), std::filesystem::current_path(ec), installed);
}

} // namespace vx
