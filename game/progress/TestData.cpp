/*
 * Builds the test list once and answers look-ups with pointers into it. The pointers stay usable
 * only while the vector is neither rebuilt nor resized, so Setup has to finish before anyone asks
 * for a test. List queries keep catalogue order and return an empty vector when nothing matches.
 */
#include "game/progress/TestData.h"

#include "game/progress/SaveData.h"

namespace vx {

VX_REGISTER_COMPONENT(TestData)

void TestData::Setup() {
    // The guard matters beyond saving time: a rebuild would leave pointers such as
    // TempData::currentTest dangling.
    if (setUp_ || SaveData::Created(GetEngine())) return;
    setUp_ = true;
    tests.clear();
    SetupTests();
}

const Test* TestData::GetTest(std::string_view name) const {
    // The name is assembled anew for each test compared, so this costs more than the look-up by
    // fields.
    for (const Test& t : tests)
        if (t.Name() == name) return &t;
    return nullptr;
}

const Test* TestData::GetTest(std::string_view mode, std::string_view zone, std::string_view difficulty,
                              int number, bool variant) const {
    for (const Test& t : tests)
        if (t.mode == mode && t.zone == zone && t.difficulty == difficulty && t.number == number &&
            t.IsVariant() == variant)
            return &t;
    return nullptr;
}

const Test* TestData::GetTestVariant(const Test& test) const {
    // Flipping the variant flag makes one look-up serve both directions, from base to variant and
    // back.
    return GetTest(test.mode, test.zone, test.difficulty, test.number, !test.IsVariant());
}

std::vector<const Test*> TestData::GetTests(std::string_view mode) const {
    std::vector<const Test*> out;
    for (const Test& t : tests)
        if (t.mode == mode) out.push_back(&t);
    return out;
}

std::vector<const Test*> TestData::GetTests(std::string_view mode, std::string_view zone) const {
    std::vector<const Test*> out;
    for (const Test& t : tests)
        if (t.mode == mode && t.zone == zone) out.push_back(&t);
    return out;
}

std::vector<const Test*> TestData::GetTests(std::string_view mode, std::string_view zone,
                                            std::string_view difficulty) const {
    std::vector<const Test*> out;
    for (const Test& t : tests)
        if (t.mode == mode && t.zone == zone && t.difficulty == difficulty) out.push_back(&t);
    return out;
}

} // namespace vx
