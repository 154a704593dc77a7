/*
 * Decides what the player may open by finding the matching rule and comparing it with current
 * progress. Awake builds the table and links the save and the derived progress; the overloads for
 * tests and questions then pick a rule and pass it to the check that takes a rule pointer. A
 * missing rule means open, but a rule whose progress source is missing stays closed.
 */
#include "game/progress/UnlockData.h"

#include <algorithm>

#include "game/progress/QuestionData.h"
#include "game/progress/SaveData.h"
#include "game/progress/TempData.h"
#include "game/progress/TestData.h"

namespace vx {

VX_REGISTER_COMPONENT(UnlockData)

void UnlockData::Awake() {
    if (setUp_ || SaveData::Created(GetEngine())) return;
    setUp_ = true;
    QuestionData* questions = GetComponent<QuestionData>();
    if (questions) questions->Setup(); // the rules are keyed by the questions' texts
    unlockables.clear();
    SetupUnlockables(questions);
    saveData = GetComponent<SaveData>();
    tempData = GetComponent<TempData>();
}

const Unlockable* UnlockData::GetUnlockable(int type, std::string_view name) const {
    for (const Unlockable& u : unlockables)
        if (u.type == type && u.name == name) return &u;
    return nullptr;
}

const Unlockable* UnlockData::GetUnlockable(int type, std::string_view name, std::string_view scene) const {
    // A rule without a scene never matches here, even if type and name agree.
    for (const Unlockable& u : unlockables)
        if (u.type == type && u.name == name && u.scene && *u.scene == scene) return &u;
    return nullptr;
}

bool UnlockData::CheckUnlocked(const Unlockable* u) const {
    if (!u) return true;
    // The kind of rule is tested in a fixed order: trust, then security when no flag is named,
    // then flag. Flag rules keep requirement 0, so checking security without looking at the flag
    // would open them at once.
    if (u->trustUnlock)
        return tempData && tempData->Trust(u->character) >= static_cast<float>(u->requirement);
    if (u->flagRequirement.empty()) return tempData && tempData->SecurityLevel() >= u->requirement;
    return saveData && saveData->CheckFlag(u->flagRequirement);
}

bool UnlockData::CheckUnlocked(const Test& test) const {
    // Only the difficulty rule is consulted, not those of the zone or mode. "Medium" in
    // XTests_Primary needs security 14, while "Easy" has no rule and is open.
    if (!test.IsVariant())
        return CheckUnlocked(GetUnlockable(Unlockable::DIFFICULTY, test.difficulty, test.SceneName()));
    if (!CheckUnlocked(GetUnlockable(Unlockable::VARIANT, test.variant))) return false;
    TestData* tests = GetComponent<TestData>();
    const Test* base = tests ? tests->GetTestVariant(test) : nullptr;
    // An open variant kind is not enough: the base test with the same number must also be
    // complete.
    return base && saveData && saveData->CheckTestComplete(*base);
}

bool UnlockData::CheckUnlocked(const Question& question) const {
    return CheckUnlocked(GetUnlockable(Unlockable::QUESTION, question.text));
}

std::vector<const Question*>
UnlockData::GetUnlockedQuestions(const std::vector<const Question*>& questions) const {
    std::vector<const Question*> out;
    for (const Question* q : questions)
        if (q && CheckUnlocked(*q)) out.push_back(q);
    return out;
}

std::vector<std::string> UnlockData::GetUnlockedCharacters() const {
    std::vector<std::string> out = tempData ? tempData->allCharacters : std::vector<std::string>{};
    for (const Unlockable& u : unlockables) {
        // Starts from all office characters and removes those with a closed rule, so characters
        // without a rule stay and the order is kept.
        if (u.type != Unlockable::CHARACTER || CheckUnlocked(&u)) continue;
        auto it = std::find(out.begin(), out.end(), u.name);
        if (it != out.end()) out.erase(it);
    }
    return out;
}

} // namespace vx
