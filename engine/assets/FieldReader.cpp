/*
 * Holds references back until a file's objects exist, then looks up each path and hands the object
 * to its callback. Errors from both steps carry the place where the reference was read.
 */
#include "engine/assets/FieldReader.h"

#include "engine/assets/AssetLibrary.h"

namespace vx {

void ReferenceScope::Defer(std::string place, std::string path,
                           std::function<std::string(SceneObject&)> assign) {
    pending_.push_back({std::move(place), std::move(path), std::move(assign)});
}

void ReferenceScope::Resolve(std::vector<std::string>& errors) {
    for (auto& p : pending_) {
        SceneObject* target = finder_(p.path);
        if (!target) {
            errors.push_back(p.place + ": no object at path \"" + p.path + "\"");
            continue;
        }
        // The callback must not defer into this same scope, because that could reallocate the list
        // being walked.
        std::string error = p.assign(*target);
        if (!error.empty()) errors.push_back(p.place + ": " + error);
    }
    pending_.clear();
}

void FieldReader::Warning(std::string_view reason) const {
    assets_.Log().Report(place_ + ": " + std::string(reason));
}

void FieldReader::Defer(std::string path, std::function<std::string(SceneObject&)> assign) const {
    // Readers made without a scope have nowhere to keep a reference, so the attempt becomes an
    // error at this place.
    if (!scope_) {
        Error("references to objects are not possible here");
        return;
    }
    scope_->Defer(place_, std::move(path), std::move(assign));
}

} // namespace vx
