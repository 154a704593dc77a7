#pragma once
// Content on disk, addressed by content paths relative to the content/ folder
// ("prefabs/Spark", "art/blueprint.svg"). Assets are loaded once and cached;
// an asset type T provides
//   static std::shared_ptr<const T> LoadAsset(AssetLibrary&, const std::string& path, std::string& error);

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Diagnostics.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/WorkLane.h"

namespace vx {

class AssetLibrary {
public:
    AssetLibrary(std::filesystem::path root, Diagnostics& log) : root_(std::move(root)), log_(log) {}

    const std::filesystem::path& Root() const { return root_; }
    Diagnostics& Log() { return log_; }

    /// The file for a content path; nothing for paths that would leave the content folder.
    std::optional<std::filesystem::path> Resolve(std::string_view contentPath) const;
    /// Reads a JSON content file ("scenes/Title.json").
    std::optional<Json> ReadJson(std::string_view contentPath, std::string& error) const;

    /// The asset at that path, loaded on first use; nullptr (reported once) when it fails.
    template <class T> std::shared_ptr<const T> Load(const std::string& path) {
        auto key = std::make_pair(std::type_index(typeid(T)), path);
        if (auto it = cache_.find(key); it != cache_.end())
            return std::static_pointer_cast<const T>(it->second);
        std::string error;
        std::shared_ptr<const T> asset = T::LoadAsset(*this, path, error);
        if (!asset) log_.Report(error.empty() ? path + ": cannot be loaded" : error);
        cache_[key] = asset;
        return asset;
    }

    /// Runs `work` in the background once the work handed over before it has
    /// finished, on the library's one long-lived thread (WorkLane.h): long pieces
    /// of loading (the music) run one after another, so that they never all hold
    /// their working memory at once. The work must touch nothing but what it owns.
    template <class R> std::future<R> InTurn(std::function<R()> work) { return lane_->Run(std::move(work)); }
    /// The lane InTurn hands work to, for assets that hand work over later (a
    /// clip's music, once asked to play); holding it keeps it running.
    const std::shared_ptr<WorkLane>& Lane() const { return lane_; }

private:
    std::filesystem::path root_;
    Diagnostics& log_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
    std::shared_ptr<WorkLane> lane_ = std::make_shared<WorkLane>();
};

/// Where the content folder is: $VORNEX_CONTENT, else `installed` (a path relative
/// to the running executable's folder, where an install puts the content), else the
/// nearest "content" folder above the executable's folder or the working folder.
/// Without argv0 only the working folder is searched.
std::filesystem::path FindContentRoot(const char* argv0, const std::filesystem::path& installed = {});

/// FindContentRoot's search without the environment: `installed` below the executable's
/// folder, then a "content" folder up to five levels above either folder; "content" if none.
/// A content folder is one that has a "scenes" folder.
std::filesystem::path SearchContentRoot(const std::filesystem::path& executableFolder,
                                        const std::filesystem::path& workingFolder,
                                        const std::filesystem::path& installed);

} // namespace vx
