/*
 * Lists the scene and level names found in the content folders and ranks a list of names by edit
 * distance to a wanted one. All and Closest share no state: the caller passes the list from one to
 * the other.
 */
#include "game/level/file/SceneNames.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/assets/AssetLibrary.h"

namespace vx {

namespace {

/// Letters to insert, remove or change to turn one into the other, case aside.
std::size_t Distance(const std::string& a, const std::string& b) {
    // One row of the edit distance table is enough, overwritten for each letter of a. For "ab" and
    // "b" it goes from 0 1 to 1 1 to 2 1, and the last entry, 1, is the answer.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // At this point row[j] still belongs to the previous letter of a, row[j - 1] is
            // already new, and diagonal keeps the old row[j - 1].
            const std::size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = row[j];
            row[j] = next;
        }
    }
    return row[b.size()];
}

} // namespace

std::vector<std::string> SceneNames::All(const AssetLibrary& assets) {
    std::vector<std::string> names;
    for (const char* folder : {"scenes", "levels"}) {
        // With the error code, a folder that cannot be opened adds no names instead of throwing.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(assets.Root() / folder, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                names.push_back(entry.path().stem().string());
    }
    // unique drops only neighbouring duplicates, so the sort must come first; a name present in
    // both folders is then listed once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<std::string> SceneNames::Closest(const std::vector<std::string>& names, const std::string& wanted,
                                             std::size_t count) {
    std::vector<std::pair<std::size_t, std::string>> ranked;
    for (const std::string& n : names)
        ranked.emplace_back(Distance(n, wanted), n);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (std::size_t i = 0; i < ranked.size() && i < count; ++i)
        out.push_back(ranked[i].second);
    return out;
}

} // namespace vx
