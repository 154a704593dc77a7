#pragma once
// The running game's state that is never saved, on the persistent game-data
// object: the test being loaded or played and the scene to return to, and the
// security level and each character's trust, recomputed from the catalogue,
// the question table and the save records whenever progress changes.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Reflect.h"
#include "game/progress/Test.h"

namespace vx {

class SaveData;
class TestData;
class QuestionData;

class TempData : public Component {
    VX_COMPONENT(TempData, Component)
public:
    /// Scene data: the office characters; trust starts with one key per entry.
    std::vector<std::string> allCharacters;
    /// The test whose scene is being loaded or played: a test of the catalogue,
    /// which lives on this same object for the whole run. nullptr: none.
    const Test* currentTest = nullptr;
    std::string parentScene;
    Ref<SaveData> saveData;
    Ref<TestData> testData;
    Ref<QuestionData> questionData;
    int securityLevel = 0;
    /// Trust in percent by character, in the order the keys were added.
    std::vector<std::pair<std::string, float>> trust;

    /// On creation: takes the siblings and starts every listed character at 0, unless a duplicate.
    void Awake() override { Setup(); }
    /// The creation step; runs once (the save data may ask for it before this component's Awake).
    void Setup();
    /// Before the first frame: UpdateSecurity, then UpdateTrust.
    void Start() override;

    void UpdateSecurity();
    void UpdateTrust(const std::string& character);
    /// Every character that is a key of `trust`, in key order.
    void UpdateTrust();
    void UpdateProgress() {
        UpdateSecurity();
        UpdateTrust();
    }
    int SecurityLevel() const { return securityLevel; }
    /// 0 for a character without a key.
    float Trust(std::string_view character) const;

    static void Describe(TypeBuilder<TempData>& t) {
        t.Field("allCharacters", &TempData::allCharacters);
        t.Field("parentScene", &TempData::parentScene);
        t.Method("UpdateProgress", &TempData::UpdateProgress);
        t.Method("UpdateSecurity", &TempData::UpdateSecurity);
    }

private:
    bool setUp_ = false;
};

} // namespace vx
