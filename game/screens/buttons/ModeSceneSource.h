#pragma once
// What a back button asks of the selection canvas it sits in: the scene of the
// mode that canvas belongs to ("XTests" for the zone "XTests_Aquatic"). A back
// button without a scene of its own goes there.

#include <string>

namespace vx {

class ModeSceneSource {
public:
    virtual ~ModeSceneSource() = default;
    virtual std::string ModeScene() const = 0;
};

} // namespace vx
