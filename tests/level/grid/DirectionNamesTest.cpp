// Direction fields are strings in content, and any string that is no direction
// is a step of length zero: a misspelt "LEFT" would leave a blueprint or a
// conveyor silently still. Every direction field in the shipped content must
// hold one of the five names.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "game/level/grid/Directions.h"

namespace vx {
namespace {

// The fields that hold a direction, in every component that has one.
const std::set<std::string> DIRECTION_FIELDS = {
    "facing", "conveyor", "blueprintFacing", "currentDirection", "secondaryDirection", "teleportDirection"};

TEST(DirectionNames, everyDirectionFieldInTheContent_namesADirection) {
    const char* env = std::getenv("VORNEX_CONTENT");
    const std::filesystem::path content = env ? env : FindContentRoot(nullptr);
    const std::set<std::string> names = {UP, DOWN, LEFT, RIGHT, NONE};
    int files = 0, fields = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".json") continue;
        const std::string file = std::filesystem::relative(entry.path(), content).string();
        std::string error;
        const auto doc = ReadJsonFile(entry.path(), file, error);
        ASSERT_TRUE(doc) << error;
        // Animation controllers name parameters ("conveyor": "bool"), not directions.
        if (doc->is_object() && doc->value("kind", "") == "animator") continue;
        ++files;
        std::function<void(const Json&, const std::string&)> walk = [&](const Json& j,
                                                                        const std::string& at) {
            if (j.is_object()) {
                for (auto it = j.begin(); it != j.end(); ++it) {
                    if (DIRECTION_FIELDS.count(it.key()) && it->is_string()) {
                        ++fields;
                        EXPECT_TRUE(names.count(it->get<std::string>()))
                            << file << ": " << at << "." << it.key() << " = " << *it;
                    }
                    walk(*it, at + "." + it.key());
                }
            } else if (j.is_array()) {
                for (std::size_t i = 0; i < j.size(); ++i)
                    walk(j[i], at + "[" + std::to_string(i) + "]");
            }
        };
        walk(*doc, "");
    }
    EXPECT_GT(files, 50);
    EXPECT_GT(fields, 10); // the walk does reach the fields
}

} // namespace
} // namespace vx
