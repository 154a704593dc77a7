#pragma once
// The unlock rules, on the persistent game-data object: the fixed table of
// rules in table order, and whether a rule, a test or a question is open.
// Nothing is cached; every check evaluates the rule against the current
// security level, trust and flags. What has no rule is always open.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Reflect.h"
#include "game/progress/Unlockable.h"

namespace vx {

class SaveData;
class TempData;
class TestData;
class QuestionData;
class Question;
struct Test;

class UnlockData : public Component {
    VX_COMPONENT(UnlockData, Component)
public:
    std::vector<Unlockable> unlockables;
    Ref<SaveData> saveData;
    Ref<TempData> tempData;

    /// On creation: builds the table, unless this object is a duplicate.
    void Awake() override;
    /// Appends the 67 rules in table order (UnlockTable.cpp); question rules take
    /// their names from the question table.
    void SetupUnlockables(const QuestionData* questions);

    const Unlockable* GetUnlockable(int type, std::string_view name) const;
    const Unlockable* GetUnlockable(int type, std::string_view name, std::string_view scene) const;
    /// nullptr (no rule) counts as unlocked.
    bool CheckUnlocked(const Unlockable* unlockable) const;
    bool CheckUnlocked(const Test& test) const;
    bool CheckUnlocked(const Question& question) const;
    std::vector<const Question*> GetUnlockedQuestions(const std::vector<const Question*>& questions) const;
    std::vector<std::string> GetUnlockedCharacters() const;

private:
    bool setUp_ = false;
};

} // namespace vx
