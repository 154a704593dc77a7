/*
 * Takes each registered type that can be created, writes its default fields to JSON, reads them
 * into a second instance and compares what that one writes. The driver is there to supply the
 * asset library that the reader needs.
 */
#include <gtest/gtest.h>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/platform/headless/HeadlessDriver.h"

namespace vx::test {
namespace {

// Every registered component type: writing its default fields and reading them
// back into a fresh instance gives the same JSON, without errors.
TEST(ReflectionRoundTrip, EveryRegisteredType_writesAndReadsItsFieldsBack) {
    HeadlessDriver driver{{}};
    FieldWriter writer;
    int checked = 0;
    for (const TypeInfo* type : TypeRegistry::Instance().All()) {
        if (!type->factory) continue;
        auto first = type->factory();
        Json written = Json::object();
        for (const FieldInfo* f : type->AllFields())
            written[f->name] = f->write(first.get(), writer);

        auto second = type->factory();
        std::vector<std::string> errors;
        // There is no scene to search here, so the lookup answers null for whatever path it is
        // given.
        ReferenceScope scope([](std::string_view) { return nullptr; });
        FieldReader reader(driver.GetEngine().Assets(), errors, &scope, type->name);
        ReadDeclaredFields(second.get(), type->AllFields(), written, reader);
        // Resolving can add errors of its own to the list, so it has to come before the check.
        scope.Resolve(errors);
        EXPECT_TRUE(errors.empty()) << type->name << ": " << (errors.empty() ? "" : errors[0]);

        Json again = Json::object();
        for (const FieldInfo* f : type->AllFields())
            again[f->name] = f->write(second.get(), writer);
        EXPECT_EQ(written, again) << type->name;
        ++checked;
    }
    // With an empty registry the loop would pass without having compared anything.
    EXPECT_GT(checked, 0);
}

} // namespace
} // namespace vx::test
