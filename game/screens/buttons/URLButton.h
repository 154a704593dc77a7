#pragma once
// A button that opens a web page in the system's browser. Only http and https
// addresses are opened (the engine's URL opener refuses anything else and says
// why in the log).

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class URLButton : public Component {
    VX_COMPONENT(URLButton, Component)
public:
    std::string targetURL;

    void Start() override;
    /// Asks the engine's URL opener for targetURL; false when it was refused or failed.
    bool Clicked();

    static void Describe(TypeBuilder<URLButton>& t);
};

} // namespace vx
