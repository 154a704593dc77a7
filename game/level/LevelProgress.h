#pragma once
// What the level asks of the game-data object (tagged "GameData"): its save
// data, temporary game state and test catalogue.

#include <optional>
#include <string>

namespace vx {

/// The keys of a catalogue test and its scene name.
struct LevelTest {
    std::string mode, zone, difficulty;
    int number = 0;
    std::string name; // the scene name, also the key of its save record
    const std::string& Name() const { return name; }
};

class LevelProgress {
public:
    virtual ~LevelProgress() = default;
    /// Records that the level with this scene name has been entered.
    virtual void InitLevel(const std::string& sceneName) = 0;
    /// Stores the story flag (once) and saves.
    virtual void AddFlag(const std::string& flag) = 0;
    /// Records the test as completed and saves.
    virtual void CompleteTest(const LevelTest& test) = 0;
    /// The test being played; none when the scene was opened without one.
    virtual std::optional<LevelTest> CurrentTest() const = 0;
    virtual void SetCurrentTest(const LevelTest& test) = 0;
    /// The scene to return to.
    virtual std::string ParentScene() const = 0;
    /// The catalogue test with that number in that mode, zone and difficulty, or none.
    virtual std::optional<LevelTest> GetTest(const std::string& mode, const std::string& zone,
                                             const std::string& difficulty, int number) const = 0;
};

} // namespace vx
