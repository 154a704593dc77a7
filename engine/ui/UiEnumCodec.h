#pragma once
// Enumerations of the UI toolkit in content files: written by name
// ("MiddleCenter", "Sliced"). Each enumeration lists its names, in the order of
// its values, in a specialisation of UiEnumNames next to its declaration.

#include <iterator>
#include <string>
#include <type_traits>

#include "engine/assets/Json.h"
#include "engine/assets/RecordBuilder.h"

namespace vx {

template <class E> struct UiEnumNames; // static constexpr const char* NAMES[] = {...};

template <class E>
concept UiNamedEnum = std::is_enum_v<E> && requires {
    UiEnumNames<E>::NAMES;
};

template <UiNamedEnum E> struct FieldCodec<E> {
    static void Read(const Json& j, E& v, const FieldReader& r) {
        if (j.is_string()) {
            const std::string name = j.get<std::string>();
            int index = 0;
            for (const char* n : UiEnumNames<E>::NAMES) {
                if (name == n) {
                    v = static_cast<E>(index);
                    return;
                }
                ++index;
            }
        }
        std::string known;
        for (const char* n : UiEnumNames<E>::NAMES)
            known += (known.empty() ? "" : ", ") + std::string(n);
        r.Error("expected one of " + known + ", found " + DescribeJson(j));
    }
    static Json Write(const E& v, const FieldWriter&) {
        auto index = static_cast<std::size_t>(v);
        if (index >= std::size(UiEnumNames<E>::NAMES)) return nullptr;
        return UiEnumNames<E>::NAMES[index];
    }
};

} // namespace vx
