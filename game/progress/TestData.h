#pragma once
// The test catalogue, on the persistent game-data object: every test in
// catalogue order, built in code once by the first game-data object and never
// changed afterwards, so pointers to its tests stay valid for the whole run.
// Look-ups compare exactly and scan from the front; none found is nullptr.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Reflect.h"
#include "game/progress/Test.h"

namespace vx {

class TestData : public Component {
    VX_COMPONENT(TestData, Component)
public:
    std::vector<Test> tests;

    /// On creation: builds the catalogue, unless this object is a duplicate.
    void Awake() override { Setup(); }
    /// The creation step; runs once (the save data may ask for it before this component's Awake).
    void Setup();
    /// Appends the whole catalogue (TestCatalogue.cpp).
    void SetupTests();

    const Test* GetTest(std::string_view name) const;
    const Test* GetTest(std::string_view mode, std::string_view zone, std::string_view difficulty, int number,
                        bool variant) const;
    const Test* GetTest(std::string_view mode, std::string_view zone, std::string_view difficulty,
                        int number) const {
        return GetTest(mode, zone, difficulty, number, false);
    }
    /// The variant of a base test, or the base test of a variant; nullptr when it has none.
    const Test* GetTestVariant(const Test& test) const;
    std::vector<const Test*> GetTests(std::string_view mode) const;
    std::vector<const Test*> GetTests(std::string_view mode, std::string_view zone) const;
    std::vector<const Test*> GetTests(std::string_view mode, std::string_view zone,
                                      std::string_view difficulty) const;

private:
    bool setUp_ = false;
};

} // namespace vx
