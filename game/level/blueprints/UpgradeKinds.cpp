/*
 * Holds the fixed table of upgrade kinds and answers lookups in it by index or by name. The order
 * of the table is part of its meaning: indices returned by Find fit At, and the plain kinds fill
 * the first PlainCount places.
 */
#include "game/level/blueprints/UpgradeKinds.h"

#include <algorithm>
#include <vector>

namespace vx {

namespace {
constexpr std::array<UpgradeKind, 10> KINDS = {{
    {"bridge", "prefabs/level/BridgeBlueprint", false},
    {"explosive", "prefabs/level/ExplosiveBlueprint", false},
    {"hover", "prefabs/level/HoverBlueprint", false},
    {"light", "prefabs/level/LightBlueprint", false},
    {"magnetic", "prefabs/level/MagneticBlueprint", false},
    {"turbo", "prefabs/level/TurboBlueprint", false},
    {"unstable1", "prefabs/level/Unstable1Blueprint", true},
    {"unstable2", "prefabs/level/Unstable2Blueprint", true},
    {"unstable3", "prefabs/level/Unstable3Blueprint", true},
    {"unstable4", "prefabs/level/Unstable4Blueprint", true},
}};

// Plain kinds first, then special ones: the level's counts are indexed by the plain kinds.
constexpr bool PlainFirst() {
    bool special = false;
    for (const UpgradeKind& k : KINDS) {
        if (special && !k.special) return false;
        special = special || k.special;
    }
    return true;
}
// Checked while compiling: a plain kind added after unstable1 stops the build instead of upsetting
// the indices that the counts rely on.
static_assert(PlainFirst(), "plain upgrade kinds come before the special ones");
} // namespace

std::span<const UpgradeKind> UpgradeKinds::All() { return KINDS; }

int UpgradeKinds::PlainCount() {
    // Six with this table, so indices 0 to 5 are plain and 6 to 9 special.
    return static_cast<int>(std::count_if(KINDS.begin(), KINDS.end(), [](const UpgradeKind& k) { return !k.special; }));
}

const UpgradeKind* UpgradeKinds::At(int index) {
    return index >= 0 && index < static_cast<int>(KINDS.size()) ? &KINDS[static_cast<std::size_t>(index)] : nullptr;
}

std::optional<int> UpgradeKinds::Find(std::string_view name, bool special) {
    // Both name and kind must match: light asked for as special gives nothing, and unstable1 gives
    // 6, its place in the whole table.
    for (std::size_t i = 0; i < KINDS.size(); ++i)
        if (KINDS[i].special == special && KINDS[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

std::string UpgradeKinds::Names(bool special, std::string_view quote) {
    std::vector<std::string_view> names;
    for (const UpgradeKind& k : KINDS)
        if (k.special == special) names.push_back(k.name);
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Special names with an empty quote give: unstable1, unstable2, unstable3 or unstable4.
        if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
        out.append(quote).append(names[i]).append(quote);
    }
    return out;
}

} // namespace vx
