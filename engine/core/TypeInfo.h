#pragma once
// Run-time description of a component class: its name, base class, factory,
// declared fields (read from and written to content JSON) and the operations
// that can be reached by name (messages and delayed calls).
//
// Each class is described once, by a static Describe(TypeBuilder<T>&) next to
// its fields (see engine/assets/Reflect.h). Descriptions inherit: a field or
// operation of a base class is found through every subclass.

#include <any>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

using Json = nlohmann::json;
class Component;
class FieldReader;
class FieldWriter;

/// One declared field: how to set it from JSON and how to write it back.
struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const Json& value, const FieldReader& reader)> read;
    std::function<Json(const void* owner, const FieldWriter& writer)> write;
};

/// An operation reachable by name. `call` runs it without an argument; `callWith`
/// runs it with one and returns false when the argument's type does not fit.
/// Either may be empty when the operation has only the other form.
struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
    std::function<bool(Component&, const std::any&)> callWith;
};

class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> factory; // empty for abstract classes
    std::vector<FieldInfo> fields;                       // this class's own, in declaration order
    std::vector<MethodInfo> methods;

    bool IsA(const TypeInfo& other) const;
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    /// Every field of the class and its bases, base classes first.
    std::vector<const FieldInfo*> AllFields() const;
};

/// Every component class linked into the program, by name. Filled during static
/// initialisation by the registration macro and read-only afterwards.
class TypeRegistry {
public:
    static TypeRegistry& Instance();
    bool Add(const TypeInfo* type);
    const TypeInfo* Find(std::string_view name) const;
    const std::vector<const TypeInfo*>& All() const { return types_; }

private:
    std::vector<const TypeInfo*> types_;
};

} // namespace vx
