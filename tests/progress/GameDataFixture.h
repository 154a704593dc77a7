/*
 * Gives a test an engine without a window, a randomly named data folder under the system's
 * temporary directory and, on request, a game-data object whose components it keeps as plain
 * pointers. The folder is provided in the constructor, before the components exist, so that writes
 * made during their set-up are counted as well. CreateGameData must run before T, Q or the
 * component pointers are used. ReadBack decodes what is on disk, so expectations on it test the
 * file and not the state in memory.
 */
#pragma once
// A headless engine with a game-data object (the five progress components) and
// a throw-away data folder that counts whole-file writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/serial/DataFolder.h"
#include "game/progress/QuestionData.h"
#include "game/progress/SaveData.h"
#include "game/progress/SaveFile.h"
#include "game/progress/TempData.h"
#include "game/progress/TestData.h"
#include "game/progress/UnlockData.h"

namespace vx::test {

class CountingFolder : public DataFolder {
public:
    using DataFolder::DataFolder;
    int writes = 0;
    bool failWrites = false;
    bool Write(std::string_view name, const std::vector<std::uint8_t>& bytes, std::string& error) override {
        // Counted before the failure switch, so a refused write counts as an attempt too.
        ++writes;
        if (failWrites) {
            error = "the disk is full";
            return false;
        }
        return DataFolder::Write(name, bytes, error);
    }
};

inline std::filesystem::path ContentRoot() {
    return FindContentRoot(nullptr);
}

struct GameDataFixture : ::testing::Test {
    HeadlessDriver driver{{ContentRoot()}};
    std::filesystem::path dir;
    CountingFolder* folder = nullptr;
    SaveData* save = nullptr;
    TempData* temp = nullptr;
    TestData* tests = nullptr;
    UnlockData* unlocks = nullptr;
    QuestionData* questions = nullptr;

    GameDataFixture() {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() /
              ("vornex-progress-" + std::to_string(rd()) + std::to_string(rd()));
        // The engine takes ownership; the pointer kept here gives tests the counter and the
        // failure switch.
        folder = static_cast<CountingFolder*>(
            driver.GetEngine().Provide<DataFolder>(std::make_unique<CountingFolder>(dir)));
        driver.GetEngine().Log().SetEcho(false);
    }
    ~GameDataFixture() override {
        // The error_code overload does not throw, so a folder that cannot be removed does not end
        // the test run from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    /// Creates a game-data object (SaveData first unless told otherwise) and runs one frame (unless told not
    /// to).
    SceneObject* CreateGameData(bool saveDataFirst = true, bool runFrame = true) {
        // The object stays detached until its components are all attached, and Adopt then brings
        // them into the world together.
        auto obj = driver.GetWorld().CreateDetached("GameData");
        obj->tag = "GameData";
        if (saveDataFirst) obj->AddComponent<SaveData>();
        obj->AddComponent<TestData>();
        obj->AddComponent<QuestionData>();
        auto* t = obj->AddComponent<TempData>();
        t->allCharacters = {"Z", "X", "Q", "S", "Z!"};
        obj->AddComponent<UnlockData>();
        if (!saveDataFirst) obj->AddComponent<SaveData>();
        SceneObject* o = driver.GetWorld().Adopt(std::move(obj));
        // A second call redirects these pointers to the new object; a test that still needs the
        // first must hold its own reference.
        save = o->GetComponent<SaveData>();
        temp = o->GetComponent<TempData>();
        tests = o->GetComponent<TestData>();
        unlocks = o->GetComponent<UnlockData>();
        questions = o->GetComponent<QuestionData>();
        if (runFrame) driver.Frame();
        return o;
    }

    const vx::Test& T(const std::string& name) const {
        const vx::Test* t = tests->GetTest(name);
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }
    // Numbers count from 1 and must exist, since the result is dereferenced.
    const Question& Q(int number) const { return *questions->GetQuestion(number); }
    SaveObject ReadBack() const {
        std::string error;
        SaveObject s;
        auto bytes = folder->Read(SaveFile::FILE_NAME, SaveFile::MAX_BYTES, error);
        // ASSERT macros need a function returning void. After a failed read the failure is
        // recorded and an empty save is returned.
        EXPECT_TRUE(bytes) << error;
        if (bytes) {
            EXPECT_TRUE(SaveFile::Decode(*bytes, s, error)) << error;
        }
        return s;
    }
};

} // namespace vx::test
