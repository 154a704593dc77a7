/*
 * Derives the security level and each character's trust from the save records, so neither has to
 * be saved. Setup links the sibling components and gives each listed character a zero entry; Start
 * then fills in the real numbers, and later calls repeat that work from scratch. Security adds up
 * the rewards of completed tests, while trust is the share of a character's tests and questions
 * that have been won.
 */
#include "game/progress/TempData.h"

#include "engine/core/Engine.h"
#include "game/progress/QuestionData.h"
#include "game/progress/SaveData.h"
#include "game/progress/TestData.h"

namespace vx {

VX_REGISTER_COMPONENT(TempData)

void TempData::Setup() {
    // A duplicate object leaves here with setUp_ still false, which also makes Start do nothing.
    if (setUp_ || SaveData::Created(GetEngine())) return;
    setUp_ = true;
    saveData = GetComponent<SaveData>();
    testData = GetComponent<TestData>();
    questionData = GetComponent<QuestionData>();
    trust.clear();
    for (const std::string& c : allCharacters) {
        bool known = false;
        for (const auto& [name, value] : trust)
            known = known || name == c;
        if (known) {
            GetEngine().Log().Report(Object().PathName() + ": TempData.allCharacters: \"" + c +
                                     "\" is listed twice; the second entry is ignored");
            continue;
        }
        trust.emplace_back(c, 0.0f);
    }
}

void TempData::Start() {
    if (!setUp_) return;
    UpdateSecurity();
    UpdateTrust();
}

void TempData::UpdateSecurity() {
    securityLevel = 0;
    if (!saveData || !testData) return;
    for (const LevelSave& record : saveData->levels) {
        if (!record.Complete()) continue;
        // A record whose name matches no catalogue test adds nothing.
        if (const Test* test = testData->GetTest(record.name)) securityLevel += test->securityReward;
    }
}

void TempData::UpdateTrust(const std::string& character) {
    if (character.empty()) return;
    float earned = 0, possible = 0;
    if (testData && saveData) {
        for (const Test& test : testData->tests) {
            if (test.trustReward != character) continue;
            possible += 1;
            const LevelSave* record = saveData->GetLevel(test);
            if (record && record->Complete()) earned += 1;
        }
    }
    if (questionData && saveData) {
        for (const Question& q : questionData->questions) {
            if (!q.TrustReward(character)) continue;
            possible += 1;
            const AnswerSave* answer = saveData->GetAnswer(q, character);
            if (answer && answer->trustMet) earned += 1;
        }
    }
    // With 3 of 4 chances earned this gives 75. A character with no tests or questions gets 0,
    // which avoids dividing by zero.
    float value = possible == 0 ? 0.0f : (earned / possible) * 100.0f;
    for (auto& [name, stored] : trust)
        if (name == character) {
            stored = value;
            return;
        }
    trust.emplace_back(character, value);
}

void TempData::UpdateTrust() {
    // The keys are copied first because the other overload can append to `trust`, which would
    // invalidate a loop running over it.
    std::vector<std::string> keys;
    for (const auto& entry : trust)
        keys.push_back(entry.first);
    for (const std::string& k : keys)
        UpdateTrust(k);
}

float TempData::Trust(std::string_view character) const {
    for (const auto& [name, value] : trust)
        if (name == character) return value;
    return 0;
}

} // namespace vx
