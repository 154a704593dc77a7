#include "engine/assets/AssetLibrary.h"

#include <cstdlib>

#include "engine/assets/Json.h"

namespace vx {

std::optional<std::filesystem::path> AssetLibrary::Resolve(std::string_view contentPath) const {
    std::filesystem::path rel(contentPath);
    if (contentPath.empty() || rel.is_absolute() || rel.has_root_name()) return std::nullopt;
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

std::filesystem::path FindContentRoot(const char* argv0) {
    if (const char* env = std::getenv("VORNEX_CONTENT"); env && *env) return env;
    std::error_code ec;
    std::vector<std::filesystem::path> starts;
    if (argv0)
        starts.push_back(std::filesystem::weakly_canonical(std::filesystem::path(argv0), ec).parent_path());
    starts.push_back(std::filesystem::current_path(ec));
    for (auto dir : starts) {
        for (int up = 0; up < 6 && !dir.empty(); ++up) {
            if (std::filesystem::is_directory(dir / "content" / "scenes", ec)) return dir / "content";
            if (dir == dir.parent_path()) break;
            dir = dir.parent_path();
        }
    }
    return "content";
}

} // namespace vx
