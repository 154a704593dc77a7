#pragma once
// The save record of a test the player has entered: its name (Test::Name(),
// also its scene's name) and whether it has been completed. Nothing sets a
// completed record back.

#include <string>

namespace vx {

class LevelSave {
public:
    std::string name;

    explicit LevelSave(std::string levelName, bool isComplete = false)
        : name(std::move(levelName)), complete(isComplete) {}

    bool Complete() const { return complete; }
    void SetComplete() { complete = true; }

private:
    bool complete = false; // written to the save file as the member "complete"
};

} // namespace vx
