/*
 * Looks up classes by name and walks from a class through its base pointers to answer questions
 * about its type, fields and operations.
 */
#include "engine/core/TypeInfo.h"

#include <algorithm>

namespace vx {

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// The most derived class is searched first, so its field hides a base's field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base)
        chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldInfo& f : (*it)->fields)
            out.push_back(&f);
    return out;
}

TypeRegistry& TypeRegistry::Instance() {
    // Built on first use, so that registrations from other files' static initialisers find it
    // ready whatever order they run in.
    static TypeRegistry registry;
    return registry;
}

// The first description under a name wins. The result is true even for a duplicate.
bool TypeRegistry::Add(const TypeInfo* type) {
    if (!Find(type->name)) types_.push_back(type);
    return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = std::find_if(types_.begin(), types_.end(), [&](const TypeInfo* t) { return t->name == name; });
    return it == types_.end() ? nullptr : *it;
}

} // namespace vx
