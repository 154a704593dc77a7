#pragma once
// Declaring a component class's fields and named operations once, next to the
// class:
//
//   class Mover : public Component {
//       VX_COMPONENT(Mover, Component)
//   public:
//       float speed = 2;
//       void OnTouchDown();
//       static void Describe(TypeBuilder<Mover>& t) {
//           t.Field("speed", &Mover::speed);
//           t.Method("OnTouchDown", &Mover::OnTouchDown);
//       }
//   };
//   // Mover.cpp, inside the class's namespace:
//   VX_REGISTER_COMPONENT(Mover)
//
// The table drives loading from JSON, messages and delayed calls by name.

#include <any>
#include <type_traits>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/RecordBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace vx {

template <class T> class TypeBuilder : public RecordBuilder<T> {
public:
    explicit TypeBuilder(TypeInfo& info) : RecordBuilder<T>(info.fields), info_(info) {}

    template <class M> TypeBuilder& Field(std::string name, M T::*member) {
        RecordBuilder<T>::Field(std::move(name), member);
        return *this;
    }

    /// An operation without an argument.
    template <class R> TypeBuilder& Method(std::string name, R (T::*fn)()) {
        MethodInfo& m = Entry(std::move(name));
        m.call = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }

    /// An operation taking one argument (delivered when the message carries a value of that type).
    template <class R, class A> TypeBuilder& Method(std::string name, R (T::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        MethodInfo& m = Entry(std::move(name));
        m.callWith = [fn](Component& c, const std::any& arg) {
            const Arg* value = std::any_cast<Arg>(&arg);
            if (!value) return false;
            (static_cast<T&>(c).*fn)(*value);
            return true;
        };
        return *this;
    }

private:
    MethodInfo& Entry(std::string name) {
        for (MethodInfo& m : info_.methods)
            if (m.name == name) return m;
        info_.methods.push_back({std::move(name), {}, {}});
        return info_.methods.back();
    }
    TypeInfo& info_;
};

template <class T>
concept DescribesItself = requires(TypeBuilder<T>& b) {
    T::Describe(b);
}
&&std::is_same_v<decltype(&T::Describe), void (*)(TypeBuilder<T>&)>;

template <class T> TypeInfo BuildType(const char* name) {
    TypeInfo t;
    t.name = name;
    t.base = &T::Super::StaticType();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        t.factory = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (DescribesItself<T>) {
        TypeBuilder<T> b(t);
        T::Describe(b);
    }
    return t;
}

} // namespace vx

#define VX_REGISTER_COMPONENT(Class)                                                                         \
    const ::vx::TypeInfo& Class::StaticType() {                                                              \
        static const ::vx::TypeInfo type = ::vx::BuildType<Class>(#Class);                                   \
        return type;                                                                                         \
    }                                                                                                        \
    namespace {                                                                                              \
    [[maybe_unused]] const bool vxRegistered##Class =                                                        \
        ::vx::TypeRegistry::Instance().Add(&Class::StaticType());                                            \
    }
