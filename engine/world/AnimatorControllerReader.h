#pragma once
// Builds an AnimatorController from its content file, collecting every mistake
// as "content/<file>: <place>: <reason>". Used by AnimatorController::LoadAsset.

#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/world/AnimatorController.h"

namespace vx {

class AnimatorControllerReader {
public:
    AnimatorControllerReader(AssetLibrary& assets, std::string file)
        : assets_(assets), file_(std::move(file)) {}

    /// Fills `out` from the document; false when anything was wrong (see Errors()).
    bool Read(const Json& doc, AnimatorController& out);
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    void Error(const std::string& place, const std::string& reason);
    void ReadParameters(const Json& j, AnimatorController& out);
    void ReadStates(const Json& j, AnimatorController& out);
    void ReadState(const Json& j, const std::string& place, AnimatorController::State& state);
    void ReadFrames(const Json& j, const std::string& place, AnimatorController::State& state);
    void ReadTransitions(const Json& j, AnimatorController& out);
    void ReadTransition(const Json& j, const std::string& place, const AnimatorController& c,
                        AnimatorController::Transition& t);
    void ReadConditions(const Json& j, const std::string& place, const AnimatorController& c,
                        AnimatorController::Transition& t);

    AssetLibrary& assets_;
    std::string file_;
    std::vector<std::string> errors_;
};

} // namespace vx
