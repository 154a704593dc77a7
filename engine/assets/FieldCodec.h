#pragma once
// How each kind of field value is read from and written to content JSON.
//
//   bool, int, float, double, std::string      JSON booleans, numbers, strings
//   Vec2, Vec3                                 [x, y] / [x, y, z] (z defaults to 0)
//   Color                                      "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1
//   std::vector<T>                             arrays
//   Ref<SceneObject>, Ref<Component type>      "Path/To/Object" inside the same file, or null
//   std::shared_ptr<const Asset>               a content path ("prefabs/Spark"), or null
//   records                                    objects, for types with
//                                              static void Describe(RecordBuilder<R>&)
// Other field types specialise FieldCodec<T>. A value of the wrong type is an
// error naming the place; it never falls back to a default silently.

#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Json.h"
#include "engine/assets/RecordBuilder.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

namespace vx {

template <> struct FieldCodec<bool> {
    static void Read(const Json& j, bool& v, const FieldReader& r) {
        if (!j.is_boolean()) return r.Error("expected true or false, found " + DescribeJson(j));
        v = j.get<bool>();
    }
    static Json Write(const bool& v, const FieldWriter&) { return v; }
};

template <> struct FieldCodec<int> {
    static void Read(const Json& j, int& v, const FieldReader& r) {
        if (!j.is_number_integer()) return r.Error("expected a whole number, found " + DescribeJson(j));
        const auto value = JsonInteger<int>(j);
        if (!value) return r.Error("the whole number " + j.dump() + " is out of range");
        v = *value;
    }
    static Json Write(const int& v, const FieldWriter&) { return v; }
};

template <class F> struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static void Read(const Json& j, F& v, const FieldReader& r) {
        if (!j.is_number()) return r.Error("expected a number, found " + DescribeJson(j));
        v = j.get<F>();
    }
    static Json Write(const F& v, const FieldWriter&) { return v; }
};

template <> struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& v, const FieldReader& r) {
        if (!j.is_string()) return r.Error("expected a string, found " + DescribeJson(j));
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v, const FieldWriter&) { return v; }
};

template <> struct FieldCodec<Vec2> {
    static void Read(const Json& j, Vec2& v, const FieldReader& r);
    static Json Write(const Vec2& v, const FieldWriter&) { return Json::array({v.x, v.y}); }
};

template <> struct FieldCodec<Vec3> {
    static void Read(const Json& j, Vec3& v, const FieldReader& r);
    static Json Write(const Vec3& v, const FieldWriter&) { return Json::array({v.x, v.y, v.z}); }
};

template <> struct FieldCodec<Color> {
    static void Read(const Json& j, Color& v, const FieldReader& r);
    static Json Write(const Color& v, const FieldWriter&);
};

template <class T> struct FieldCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, const FieldReader& r) {
        if (!j.is_array()) return r.Error("expected an array, found " + DescribeJson(j));
        // Sized first: deferred references keep the addresses of the elements.
        v.assign(j.size(), T{});
        for (std::size_t i = 0; i < j.size(); ++i)
            FieldCodec<T>::Read(j[i], v[i], r.Sub("[" + std::to_string(i) + "]"));
    }
    static Json Write(const std::vector<T>& v, const FieldWriter& w) {
        Json out = Json::array();
        for (const T& e : v)
            out.push_back(FieldCodec<T>::Write(e, w));
        return out;
    }
};

/// Booleans are packed in std::vector<bool>, so its elements are read through a plain bool.
template <> struct FieldCodec<std::vector<bool>> {
    static void Read(const Json& j, std::vector<bool>& v, const FieldReader& r) {
        if (!j.is_array()) return r.Error("expected an array, found " + DescribeJson(j));
        v.assign(j.size(), false);
        for (std::size_t i = 0; i < j.size(); ++i) {
            bool e = false;
            FieldCodec<bool>::Read(j[i], e, r.Sub("[" + std::to_string(i) + "]"));
            v[i] = e;
        }
    }
    static Json Write(const std::vector<bool>& v, const FieldWriter&) {
        Json out = Json::array();
        for (bool e : v)
            out.push_back(e);
        return out;
    }
};

/// References to an object, or to the first component of type T on an object.
template <class T> struct FieldCodec<Ref<T>> {
    static void Read(const Json& j, Ref<T>& v, const FieldReader& r) {
        if (j.is_null()) return v.Reset();
        if (!j.is_string()) return r.Error("expected an object path or null, found " + DescribeJson(j));
        Ref<T>* slot = &v;
        r.Defer(j.get<std::string>(), [slot](SceneObject& o) -> std::string {
            if constexpr (std::is_same_v<T, SceneObject>) {
                *slot = Ref<T>(&o);
            } else {
                T* c = o.GetComponent<T>();
                if (!c) return "object \"" + o.PathName() + "\" has no " + T::StaticType().name;
                *slot = Ref<T>(c);
            }
            return {};
        });
    }
    static Json Write(const Ref<T>& v, const FieldWriter& w) {
        T* t = v.Get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>)
            return w.PathOf(t);
        else
            return w.PathOf(&t->Object());
    }
};

/// Assets by content path: any type with a static LoadAsset (see AssetLibrary).
template <class A>
concept LoadableAsset = requires(AssetLibrary& lib, const std::string& p, std::string& e) {
    {A::LoadAsset(lib, p, e)};
    { std::declval<const A&>().Path() } -> std::convertible_to<std::string>;
};

template <LoadableAsset A> struct FieldCodec<std::shared_ptr<const A>> {
    static void Read(const Json& j, std::shared_ptr<const A>& v, const FieldReader& r) {
        if (j.is_null()) return v.reset();
        if (!j.is_string()) return r.Error("expected a content path or null, found " + DescribeJson(j));
        v = r.Assets().template Load<A>(j.get<std::string>());
        if (!v) r.Error("cannot load \"" + j.get<std::string>() + "\"");
    }
    static Json Write(const std::shared_ptr<const A>& v, const FieldWriter&) {
        if (!v) return nullptr;
        return std::string(v->Path());
    }
};

} // namespace vx
