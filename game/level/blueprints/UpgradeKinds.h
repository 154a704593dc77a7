#pragma once
// The upgrade kinds, one row each, in upgrade-index order: the index is a
// kind's place in this table and names it everywhere else (a level's counts,
// a blueprint's blueprintIndex, a toggle's or button's index, a wreck's
// picture). Plain kinds come first, one count each in a level; special kinds
// follow, of which a level names at most one (its "special"), shown on the
// special toggle.
//
// A new kind is a row here, its class in game/level/blueprints/ and its
// template; see "Where to put things" in docs/ARCHITECTURE.md.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vx {

struct UpgradeKind {
    std::string_view name;  // in level files: "upgrades": {"bridge": 2}, "special": {"kind": "unstable1"}
    std::string_view templ; // the template a blueprint of this kind is made from
    bool special;           // counted in the level's "special", not in "upgrades"
};

class UpgradeKinds {
public:
    /// Every kind, by upgrade index.
    static std::span<const UpgradeKind> All();
    /// The number of plain kinds: indexes 0 .. PlainCount() - 1; the special kinds follow.
    static int PlainCount();
    /// The kind at an upgrade index; nullptr outside the table.
    static const UpgradeKind* At(int index);
    /// The upgrade index of the kind of that name among plain or special kinds; nothing when none.
    static std::optional<int> Find(std::string_view name, bool special);
    /// The names of the plain or the special kinds for a message: "bridge, explosive, ... or turbo".
    static std::string Names(bool special, std::string_view quote = "");
};

} // namespace vx
