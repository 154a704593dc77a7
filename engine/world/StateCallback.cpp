/*
 * Keeps callback factories by name in one list, where Add refuses a taken name.
 */
#include "engine/world/StateCallback.h"

namespace vx {

StateCallbackRegistry& StateCallbackRegistry::Instance() {
    // Built on first use, so static initialisers in other source files can register in any order.
    static StateCallbackRegistry registry;
    return registry;
}

bool StateCallbackRegistry::Add(std::string name, Factory factory) {
    for (const auto& f : factories_)
        if (f.first == name) return false;
    factories_.emplace_back(std::move(name), std::move(factory));
    return true;
}

std::shared_ptr<const StateCallback> StateCallbackRegistry::Create(std::string_view name) const {
    for (const auto& f : factories_)
        if (f.first == name) return f.second();
    return nullptr;
}

} // namespace vx
